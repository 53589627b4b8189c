// hidden.test.js -- a game whose page is hidden waits, and goes on from where it stood when shown, in headless chromium
//
// Needs web/build.sh. The page is hidden for real: a second tab is brought to
// the front (document.visibilityState turns "hidden" and back, which each
// test checks). Every wait is for what the frame shows or for the page's own
// state, never a fixed time alone; only the hidden spans are timed, as a
// player who looks away.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromiumOn, open, waitStarted, afterTicks, canvasView, nextFrames, sleep } = require('./lib/browser');
const { PHASES, waitPhase } = require('./lib/phases');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web');
const SOLUTIONS = fs.readFileSync(path.join(ROOT, 'tests/e2e/solutions.txt'), 'utf8').split('\n').map((l) => l.trim());
const ARROW = { L: 'ArrowLeft', U: 'ArrowUp', R: 'ArrowRight', D: 'ArrowDown' };
const RESULT = { x: 170, y: 95, w: 300, h: 110 }; // the finish time
const RED = [255, 154, 154]; // the sprint's red lettering

// Before the page's own scripts: the time the page has been hidden so far,
// in the page's own milliseconds.
function watchHidden() {
  let since = null;
  window.pudwigHiddenFor = 0;
  document.addEventListener('visibilitychange', () => {
    if (document.visibilityState === 'hidden') {
      since = performance.now();
    } else if (since !== null) {
      window.pudwigHiddenFor += performance.now() - since;
      since = null;
    }
  });
}

const site = chromiumOn(SITE);

const visibility = (page) => page.evaluate(() => document.visibilityState);
const ticks = (page) => page.evaluate(() => window.pudwigTicks);

// Hides the page for so many milliseconds behind a second tab (made
// beforehand, so that the page hides at once), then shows it again; resolves
// to the game's ticks while it was hidden.
async function hideFor(page, ms, other) {
  try {
    await other.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'hidden', { polling: 50, timeout: 10000 });
    const from = await ticks(page);
    await sleep(ms);
    const hidden = (await ticks(page)) - from;
    assert.strictEqual(await visibility(page), 'hidden', 'the page showed again by itself');
    return hidden;
  } finally {
    await page.bringToFront();
    await page.waitForFunction(() => document.visibilityState === 'visible', { polling: 50, timeout: 10000 });
  }
}

// The glyphs of the finish time: runs of columns holding its red lettering,
// left to right (a whole second, the point, two hundredths: 4 below 10 s).
function resultGlyphs(picture) {
  const scale = picture.width / 640;
  let glyphs = 0;
  let inside = false;
  for (let x = Math.floor(RESULT.x * scale); x < (RESULT.x + RESULT.w) * scale; x++) {
    let red = false;
    for (let y = Math.floor(RESULT.y * scale); y < (RESULT.y + RESULT.h) * scale && !red; y++) {
      const i = 4 * (y * picture.width + x);
      red = Math.abs(picture.data[i] - RED[0]) <= 10 && Math.abs(picture.data[i + 1] - RED[1]) <= 10 &&
        Math.abs(picture.data[i + 2] - RED[2]) <= 10;
    }
    if (red && !inside) glyphs++;
    inside = red;
  }
  return glyphs;
}

// How much of the page's shown time (its own milliseconds, less those it
// was hidden) has passed since a reading of it.
const shownSince = (page, from) => page.evaluate((t) => performance.now() - window.pudwigHiddenFor - t, from);

async function openGame(name) {
  const page = await open(site.browser, `${site.server.url}/${name}.html`, { preload: [watchHidden] });
  await waitStarted(page);
  assert.strictEqual(await visibility(page), 'visible');
  return page;
}

describe('a hidden page holds its game', () => {
  test('a race hidden in its count-down and while running: the count-down goes on from its digit, the time leaves the hidden seconds out', async () => {
    const page = await openGame('pudwig100m');
    const other = await site.browser.newPage();
    await page.bringToFront();
    await waitPhase(page, 'sprint', 'title');
    // ENTER through the page's own key road, and hidden at once: a clock that
    // ran on for the six hidden seconds would end the count-down meanwhile.
    const enterAt = await page.evaluate(() => {
      Module._touchKeyboard(13);
      return performance.now() - window.pudwigHiddenFor;
    });
    let hiddenTicks = await hideFor(page, 6000, other);
    assert.ok(hiddenTicks <= 2, `the game ran ${hiddenTicks} ticks while hidden in its count-down`);
    // The count-down shows no digit in its first second of shown time: wait
    // for its second, and for a frame drawn since.
    await page.waitForFunction((t) => performance.now() - window.pudwigHiddenFor - t >= 1100,
      { polling: 50, timeout: 20000 }, enterAt);
    await nextFrames(page);
    const back = await canvasView(page);
    const shown = await shownSince(page, enterAt);
    if (shown < 3800) assert.ok(PHASES.sprint.countdown(back), `no count-down ${shown} ms of shown time after ENTER`);
    // The race starts 4 s of shown time after ENTER, however long it was hidden.
    await waitPhase(page, 'sprint', 'running', 20000);
    const running = await shownSince(page, enterAt);
    assert.ok(running >= 3950, `the race ran ${running} ms of shown time after ENTER`);

    // z and x in turn, every 15 ms, from the page itself; hidden 12 s mid-race.
    await page.evaluate(() => {
      let n = 0;
      window.mashing = setInterval(() => Module._touchKeyboard(n++ % 2 ? 120 : 122), 15);
    });
    await afterTicks(page, 30);
    hiddenTicks = await hideFor(page, 12000, other);
    assert.ok(hiddenTicks <= 2, `the game ran ${hiddenTicks} ticks while hidden mid-race`);
    const result = await waitPhase(page, 'sprint', 'result', 60000);
    const raced = (await shownSince(page, enterAt)) - 4000;
    await page.evaluate(() => clearInterval(window.mashing));
    // Shown for less than 10 s, the race's time has one whole second's digit;
    // with the 12 hidden seconds it would have two.
    assert.ok(raced < 10000, `the race took ${raced} ms of shown time: too slow to judge its time`);
    assert.strictEqual(resultGlyphs(result), 4, 'the finish time counted the hidden seconds');
    assert.deepStrictEqual(page.pudwigErrors, []);
    await other.close();
    await page.close();
  });

  test('the puzzle hidden mid-step finishes the step and its stage', async () => {
    const page = await openGame('pudwig1line');
    const path3 = SOLUTIONS[2];
    await waitPhase(page, 'puzzle', 'title');
    for (const key of ['Enter', 'ArrowRight', 'ArrowRight']) await page.keyboard.press(key);
    await waitPhase(page, 'puzzle', 'stage', 5000);
    await page.keyboard.press('Enter');
    await waitPhase(page, 'puzzle', 'walk', 5000);
    const other = await site.browser.newPage();
    await page.bringToFront();
    for (let i = 0; i < path3.length; i++) {
      await page.keyboard.press(ARROW[path3[i]]);
      // a step of five ticks, hidden as soon as it begins, and once half-way
      if (i === 1 || i === Math.floor(path3.length / 2)) {
        const hiddenTicks = await hideFor(page, 2000, other);
        assert.ok(hiddenTicks <= 2, `the game ran ${hiddenTicks} ticks while hidden`);
      }
      await afterTicks(page, 7);
    }
    await waitPhase(page, 'puzzle', 'clear', 10000);
    assert.deepStrictEqual(page.pudwigErrors, []);
    await other.close();
    await page.close();
  });
});
