// frames.js -- the frames a page draws, counted in the page, for the web benchmarks
'use strict';

// Installed in the page before its scripts run: window.pudwigFrames gets the
// time each frame ended whose callback cleared the canvas, as the game's
// display callback and the bare page's do. Other scripts of the page (the
// help line's guide) ask for frames of their own, which draw nothing.
function drawnFrames() {
  window.pudwigFrames = [];
  let drew = false;
  for (const { prototype } of [window.WebGLRenderingContext, window.WebGL2RenderingContext].filter(Boolean)) {
    const clearBefore = prototype.clear;
    prototype.clear = function (...args) {
      drew = true;
      return clearBefore.apply(this, args);
    };
  }
  // whether the frame being run has drawn so far, for a script that times the callbacks within
  window.pudwigDrawing = () => drew;
  const requestBefore = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return requestBefore.call(window, (time) => {
      drew = false;
      const result = callback(time);
      if (drew) window.pudwigFrames.push(performance.now()); // drawn: the frame's callback has returned
      return result;
    });
  };
}

module.exports = { drawnFrames };
