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
  var whenSettled = []; // called once the game has loaded or failed to

  function say(text) {
    status.textContent = text;
  }

  function write(line) {
    panel.textContent += line + '\n';
  }

  function settle() {
    if (!whenSettled) return;
    while (whenSettled.length) whenSettled.shift()();
    whenSettled = null;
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
    settle();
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
    // Calls back once the game's files are in or could not be had.
    settled: function (callback) {
      if (whenSettled) whenSettled.push(callback);
      else callback();
    },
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
        settle();
      },
      onAbort: function (what) {
        if (!ended) say('The game stopped with an error: ' + what + '. Reload the page to try again.');
        settle();
      },
      setStatus: function (text) {
        if (!ended && text) say(text);
      }
    }
  };
})();

var Module = pudwigPage.module;
pudwigPage.canvas.focus();
