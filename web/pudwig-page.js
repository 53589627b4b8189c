// pudwig-page.js -- what a game's page adds around the compiled game: the canvas, the console panel, the end
//
// Loaded before the game's own script, which takes its settings from Module.
// The game writes its banner and help text to standard output; they appear in
// the panel under the canvas, line by line, in UTF-8 as the desktop's UTF-8
// console shows them. ESC makes the game call exit(0): there is no process
// to end in a page, so the game is stopped where it stands and the page says so.
// The status line, over the game, also says why a game never started (no
// WebGL, its files did not arrive) or stopped with an error, and what to do
// then. The game's area carries its state (data-state: loading, running,
// stopped, ended), so that its controls look inactive until the game runs.
'use strict';

var pudwigPage = (function () {
  var canvas = document.getElementById('canvas');
  var panel = document.getElementById('console');
  var status = document.getElementById('status');
  var play = document.getElementById('play');
  var NO_WEBGL = 'This browser cannot draw WebGL, which the game needs.';
  var webgl = !!document.createElement('canvas').getContext('webgl');
  var ended = !webgl; // the game has stopped, or is never to start
  var loaded = false;  // the game's files are in and its runtime is up
  var lastError = '';  // the latest line the game wrote to its error stream
  var whenSettled = []; // called once the game has loaded or failed to
  var LOST_DRAWING = 'The game cannot draw any more: its WebGL context was lost. Reload the page to go on.';
  var MIXED = 'The game\'s files do not fit together: a new version came out while they loaded. ' +
    'Reload the page to play it.';

  function say(text) {
    status.textContent = text;
  }

  function show(state) {
    if (play) play.setAttribute('data-state', state);
  }

  function write(line) {
    panel.textContent += line + '\n';
  }

  function settle() {
    if (!whenSettled) return;
    while (whenSettled.length) whenSettled.shift()();
    whenSettled = null;
  }

  // A reason as a clause of the status line's sentence: no full stop of its own.
  function clause(reason) {
    return String(reason).trim().replace(/\.+$/, '');
  }

  // Stops the game for good and says why: before it loaded, its files did not
  // arrive, or came from two builds (its script and a .wasm that does not
  // link with it); after that, it stopped with an error (exit with status,
  // when it is the game's own).
  function fail(reason, code) {
    if (ended) return;
    ended = true;
    window.ABORT = true;
    show('stopped');
    if (!loaded && /\bLinkError\b/.test(String(reason))) {
      say(MIXED);
    } else if (!loaded) {
      say('The game could not load its files (' + clause(reason) + '). ' +
          'Check the connection, then reload the page.');
    } else if (!Module.ctx) {
      say(NO_WEBGL);
    } else {
      say('The game stopped with an error' + (code ? ' (status ' + code + ')' : '') +
          (reason ? ': ' + clause(reason) : '') + '. Reload the page to try again.');
    }
    settle();
  }

  // Once the game has ended no key reaches it any more. Registered before the
  // game's own listeners, so it runs first.
  window.addEventListener('keydown', function (event) {
    if (ended) event.stopImmediatePropagation();
  }, true);

  // Called by exit() and when a callback throws: the game stops ticking and
  // drawing (the runtime checks ABORT before every timer and every frame). The
  // exception that ends the game's call stack is passed on; after exit(0) it is
  // expected, not an error.
  function quit(code, toThrow) {
    var exited = toThrow && toThrow.name === 'ExitStatus';
    if (exited && code === 0) {
      if (!ended) say('The game has ended. Reload the page to play again.');
      ended = true;
      show('ended');
      window.ABORT = true;
    } else if (exited) {
      fail(lastError, code);
    } else {
      fail(toThrow && toThrow.message ? toThrow.message : toThrow);
    }
    throw toThrow;
  }
  // Before the game has loaded, what its own script throws is its loader
  // failing: a file the server does not have, or a connection that dropped
  // (an error the browser does not say the source of may be the game's too).
  // Other scripts of the page are no part of the game's loading: the game
  // loads and plays without them. Scripts that did not arrive say so only to
  // a listener that captures.
  function fromGame(event) {
    var game = document.querySelector('script[data-game]'); // null while scripts before it run
    if (!game) return false;
    if (event.target !== window) return event.target === game;
    return !event.filename || event.filename === game.src;
  }
  window.addEventListener('error', function (event) {
    if (ended && event.error && event.error.name === 'ExitStatus') {
      event.preventDefault();
    } else if (loaded || !fromGame(event)) {
      return;
    } else if (event.target !== window && event.target.src) {
      fail(event.target.src.replace(/.*\//, '') + ' did not arrive');
    } else if (event.target === window) {
      fail(event.error && event.error.message ? event.error.message : event.message);
    }
  }, true);

  canvas.addEventListener('click', function () { canvas.focus(); });

  if (!webgl) {
    say(NO_WEBGL);
    show('stopped');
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
      printErr: function (line) {
        lastError = line;
        write(line);
      },
      quit: quit,
      // Without WebGL the game is not started at all.
      noInitialRun: !webgl,
      // The console module reads the character set from the locale: the
      // page's is UTF-8 whatever the browser's language.
      preRun: [function () { if (typeof ENV === 'object') ENV.LANG = 'C.UTF-8'; }],
      onRuntimeInitialized: function () {
        loaded = true;
        if (!ended) {
          say('');
          show('running');
          canvas.focus();
        }
        settle();
      },
      // Called before the runtime writes "Aborted(...)" and throws; abort()
      // without a reason (the game's own) leaves its last error line, if any.
      onAbort: function (what) {
        fail(clause(what || '') || lastError || 'it aborted');
      },
      setStatus: function (text) {
        if (!ended && text) say(text);
      },
      // The drawing layer says when the WebGL context is lost for good, or
      // back after all.
      drawingLost: function (lost) {
        if (ended) return;
        show(lost ? 'stopped' : 'running');
        if (lost) say(LOST_DRAWING);
        else if (status.textContent === LOST_DRAWING) say('');
      }
    }
  };
})();

var Module = pudwigPage.module;
pudwigPage.canvas.focus();
