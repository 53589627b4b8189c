// gamepad.test.js -- a gamepad plays both pages in headless chromium, through a stand-in for the browser's Gamepad API
//
// Needs web/build.sh --tests. Chromium has no gamepad to emulate, so
// navigator.getGamepads is replaced before the page's scripts run (lib/pad.js):
// the game looks at it once a tick as at a real pad's, and each press is held
// until the game has looked. Every wait is for what the frame shows or for
// the game's own looks and ticks, never a fixed time alone.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { serve, launch, open, waitStarted, afterTicks, canvasView } = require('./lib/browser');
const { compare } = require('./lib/image');
const { waitPhase, showsPhase } = require('./lib/phases');
const { fakeGamepads, padPress } = require('./lib/pad');
const { boxOf } = require('./lib/fingers');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web');
const SOLUTIONS = fs.readFileSync(path.join(ROOT, 'tests/e2e/solutions.txt'), 'utf8').split('\n').map((l) => l.trim());
const DPAD = { L: 'LEFT', U: 'UP', R: 'RIGHT', D: 'DOWN' };
const STICK = { L: [-0.8, 0], U: [0, -0.8], R: [0.8, 0], D: [0, 0.8] };

let server;
let browser;

before(async () => {
  server = await serve(SITE);
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
  if (server) await server.close();
});

// A game's page with the stand-in pad API and one pad plugged in.
async function openWithPad(game, viewport) {
  const page = await open(browser, `${server.url}/${game}.html`, { viewport, preload: [fakeGamepads] });
  await waitStarted(page);
  await page.evaluate(() => window.testPad.plug(0));
  return page;
}

// From the title: START, the count-down, then the pair of buttons in turn until the result shows.
async function raceWith(page, pair) {
  await padPress(page, ['START']);
  await waitPhase(page, 'sprint', 'countdown');
  await waitPhase(page, 'sprint', 'running');
  const until = Date.now() + 60000;
  while (!(await showsPhase(page, 'sprint', 'result'))) {
    await padPress(page, [].concat(...Array(10).fill(pair)));
    assert.ok(Date.now() < until, `the runner did not reach the result within a minute of ${pair.join(' and ')} in turn`);
  }
}

// One arrow of the puzzle from the pad, and the ticks its step takes.
async function padStep(page, letter, how) {
  if (how === 'dpad') await padPress(page, [DPAD[letter]]);
  else await page.evaluate((xy) => window.testPad.push(...xy), STICK[letter]);
  await afterTicks(page, 7);
}

const statusLine = (page) => page.$eval('#status', (s) => s.textContent);

describe('gamepad', () => {
  test('a race with A and B in turn, then one with the shoulders; START is ENTER', async () => {
    const page = await openWithPad('pudwig100m');
    await waitPhase(page, 'sprint', 'title');
    await raceWith(page, ['A', 'B']);
    await padPress(page, ['START']);
    await waitPhase(page, 'sprint', 'title');
    await raceWith(page, ['LB', 'RB']);
    await padPress(page, ['START']);
    await waitPhase(page, 'sprint', 'title');
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });

  test('BACK and GUIDE press nothing; a pad pulled out mid-race leaves the race to the keys, and plugged in again it plays', async () => {
    const page = await openWithPad('pudwig100m');
    await waitPhase(page, 'sprint', 'title');
    await padPress(page, ['BACK', 'GUIDE', 'BACK', 'GUIDE']);
    await afterTicks(page, 20);
    assert.ok(await showsPhase(page, 'sprint', 'title'), 'BACK or GUIDE left the title');
    assert.strictEqual(await statusLine(page), '', 'BACK or GUIDE ended the game');

    await padPress(page, ['START']);
    await waitPhase(page, 'sprint', 'running');
    await padPress(page, ['A', 'B', 'A', 'B']);
    await page.evaluate(async () => {
      window.testPad.hold(0, true); // A held as the pad is pulled out
      await window.testPad.afterLooks(1);
      window.testPad.unplug(0);
    });
    await afterTicks(page, 10);
    assert.ok(await showsPhase(page, 'sprint', 'running'), 'the race stopped running when the pad was pulled out');
    const until = Date.now() + 60000;
    while (!(await showsPhase(page, 'sprint', 'result'))) {
      for (let i = 0; i < 10; i++) await page.keyboard.press(i % 2 ? 'x' : 'z');
      assert.ok(Date.now() < until, 'the keys did not finish the race the pad began');
    }
    await page.evaluate(() => window.testPad.plug(0));
    await padPress(page, ['START']);
    await waitPhase(page, 'sprint', 'title');
    assert.strictEqual(await statusLine(page), '');
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });

  test('stage 1 walked with the D-pad and stage 3 with the stick; BACK and GUIDE press nothing', async () => {
    const page = await openWithPad('pudwig1line');
    await waitPhase(page, 'puzzle', 'title');
    await padPress(page, ['START']);
    await waitPhase(page, 'puzzle', 'stage');
    await afterTicks(page, 5);
    const chosen = await canvasView(page);
    await padPress(page, ['BACK', 'GUIDE']);
    await afterTicks(page, 10);
    assert.ok(compare(chosen, await canvasView(page)).maxDiff <= 3, 'BACK or GUIDE changed the stage selection');

    await padPress(page, ['A']);
    await waitPhase(page, 'puzzle', 'walk');
    for (const letter of SOLUTIONS[0]) await padStep(page, letter, 'dpad');
    await waitPhase(page, 'puzzle', 'clear', 10000);

    await padPress(page, ['START']);
    await waitPhase(page, 'puzzle', 'title');
    await padPress(page, ['START']);
    await waitPhase(page, 'puzzle', 'stage');
    await padStep(page, 'R', 'stick');
    await padStep(page, 'R', 'stick');
    await padPress(page, ['START']);
    await waitPhase(page, 'puzzle', 'walk');
    for (const letter of SOLUTIONS[2]) await padStep(page, letter, 'stick');
    await waitPhase(page, 'puzzle', 'clear', 10000);
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });

  test('on a phone the touch controls hide while a pad is connected and come back when it goes', async () => {
    const page = await open(browser, `${server.url}/pudwig1line.html`, {
      viewport: { width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true }, preload: [fakeGamepads],
    });
    await waitStarted(page);
    assert.ok(await boxOf(page, '.arrow-up'), 'no D-pad on a touch screen');
    await page.evaluate(() => window.testPad.plug(0));
    assert.strictEqual(await boxOf(page, '.arrow-up'), null, 'the D-pad stays while a pad is connected');
    await page.evaluate(() => window.testPad.unplug(0));
    assert.ok(await boxOf(page, '.arrow-up'), 'the D-pad did not come back when the pad went');
    await page.close();
  });
});
