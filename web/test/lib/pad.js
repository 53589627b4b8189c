// pad.js -- a gamepad for a page: chromium has none to emulate, so the Gamepad API is replaced before the page's scripts run
'use strict';

// Runs in the page before its own scripts (open's preload). navigator.getGamepads
// answers with pads that the test plugs in, presses and pulls out through
// window.testPad: in the standard layout, with its 17 buttons and 4 axes,
// unless plug is told another mapping or other counts; plugging and pulling
// announce themselves with the browser's gamepadconnected and gamepaddisconnected events.
// Each call of getGamepads is one look of the game (it looks once a tick), so
// a press held until the next look has been seen, whatever the machine's load.
function fakeGamepads() {
  const places = [null, null, null, null];
  const waiting = [];
  let looks = 0;
  const button = (on) => ({ pressed: on, touched: on, value: on ? 1 : 0 });
  const pad = (index, { mapping = 'standard', buttons = 17, axes = 4 }) => ({
    id: `Test pad (${mapping || 'unknown layout'})`, index, connected: true, mapping, timestamp: performance.now(),
    axes: Array(axes).fill(0), buttons: Array.from({ length: buttons }, () => button(false)),
  });
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: function getGamepads() {
      looks++;
      for (let i = waiting.length - 1; i >= 0; i--) {
        if (waiting[i].at <= looks) waiting.splice(i, 1)[0].done();
      }
      return places.map((p) => p && { ...p, axes: p.axes.slice(), buttons: p.buttons.slice() });
    },
  });
  const announce = (type, gamepad) => {
    const event = new Event(type);
    event.gamepad = gamepad;
    window.dispatchEvent(event);
  };
  const afterLooks = (n) => new Promise((done) => waiting.push({ at: looks + n, done }));
  window.testPad = {
    plug(i = 0, kind = {}) {
      places[i] = pad(i, kind);
      announce('gamepadconnected', places[i]);
    },
    unplug(i = 0) {
      const gone = places[i];
      places[i] = null;
      gone.connected = false;
      announce('gamepaddisconnected', gone);
    },
    hold(b, on, i = 0) {
      places[i].buttons[b] = button(on);
    },
    tilt(x, y, i = 0) {
      places[i].axes[0] = x;
      places[i].axes[1] = y;
    },
    afterLooks,
    // One press of button b (down, seen, up, seen), or of the stick pushed to x, y and back.
    async press(b, i = 0) {
      this.hold(b, true, i);
      await afterLooks(1);
      this.hold(b, false, i);
      await afterLooks(1);
    },
    async push(x, y, i = 0) {
      this.tilt(x, y, i);
      await afterLooks(1);
      this.tilt(0, 0, i);
      await afterLooks(1);
    },
  };
}

// The standard layout's buttons by name.
const BUTTON = { A: 0, B: 1, LB: 4, RB: 5, BACK: 8, START: 9, UP: 12, DOWN: 13, LEFT: 14, RIGHT: 15, GUIDE: 16 };

// Presses buttons (names of BUTTON) one after another, each seen by the game.
async function padPress(page, names) {
  await page.evaluate(async (buttons) => {
    for (const b of buttons) await window.testPad.press(b);
  }, names.map((name) => BUTTON[name]));
}

module.exports = { fakeGamepads, BUTTON, padPress };
