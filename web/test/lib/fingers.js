// fingers.js -- fingers on a page's touch screen (chromium's touch emulation), and where its controls are
'use strict';

// Fingers on the screen, any number at once. Each touch goes out as the
// browser's own touch input (not a script's event), so the page sees what a
// phone would send it: a finger put down while others stay down starts a
// touch of its own.
function fingers(page) {
  let session = null;
  const down = new Map(); // finger id -> { x, y }
  const points = () => [...down].map(([id, p]) => ({ x: Math.round(p.x), y: Math.round(p.y), id }));
  const send = async (type, touchPoints) => {
    if (!session) session = await page.createCDPSession();
    await session.send('Input.dispatchTouchEvent', { type, touchPoints });
  };
  return {
    // puts finger id down at x, y
    down: async (id, x, y) => {
      down.set(id, { x, y });
      await send('touchStart', points());
    },
    // moves finger id to x, y
    move: async (id, x, y) => {
      down.set(id, { x, y });
      await send('touchMove', points());
    },
    // lifts finger id where it is
    up: async (id) => {
      const p = down.get(id);
      down.delete(id);
      await send('touchEnd', [{ x: Math.round(p.x), y: Math.round(p.y), id }]);
    },
    // a tap: down and up at one place
    tap: async function (id, x, y) {
      await this.down(id, x, y);
      await this.up(id);
    },
    // a swipe from x, y by dx, dy in a few moves
    swipe: async function (id, x, y, dx, dy) {
      await this.down(id, x, y);
      for (const part of [0.25, 0.5, 0.75, 1]) await this.move(id, x + dx * part, y + dy * part);
      await this.up(id);
    },
  };
}

// The box of the first element a selector finds, with its middle, in CSS pixels
// of the viewport; null when it is not shown.
async function boxOf(page, selector) {
  return page.evaluate((s) => {
    const element = document.querySelector(s);
    if (!element) return null;
    const r = element.getBoundingClientRect();
    if (r.width === 0 || r.height === 0 || getComputedStyle(element).visibility === 'hidden') return null;
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height,
      x: r.left + r.width / 2, y: r.top + r.height / 2 };
  }, selector);
}

module.exports = { fingers, boxOf };
