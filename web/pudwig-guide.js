// pudwig-guide.js -- a game's page says what to do and keeps score: the help line under the game and the player's records beside it
//
// The help line gives the goal and the rules in the words of the player's
// input (touch, keys, or a pad in the standard layout) and follows the game's
// phase, read from the game's own state after each frame it draws (pagePhase and friends,
// web/sprint_state.cpp and web/puzzle_state.cpp). The same reading notes a
// finished race, a cleared stage and a fall in the player's records
// (pudwig-records.js), shown in a panel under the game with a control to
// forget them. The game's own screens and console text are left as they are.
'use strict';

(function () {
  var play = document.getElementById('play');
  var help = document.getElementById('help');
  var game = play ? play.getAttribute('data-controls') : '';
  if (!help || (game !== 'sprint' && game !== 'puzzle') || typeof pudwigRecords !== 'object') return;
  // The guide's words go in a span of their own: other scripts may add a note to the line.
  var line = help.insertBefore(document.createElement('span'), help.firstChild);
  var root = document.documentElement;
  var pads = {}; // connected pads in the standard layout, by index

  // ---- the help line ----

  var WORDS = {
    keys: { enter: 'press ENTER', zx: 'press Z and X', move: 'use the arrow keys' },
    touch: { enter: 'tap the game', zx: 'tap Z and X', move: 'swipe or use the arrows' },
    pad: game === 'sprint' ? { enter: 'press START', zx: 'press A and B' }
      : { enter: 'press A or START', move: 'use the D-pad' },
  };
  // By phase, as pagePhase gives it.
  var HELP = {
    sprint: [
      '{Enter}, wait for 3-2-1, then {zx} in turn, never one twice, to run 100 m fast.',
      'Get ready: at START {zx} in turn, never one twice, to run 100 m fast.',
      '{Zx} in turn, never one twice: each press in turn speeds the runner up.',
      '100 m in {time} s{best}. {Enter} for the title and race again.',
    ],
    puzzle: [
      'Enter every floor tile once; a tile entered twice vanishes and the figure falls. {Enter}.',
      'Stage {stage}: {move} to choose, then {enter}. Enter every floor tile once.',
      '{Move} to walk: {left} to go. A tile entered twice vanishes and the figure falls.',
      'The figure fell: that tile had been entered before. {Enter} for the title and try again.',
      'Stage {stage} clear: every floor tile entered once. {Enter} for the title.',
    ],
  };

  function input() {
    if (Object.keys(pads).length > 0) return 'pad';
    return root.classList.contains('touch-screen') ? 'touch' : 'keys';
  }

  function seconds(hundredths) {
    return Math.floor(hundredths / 100) + '.' + String(hundredths % 100).padStart(2, '0');
  }

  // The help for a phase, its {names} filled from the input's words and from what.
  function helpText(phase, what) {
    var words = WORDS[input()];
    return HELP[game][phase].replace(/\{(\w+)\}/g, function (all, name) {
      var low = name.toLowerCase();
      var text = low in words ? words[low] : String(what[name]);
      return name === low ? text : text.charAt(0).toUpperCase() + text.slice(1);
    });
  }

  // ---- the records ----

  var store = pudwigRecords.open(function () { return window.localStorage; }, game);
  var NOTES = {
    refused: 'This browser does not let the page keep them: they last until the page closes.',
    reset: 'The records kept here could not be read, so they were reset.',
    newer: 'The records kept here come from a newer version of the games and are left as they are; these last until the page closes.',
    full: 'The browser\'s storage is full: the latest record lasts only until the page closes.',
  };

  var panel = document.createElement('section');
  panel.id = 'records';
  panel.setAttribute('aria-labelledby', 'records-heading');
  var heading = document.createElement('h2');
  heading.id = 'records-heading';
  heading.textContent = 'Your records';
  var figures = document.createElement('p');
  figures.className = 'figures';
  var note = document.createElement('p');
  note.className = 'note';
  var forget = document.createElement('button');
  forget.type = 'button';
  forget.id = 'forget';
  forget.textContent = 'Forget these records';
  var sure = document.createElement('button');
  sure.type = 'button';
  sure.id = 'forget-sure';
  sure.textContent = 'Forget them';
  var keep = document.createElement('button');
  keep.type = 'button';
  keep.textContent = 'Keep them';
  [heading, figures, note, forget, sure, keep].forEach(function (e) { panel.appendChild(e); });
  var below = document.querySelector('.below');
  if (below) below.insertBefore(panel, below.firstChild);

  function describe(r) {
    if (game === 'sprint') {
      if (r.races === 0) return 'No race finished yet.';
      return 'Best time: ' + seconds(r.best) + ' s. Races finished: ' + r.races + '.';
    }
    var cleared = r.cleared.length === 0 ? 'No stage cleared yet.'
      : 'Stages cleared: ' + r.cleared.join(', ') + ' (' + r.cleared.length + ' of 12).';
    return cleared + ' Falls: ' + r.falls + '.';
  }

  // asking: the player has asked to forget, and is asked whether they are sure.
  function showRecords(asking) {
    var r = store.record();
    figures.textContent = describe(r);
    note.textContent = NOTES[store.state()] || '';
    note.hidden = note.textContent === '';
    var empty = game === 'sprint' ? r.races === 0 : r.cleared.length === 0 && r.falls === 0;
    forget.hidden = asking || empty;
    sure.hidden = keep.hidden = !asking;
    return r;
  }

  forget.addEventListener('click', function () {
    showRecords(true);
    sure.focus();
  });
  sure.addEventListener('click', function () {
    store.forget();
    showRecords(false);
  });
  keep.addEventListener('click', function () { showRecords(false); });
  // another page of the same site changed them
  window.addEventListener('storage', function () { showRecords(!sure.hidden); });

  // ---- the game's phase, read each frame ----

  var phase = -1;
  var text = ''; // what the line was last written from
  var result = {}; // the sprint's last finish, as the help says it

  function running() {
    return typeof Module === 'object' && Module.calledRun === true && typeof Module._pagePhase === 'function' &&
      !window.ABORT;
  }

  // Notes what a change of phase means for the records; returns what the help needs.
  function noted(now, before) {
    var what = {};
    if (game === 'sprint') {
      if (now === 3 && before !== 3) {
        var time = Module._pageRaceTime();
        var r = store.finished(time);
        result.time = seconds(time);
        result.best = r.best < time ? ' (your best: ' + seconds(r.best) + ' s)' : r.races > 1 ? ', your best' : '';
        showRecords(false);
      }
      return now === 3 ? result : what;
    }
    what.stage = Module._pageStage();
    var left = Module._pageTilesLeft();
    what.left = left === 1 ? '1 tile' : left + ' tiles';
    if (now === 4 && before !== 4) {
      store.cleared(what.stage);
      showRecords(false);
    } else if (now === 3 && before !== 3) {
      store.fell();
      showRecords(false);
    }
    return what;
  }

  // The line is written anew only when what it says has changed: the phase,
  // the input, or a figure it gives. Read once at the start and then after
  // each frame the game draws (Emscripten's main loop calls postMainLoop after
  // every display callback): a frame of the guide's own, asked for at every
  // display refresh, would keep a frame always due, and Chromium holds a
  // page's timers back after every key press while one is, by which the
  // game's tick would come late.
  function frame() {
    var what = {};
    if (running()) {
      var now = Module._pagePhase();
      what = noted(now, phase);
      phase = now;
    }
    var said = phase + ' ' + input() + ' ' + what.stage + ' ' + what.left + ' ' + what.time + ' ' + what.best;
    if (said !== text) {
      text = said;
      line.textContent = helpText(Math.max(phase, 0), what);
    }
  }

  window.addEventListener('gamepadconnected', function (event) {
    if (event.gamepad && event.gamepad.mapping === 'standard') pads[event.gamepad.index] = true;
  });
  window.addEventListener('gamepaddisconnected', function (event) {
    if (event.gamepad) delete pads[event.gamepad.index];
  });

  showRecords(false);
  frame();
  if (typeof Module === 'object') {
    var afterFrame = Module.postMainLoop;
    Module.postMainLoop = function () {
      if (afterFrame) afterFrame();
      frame();
    };
  }
})();
