// fullscreen.js -- the page's full-screen button: the whole page fills the screen, game and controls alike
//
// A phone has no F11, so the page offers a button. It is made only where the
// browser can put a page in full screen; elsewhere there is no button at all.
// The game draws at the size it is shown (web/density.js), in full screen too.
'use strict';

(function () {
  var root = document.documentElement;
  var enter = root.requestFullscreen || root.webkitRequestFullscreen;
  var leave = document.exitFullscreen || document.webkitExitFullscreen;
  if (!enter || !leave || !(document.fullscreenEnabled || document.webkitFullscreenEnabled)) return;

  var heading = document.querySelector('main h1');
  var button = document.createElement('button');
  button.type = 'button';
  button.id = 'fullscreen';

  function current() {
    return document.fullscreenElement || document.webkitFullscreenElement || null;
  }

  function label() {
    button.textContent = current() ? 'Leave full screen' : 'Full screen';
  }

  // The keys go on reaching the game: the focus returns to the canvas, so that
  // ENTER after a click starts the game instead of pressing the button again.
  button.addEventListener('click', function () {
    var asked = current() ? leave.call(document) : enter.call(root);
    if (asked && asked.catch) asked.catch(function () {}); // refused: the page stays as it is
    var canvas = document.getElementById('canvas');
    if (canvas) canvas.focus();
  });
  document.addEventListener('fullscreenchange', label);
  document.addEventListener('webkitfullscreenchange', label);
  label();
  heading.parentNode.insertBefore(button, heading);
})();
