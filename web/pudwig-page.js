// pudwig-page.js -- what a game's page adds around the compiled game: the canvas, the console panel, the end
//
// Loaded before the game's own script, which takes its settings from Module.
// The game writes its banner and help text to standard output; they appear in
// the panel under the canvas, line by line, in UTF-8 as the desktop's UTF-8
// console shows them. ESC makes the game call exit(0): there is no process
// to end in a page, so the game is stopped where it stands and the page says so.
'use strict';

var pudwigPage = (function () {
  var canvas = document.getElementById('canvas');
  var panel = document.getElementById('console');
  var status = document.getElementById('status');
  var ended = false;
  var LOST_DRAWING = 'The game cannot draw any more: its WebGL context was lost. Reload the page to go on.';

  function say(text) {
    status.textContent = text;
  }

  function write(line) {
    panel.textContent += line + '\n';
  }

  // Once the game has ended no key reaches it any more. Registered before the
  // game's own listeners, so it runs first.
  window.addEventListener('keydown', function (event) {
    if (ended) event.stopImmediatePropagation();
  }, true);

  // Called by exit(): the game stops ticking and drawing (the runtime checks
  // ABORT before every timer and every frame), and the exception that ends the
  // game's call stack is expected, not an error.
  function quit(code, toThrow) {
    ended = true;
    window.ABORT = true;
    say(code === 0 ? 'The game has ended. Reload the page to play again.'
                   : 'The game has ended (status ' + code + '). Reload the page to play again.');
    throw toThrow;
  }
  window.addEventListener('error', function (event) {
    if (ended && event.error && event.error.name === 'ExitStatus') event.preventDefault();
  });

  canvas.addEventListener('click', function () { canvas.focus(); });

  if (!document.createElement('canvas').getContext('webgl')) {
    say('This browser cannot draw WebGL, which the game needs.');
  }

  return {
    canvas: canvas,
    ended: function () { return ended; },
    module: {
      canvas: canvas,
      print: write,
      printErr: write,
      quit: quit,
      // The console module reads the character set from the locale: the
      // page's is UTF-8 whatever the browser's language.
      preRun: [function () { if (typeof ENV === 'object') ENV.LANG = 'C.UTF-8'; }],
      onRuntimeInitialized: function () {
        say('');
        canvas.focus();
      },
      onAbort: function (what) {
        if (!ended) say('The game stopped with an error: ' + what + '. Reload the page to try again.');
      },
      setStatus: function (text) {
        if (!ended && text) say(text);
      },
      // The drawing layer says when the WebGL context is lost for good, or
      // back after all.
      drawingLost: function (lost) {
        if (ended) return;
        if (lost) say(LOST_DRAWING);
        else if (status.textContent === LOST_DRAWING) say('');
      }
    }
  };
})();

var Module = pudwigPage.module;
pudwigPage.canvas.focus();
