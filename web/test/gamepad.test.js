// gamepad.test.js -- a gamepad plays both pages in headless chromium, through a stand-in for the browser's Gamepad API
//
// Needs web/build.sh --tests. Chromium has no gamepad to emulate, so
// navigator.getGamepads is replaced before the page's scripts run (lib/pad.js):
// the game looks at it once a tick as at a real pad's, and each press is held
// until the game has looked. Every wait is for what the frame shows or for
// the game's own looks and ticks, never a fixed time alone.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromiumOn, open, waitStarted, afterTicks, canvasView } = require('./lib/browser');
const { compare } = require('./lib/image');
const { waitPhase, showsPhase } = require('./lib/phases');
const { fakeGamepads, padPress, BUTTON } = require('./lib/pad');
const { boxOf } = require('./lib/fingers');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web');
const SOLUTIONS = fs.readFileSync(path.join(ROOT, 'tests/e2e/solutions.txt'), 'utf8').split('\n').map((l) => l.trim());
const DPAD = { L: 'LEFT', U: 'UP', R: 'RIGHT', D: 'DOWN' };
const STICK = { L: [-0.8, 0], U: [0, -0.8], R: [0.8, 0], D: [0, 0.8] };

const site = chromiumOn(SITE);

// A game's page with the stand-in pad API and one pad plugged in.
async function openWithPad(game, viewport) {
  const page = await open(site.browser, `${site.server.url}/${game}.html`, { viewport, preload: [fakeGamepads] });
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
const PHONE = { width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true };
// The line that says a pad's layout is not known, as shown on the screen ('' when it is not).
const padNote = (page) => page.evaluate(() => {
  const note = document.querySelector('.pad-unknown');
  if (!note || note.hidden || !note.getClientRects().length) return '';
  const r = note.getBoundingClientRect();
  return r.top >= 0 && r.bottom <= window.innerHeight ? note.textContent.trim() : '';
});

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
    const page = await open(site.browser, `${site.server.url}/pudwig1line.html`, {
      viewport: PHONE, preload: [fakeGamepads],
    });
    await waitStarted(page);
    assert.ok(await boxOf(page, '.arrow-up'), 'no D-pad on a touch screen');
    await page.evaluate(() => window.testPad.plug(0));
    assert.strictEqual(await boxOf(page, '.arrow-up'), null, 'the D-pad stays while a pad is connected');
    await page.evaluate(() => window.testPad.unplug(0));
    assert.ok(await boxOf(page, '.arrow-up'), 'the D-pad did not come back when the pad went');
    await page.close();
  });

  test('on a phone a pad the game cannot read leaves the touch controls; a line says its layout is not known', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { viewport: PHONE, preload: [fakeGamepads] });
    await waitStarted(page);
    const shown = async () => ({ z: (await boxOf(page, '.thumb[data-key="122"]')) !== null, note: await padNote(page) });
    assert.deepStrictEqual(await shown(), { z: true, note: '' }, 'no Z button on a touch screen, or a note without a pad');
    const cases = [
      { what: 'a pad without a known layout', kind: { mapping: '' }, z: true, note: true },
      { what: 'an XR controller', kind: { mapping: 'xr-standard', buttons: 6 }, z: true, note: true },
      { what: 'a pad in the standard layout', kind: {}, z: false, note: false },
    ];
    for (const c of cases) {
      await page.evaluate((kind) => window.testPad.plug(0, kind), c.kind);
      const seen = await shown();
      assert.strictEqual(seen.z, c.z, `${c.what}: the Z button ${c.z ? 'went' : 'stayed'}`);
      assert.strictEqual(seen.note !== '', c.note, `${c.what}: the note reads "${seen.note}"`);
      await page.evaluate(() => window.testPad.unplug(0));
      assert.deepStrictEqual(await shown(), { z: true, note: '' }, `${c.what} pulled out`);
    }
    // Beside a pad it cannot read, one it reads hides the controls, and they come back when it goes.
    await page.evaluate(() => {
      window.testPad.plug(0, { mapping: '' });
      window.testPad.plug(1);
    });
    assert.deepStrictEqual(await shown(), { z: false, note: '' }, 'a pad the game reads, beside one it cannot');
    await page.evaluate(() => window.testPad.unplug(1));
    assert.strictEqual((await shown()).z, true, 'the Z button did not come back when the pad the game reads went');
    await page.evaluate(() => window.testPad.plug(1, { mapping: '' }));
    fs.mkdirSync(path.join(SITE, 'phone'), { recursive: true });
    await page.screenshot({ path: path.join(SITE, 'phone', 'pad-unknown-layout.png') });
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });

  test('beside a pad reporting 240 buttons and 40 axes both play; its buttons beyond the standard layout press nothing', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { preload: [fakeGamepads] });
    await waitStarted(page);
    await page.evaluate(() => {
      window.testPad.plug(0);
      window.testPad.plug(1, { buttons: 240, axes: 40 });
    });
    const looking = await page.evaluate(() => Promise.race([window.testPad.afterLooks(10).then(() => true),
      new Promise((done) => setTimeout(() => done(false), 10000))]));
    assert.ok(looking, `the game stopped looking at its pads: "${await statusLine(page)}" ${page.pudwigErrors}`);
    await waitPhase(page, 'sprint', 'title');
    const pressOn = (pad, buttons) => page.evaluate(async (i, list) => {
      for (const b of list) await window.testPad.press(b, i);
    }, pad, buttons);
    await pressOn(1, [17, 100, 239]);
    await afterTicks(page, 10);
    assert.ok(await showsPhase(page, 'sprint', 'title'), 'a button beyond the standard layout left the title');
    await pressOn(0, [BUTTON.START]); // the plain pad's START, looked at before the big pad in the same tick
    await waitPhase(page, 'sprint', 'countdown');
    await waitPhase(page, 'sprint', 'running');
    const until = Date.now() + 60000;
    while (!(await showsPhase(page, 'sprint', 'result'))) {
      await pressOn(1, Array(10).fill([BUTTON.A, BUTTON.B]).flat());
      assert.ok(Date.now() < until, 'the big pad\'s A and B did not finish the race within a minute');
    }
    assert.strictEqual(await statusLine(page), '');
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });
});
