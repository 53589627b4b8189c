// touch.js -- a game page's touch controls: a tap on the game is ENTER, the sprint's two thumb buttons, the puzzle's swipes and D-pad
//
// Shown on touch screens only (a coarse pointer, or from the first touch) and
// hidden while a gamepad the game reads (one in the standard layout) is
// connected; a pad in another layout presses nothing, so it leaves them, and a
// line under the game (on touch screens, in the controls' help line) says
// that its layout is not known. A press goes from the touch handler
// straight to the game's own key callbacks (touchKeyboard and touchSpecialKey,
// web/touch.cpp), in the same event: no delay, no debounce, no repeat.
'use strict';

(function () {
  var play = document.getElementById('play');
  var canvas = document.getElementById('canvas');
  var controls = play ? play.getAttribute('data-controls') : '';
  if (controls !== 'sprint' && controls !== 'puzzle') return; // a page without a game to play

  var root = document.documentElement;
  var ENTER = 13;
  var SWIPE = 30; // CSS pixels a finger on the game travels before the touch is a swipe, not a tap
  var ARROWS = { left: 100, up: 101, right: 102, down: 103 }; // GLUT's special keys

  // Presses reach a game that runs: not while it loads, nor once it has ended.
  function live() {
    return typeof Module === 'object' && Module.calledRun === true && !window.ABORT &&
      !(typeof pudwigPage === 'object' && pudwigPage.ended());
  }

  function pressKey(code) {
    if (live()) Module._touchKeyboard(code);
  }

  function pressArrow(name) {
    if (live()) Module._touchSpecialKey(ARROWS[name]);
  }

  function each(list, action) {
    for (var i = 0; i < list.length; i++) action(list[i]);
  }

  // Handlers that keep the browser's own gestures (scrolling, zoom, the
  // mouse events and clicks it would make up) away from the game and its controls.
  function listen(element, handlers) {
    ['touchstart', 'touchmove', 'touchend', 'touchcancel'].forEach(function (type) {
      element.addEventListener(type, function (event) {
        event.preventDefault();
        if (handlers[type]) handlers[type](event);
      }, { passive: false });
    });
  }

  function button(className, text, label) {
    var b = document.createElement('button');
    b.type = 'button';
    b.tabIndex = -1; // the keyboard focus stays on the canvas
    b.className = className;
    b.textContent = text;
    b.setAttribute('aria-label', label);
    return b;
  }

  // Lights a control while fingers hold it; only for the eye.
  function holdCount(element, change) {
    var count = Math.max(0, (Number(element.getAttribute('data-held')) || 0) + change);
    element.setAttribute('data-held', String(count));
    element.classList.toggle('down', count > 0);
  }

  // ---- the game itself: a tap is ENTER; in the puzzle a swipe is an arrow ----

  var onGame = {}; // touches on the game by identifier: where each began, and whether it has swiped

  // The arrow of a move along its longer axis, once it is past SWIPE; '' before.
  function swipeOf(start, touch) {
    var dx = touch.clientX - start.x;
    var dy = touch.clientY - start.y;
    if (Math.max(Math.abs(dx), Math.abs(dy)) <= SWIPE) return '';
    if (Math.abs(dx) >= Math.abs(dy)) return dx > 0 ? 'right' : 'left';
    return dy > 0 ? 'down' : 'up';
  }

  // One arrow per swipe, pressed as the finger passes SWIPE; the sprint has no
  // swipes, but a finger that travelled that far is still no tap.
  function swiped(touch) {
    var start = onGame[touch.identifier];
    if (!start || start.swiped) return;
    var arrow = swipeOf(start, touch);
    if (!arrow) return;
    start.swiped = true;
    if (controls === 'puzzle') pressArrow(arrow);
  }

  listen(canvas, {
    touchstart: function (event) {
      each(event.changedTouches, function (t) {
        onGame[t.identifier] = { x: t.clientX, y: t.clientY, swiped: false };
      });
    },
    touchmove: function (event) {
      each(event.changedTouches, swiped);
    },
    touchend: function (event) {
      each(event.changedTouches, function (t) {
        swiped(t);
        var start = onGame[t.identifier];
        delete onGame[t.identifier];
        if (start && !start.swiped) pressKey(ENTER);
      });
    },
    touchcancel: function (event) {
      each(event.changedTouches, function (t) { delete onGame[t.identifier]; });
    },
  });

  // ---- the sprint: a thumb button for z and one for x ----

  // Each touch that starts on a button is one press of its key; moving,
  // sliding off or holding presses nothing more. Thumbs work at once.
  function thumbSide(side, key) {
    var wrap = document.createElement('div');
    wrap.className = 'side side-' + side;
    var thumb = button('thumb', key.toUpperCase(), key.toUpperCase());
    thumb.setAttribute('data-key', String(key.charCodeAt(0)));
    wrap.appendChild(thumb);
    var fingers = {}; // touches that started on the button
    listen(wrap, {
      touchstart: function (event) {
        each(event.changedTouches, function (t) {
          if (!thumb.contains(t.target)) return;
          fingers[t.identifier] = true;
          holdCount(thumb, 1);
          pressKey(key.charCodeAt(0));
        });
      },
      touchend: lift,
      touchcancel: lift,
    });
    function lift(event) {
      each(event.changedTouches, function (t) {
        if (!fingers[t.identifier]) return;
        delete fingers[t.identifier];
        holdCount(thumb, -1);
      });
    }
    return wrap;
  }

  // ---- the puzzle: a D-pad; a finger sliding onto another arrow presses it ----

  function dpad() {
    var pad = document.createElement('div');
    pad.className = 'side dpad';
    pad.setAttribute('role', 'group');
    pad.setAttribute('aria-label', 'Arrows');
    var arrows = {};
    [['up', '\u25b2', 'Up'], ['left', '\u25c0', 'Left'], ['right', '\u25b6', 'Right'], ['down', '\u25bc', 'Down']]
      .forEach(function (a) {
        arrows[a[0]] = button('arrow arrow-' + a[0], a[1], a[2]);
        pad.appendChild(arrows[a[0]]);
      });
    var fingers = {}; // the arrow under each finger that started on the pad, '' for none

    function arrowAt(touch) {
      for (var name in arrows) {
        var r = arrows[name].getBoundingClientRect();
        if (touch.clientX >= r.left && touch.clientX < r.right && touch.clientY >= r.top && touch.clientY < r.bottom) {
          return name;
        }
      }
      return '';
    }

    function under(id, arrow) {
      if (fingers[id]) holdCount(arrows[fingers[id]], -1);
      fingers[id] = arrow;
      if (arrow) {
        holdCount(arrows[arrow], 1);
        pressArrow(arrow);
      }
    }

    function lift(event) {
      each(event.changedTouches, function (t) {
        if (!(t.identifier in fingers)) return;
        if (fingers[t.identifier]) holdCount(arrows[fingers[t.identifier]], -1);
        delete fingers[t.identifier];
      });
    }

    listen(pad, {
      touchstart: function (event) {
        each(event.changedTouches, function (t) { under(t.identifier, arrowAt(t)); });
      },
      touchmove: function (event) {
        each(event.changedTouches, function (t) {
          if (!(t.identifier in fingers)) return;
          var arrow = arrowAt(t);
          if (arrow !== fingers[t.identifier]) under(t.identifier, arrow);
        });
      },
      touchend: lift,
      touchcancel: lift,
    });
    return pad;
  }

  // The help line under the game (web/pudwig-guide.js) says what touch does.
  if (controls === 'sprint') {
    play.insertBefore(thumbSide('left', 'z'), canvas);
    play.appendChild(thumbSide('right', 'x'));
  } else {
    play.appendChild(dpad());
  }
  play.addEventListener('contextmenu', function (event) { event.preventDefault(); });

  // ---- when the controls show ----

  var coarse = window.matchMedia ? window.matchMedia('(pointer: coarse)') : null;
  var touched = false; // a touch has been seen on this page
  var pads = {};       // connected gamepads by their index: true for those the game reads

  var unknown = document.createElement('span');
  unknown.className = 'pad-unknown';
  unknown.setAttribute('role', 'status');
  unknown.hidden = true;
  unknown.textContent = ' The gamepad connected does not give the standard layout, so the game cannot read it.';
  // While such a pad is the only one, it ends the help line under the game,
  // where the player reads what to do; otherwise it is not on the page.
  var helpLine = document.getElementById('help') || play.parentNode;

  function show() {
    var touchScreen = touched || (coarse !== null && coarse.matches);
    var read = 0;
    var other = 0;
    for (var index in pads) {
      if (pads[index]) read++;
      else other++;
    }
    root.classList.toggle('touch-screen', touchScreen);
    root.classList.toggle('touch-controls', touchScreen && read === 0);
    var unread = other > 0 && read === 0;
    unknown.hidden = !unread;
    if (unread && unknown.parentNode !== helpLine) helpLine.appendChild(unknown);
    else if (!unread && unknown.parentNode) unknown.parentNode.removeChild(unknown);
  }

  window.addEventListener('touchstart', function () {
    if (touched) return;
    touched = true;
    show();
  }, { capture: true, passive: true });
  if (coarse && coarse.addEventListener) coarse.addEventListener('change', show);
  window.addEventListener('gamepadconnected', function (event) {
    pads[event.gamepad.index] = event.gamepad.mapping === 'standard';
    show();
  });
  window.addEventListener('gamepaddisconnected', function (event) {
    delete pads[event.gamepad.index];
    show();
  });
  show();
})();
