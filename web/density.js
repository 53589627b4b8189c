// density.js -- a game's drawing buffer at the screen's density: one buffer pixel to a device pixel
//
// The canvas is shown at whatever size the page's layout gives it (4:3, fit to
// the window or the screen); its drawing buffer follows that size times
// devicePixelRatio, so that edges are one device pixel sharp on any screen. A
// new size reaches the game as a resized window reaches a desktop game:
// through its reshape callback (pageReshape, web/page.cpp), which sets the
// viewport and the projection's proportions. A desktop page at ratio 1 shows
// the canvas at 640 x 480, and its buffer stays 640 x 480.
'use strict';

var pudwigDensity = (function () {
  // The drawing buffer for a canvas shown width x height CSS pixels at ratio
  // device pixels to a CSS pixel (a size measured in device pixels comes with
  // ratio 1): whole pixels, no side past cap (the largest the GPU draws; 0 for
  // none), the proportions kept when capped. Null for a canvas not shown.
  function bufferSize(width, height, ratio, cap) {
    if (!(width > 0) || !(height > 0)) return null;
    var scale = ratio > 0 && isFinite(ratio) ? ratio : 1;
    var w = width * scale;
    var h = height * scale;
    var shrink = cap > 0 ? Math.min(1, cap / w, cap / h) : 1;
    return { width: Math.max(1, Math.round(w * shrink)), height: Math.max(1, Math.round(h * shrink)) };
  }

  if (typeof document === 'undefined') return { bufferSize: bufferSize };

  var canvas = document.getElementById('canvas');
  var devicePixels = null; // the canvas's shown size in device pixels, where the browser tells it

  // Only a game that runs and draws has its buffer changed; a page without
  // one (the staged frames, the bare page) keeps 640 x 480.
  function live() {
    return typeof Module === 'object' && Module.calledRun === true && !window.ABORT && !!Module.ctx &&
      !Module.ctx.isContextLost() && typeof Module._pageReshape === 'function' && !pudwigPage.ended();
  }

  // The largest side the GPU draws to; a buffer past it would be cut down by the browser.
  function gpuCap(gl) {
    var dims = gl.getParameter(gl.MAX_VIEWPORT_DIMS);
    return Math.min(dims[0], dims[1], gl.getParameter(gl.MAX_RENDERBUFFER_SIZE));
  }

  function follow() {
    if (!live()) return;
    var gl = Module.ctx;
    var box = canvas.getBoundingClientRect();
    var size = bufferSize(box.width, box.height, window.devicePixelRatio, gpuCap(gl));
    // The browser's own count of device pixels, where it agrees: it knows
    // how the canvas's edges fall on them. (An emulated ratio, as in
    // developer tools, leaves it counting the real screen's.)
    if (size && devicePixels && Math.abs(devicePixels.width - size.width) <= 1 &&
        Math.abs(devicePixels.height - size.height) <= 1) {
      size = bufferSize(devicePixels.width, devicePixels.height, 1, gpuCap(gl));
    }
    if (!size || (size.width === canvas.width && size.height === canvas.height)) return;
    Module._pageReshape(size.width, size.height);
    // A browser short of memory may give a smaller buffer than asked for: the
    // game then draws to the one it has.
    if (gl.drawingBufferWidth !== size.width || gl.drawingBufferHeight !== size.height) {
      Module._pageReshape(gl.drawingBufferWidth, gl.drawingBufferHeight);
    }
  }

  // The size in device pixels, where the browser measures it.
  if (typeof ResizeObserver === 'function') {
    var observer = new ResizeObserver(function (entries) {
      var seen = entries[entries.length - 1].devicePixelContentBoxSize;
      devicePixels = seen && seen[0] ? { width: seen[0].inlineSize, height: seen[0].blockSize } : null;
      follow();
    });
    try {
      observer.observe(canvas, { box: 'device-pixel-content-box' });
    } catch (error) {
      observer.observe(canvas);
    }
  }
  window.addEventListener('resize', follow);
  // A new ratio (the window moved to another screen, the page zoomed).
  (function watchRatio() {
    if (!window.matchMedia) return;
    var query = window.matchMedia('(resolution: ' + window.devicePixelRatio + 'dppx)');
    if (query.addEventListener) query.addEventListener('change', function again() {
      query.removeEventListener('change', again);
      follow();
      watchRatio();
    });
  })();
  Module.postRun = [].concat(Module.postRun || [], follow);

  return { bufferSize: bufferSize };
})();

if (typeof module === 'object') module.exports = pudwigDensity;
