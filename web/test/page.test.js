// page.test.js -- what the games' pages say and keep, on phones, tablets and desktops, in headless chromium
//
// Needs web/build.sh. At every screen size, both ways up: the page's state
// and the help inside the viewport and over the game, in and out of full
// screen; the help in the words of the player's input and following the
// game's phase; text contrast and touch targets measured from the page;
// slides from the blank areas round the game that leave the page where it
// was; and the player's records, kept across a reload and an offline
// reload, forgotten on request, and a refused storage. Every wait is for
// what the page or the frame shows, or for so many of the game's ticks.
'use strict';

const { describe, test, before } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromiumOn, serve, open, waitStarted, afterTicks, nextFrames, siteCopy } = require('./lib/browser');
const { waitPhase, showsPhase } = require('./lib/phases');
const { fingers, boxOf } = require('./lib/fingers');
const { fakeGamepads } = require('./lib/pad');
const { touchScreen, touchScreens } = require('./lib/screens');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web');
const SHOTS = path.join(SITE, 'phone');
const SOLUTIONS = fs.readFileSync(path.join(ROOT, 'tests/e2e/solutions.txt'), 'utf8').split('\n').map((l) => l.trim());
const ARROW = { L: 'ArrowLeft', U: 'ArrowUp', R: 'ArrowRight', D: 'ArrowDown' };

// The touch screens, then a desktop's, the window wide and tall.
const SCREENS = [
  ...touchScreens(),
  { name: '1366x768-desktop', viewport: { width: 1366, height: 768, deviceScaleFactor: 1 } },
  { name: '1366x768-desktop-portrait', viewport: { width: 768, height: 1366, deviceScaleFactor: 1 } },
];
const GAMES = [{ name: 'pudwig100m', kind: 'sprint' }, { name: 'pudwig1line', kind: 'puzzle' }];
const LOST = 'The game cannot draw any more: its WebGL context was lost. Reload the page to go on.';

before(() => fs.mkdirSync(SHOTS, { recursive: true }));
const site = chromiumOn(SITE);

// ---- measured in the page ----

// Where the canvas, the state and the help stand, what they say, and what
// the controls look like, in CSS pixels of the viewport.
function where() {
  const box = (e) => {
    if (!e || getComputedStyle(e).display === 'none') return null;
    const r = e.getBoundingClientRect();
    return r.width > 0 && r.height > 0 ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom } : null;
  };
  const control = document.querySelector('.side button');
  return {
    width: innerWidth,
    height: innerHeight,
    scrolled: scrollY,
    canvas: box(document.getElementById('canvas')),
    status: box(document.getElementById('status')),
    statusText: document.getElementById('status').textContent,
    help: box(document.getElementById('help')),
    helpText: document.getElementById('help').textContent,
    state: document.getElementById('play').getAttribute('data-state'),
    control: control && getComputedStyle(control).backgroundColor,
  };
}

// Text whose contrast with what is behind it is under 4.5:1, and controls
// smaller than 44 x 44 CSS pixels when touch is the input; [] when none.
function legibility(onTouch) {
  const channels = (colour) => colour.match(/[\d.]+/g).map(Number);
  const luminance = ([r, g, b]) => [r, g, b].map((v) => {
    const c = v / 255;
    return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
  }).reduce((sum, c, i) => sum + c * [0.2126, 0.7152, 0.0722][i], 0);
  const over = (top, below) => {
    const a = top.length > 3 ? top[3] : 1;
    return [0, 1, 2].map((i) => top[i] * a + below[i] * (1 - a));
  };
  // what shows behind an element: its own background, or its parents' down to the page's
  const behind = (element) => {
    const layers = [];
    for (let e = element; e; e = e.parentElement) {
      const c = channels(getComputedStyle(e).backgroundColor);
      if (c.length < 4 || c[3] > 0) layers.push(c);
      if (c.length < 4 || c[3] === 1) break;
    }
    return layers.reduceRight((below, top) => over(top, below), [255, 255, 255]);
  };
  const faults = [];
  for (const e of document.querySelectorAll('body *')) {
    const style = getComputedStyle(e);
    const r = e.getBoundingClientRect();
    if (r.width === 0 || r.height === 0 || style.visibility === 'hidden' || e.closest('[hidden]')) continue;
    const text = [...e.childNodes].filter((n) => n.nodeType === 3).map((n) => n.textContent).join('').trim();
    if (text) {
      const fg = luminance(over(channels(style.color), behind(e)));
      const bg = luminance(behind(e));
      const ratio = (Math.max(fg, bg) + 0.05) / (Math.min(fg, bg) + 0.05);
      if (ratio < 4.5) faults.push(`"${text.slice(0, 30)}" at ${ratio.toFixed(2)}:1`);
    }
    if (onTouch && e.matches('button, a[href]') && (r.width < 44 || r.height < 44)) {
      faults.push(`the control "${e.textContent.trim()}" is ${Math.round(r.width)} x ${Math.round(r.height)} px`);
    }
  }
  return faults;
}

const inside = (b, m) => b && b.left >= -0.5 && b.top >= -0.5 && b.right <= m.width + 0.5 && b.bottom <= m.height + 0.5;
const within = (b, c) => b && c && b.left >= c.left - 0.5 && b.top >= c.top - 0.5 && b.right <= c.right + 0.5 &&
  b.bottom <= c.bottom + 0.5;

// Opens a game's page with its models held back until release() is called,
// in a context of its own, so that no service worker serves them instead;
// done() closes both.
async function openHeld(game, viewport) {
  const context = await site.browser.createBrowserContext();
  const page = await open(context, 'about:blank', { viewport });
  page.done = async () => {
    await page.close();
    await context.close();
  };
  const held = [];
  let releasing = false;
  await page.setRequestInterception(true);
  page.on('request', (request) => {
    if (request.url().endsWith('.data') && !releasing) held.push(request);
    else request.continue();
  });
  await page.goto(`${site.server.url}/${game}.html`, { waitUntil: 'load' });
  page.release = async () => {
    releasing = true;
    for (const request of held) await request.continue();
  };
  return page;
}

// The words the help must hold for an input, in the game's title.
const WORDS = {
  sprint: { touch: /^Tap the game, .*tap Z and X in turn, never one twice/, keys: /^Press ENTER, .*press Z and X in turn/ },
  puzzle: { touch: /Enter every floor tile once; a tile entered twice vanishes and the figure falls\. Tap the game\.$/,
    keys: /Enter every floor tile once; a tile entered twice vanishes and the figure falls\. Press ENTER\.$/ },
};

describe('words where the player looks', () => {
  for (const game of GAMES) {
    test(`the ${game.kind}: state and help inside the screen at every size, in and out of full screen; text legible, targets a thumb can hit`, async () => {
      const faults = [];
      for (const screen of SCREENS) {
        const say = (text) => faults.push(`${screen.name}: ${text}`);
        const onTouch = !!screen.viewport.hasTouch;
        const page = await openHeld(game.name, screen.viewport);
        await page.waitForFunction(() => document.getElementById('status').textContent !== '', { timeout: 30000 });
        let m = await page.evaluate(where);
        if (!inside(m.status, m) || !within(m.status, m.canvas)) say(`while loading, the state "${m.statusText}" is not over the game on the screen`);
        if (m.state !== 'loading') say(`while loading, the game's area is "${m.state}"`);
        const idle = m.control;
        await page.screenshot({ path: path.join(SHOTS, `loading-${game.name}-${screen.name}.png`) });
        await page.release();
        await waitStarted(page);
        await waitPhase(page, game.kind, 'title');
        await page.waitForFunction((s) => document.getElementById('help').textContent.startsWith(s), { timeout: 30000 },
          game.kind === 'sprint' ? (onTouch ? 'Tap' : 'Press') : 'Enter');
        m = await page.evaluate(where);
        if (!inside(m.help, m)) say('the help is not wholly on the screen');
        if (!WORDS[game.kind][onTouch ? 'touch' : 'keys'].test(m.helpText)) say(`the help reads "${m.helpText}"`);
        if (m.state !== 'running' || m.statusText !== '') say(`a running game's area is "${m.state}", its state "${m.statusText}"`);
        if (onTouch && m.control === idle) say(`the controls look the same loading and running (${idle})`);
        faults.push(...(await page.evaluate(legibility, onTouch)).map((f) => `${screen.name}: ${f}`));

        for (const full of [false, true]) {
          if (full) {
            await page.click('#fullscreen');
            await page.waitForFunction(() => document.fullscreenElement !== null, { timeout: 30000 });
            await nextFrames(page);
          }
          const mode = full ? 'in full screen' : 'out of full screen';
          await page.evaluate(() => Module.drawingLost(true));
          m = await page.evaluate(where);
          if (m.statusText !== LOST) say(`${mode} a lost context reads "${m.statusText}"`);
          if (!inside(m.status, m) || !within(m.status, m.canvas)) say(`${mode} the word of a lost context is not over the game on the screen`);
          if (!inside(m.help, m)) say(`${mode} the help is not wholly on the screen`);
          if (full) {
            faults.push(...(await page.evaluate(legibility, onTouch)).map((f) => `${screen.name} ${mode}: ${f}`));
            await page.screenshot({ path: path.join(SHOTS, `fullscreen-${game.name}-${screen.name}.png`) });
          }
          await page.evaluate(() => Module.drawingLost(false));
        }
        await page.click('#fullscreen');
        await page.waitForFunction(() => document.fullscreenElement === null, { timeout: 30000 });
        if (page.pudwigErrors.length > 0) say(`the page threw: ${page.pudwigErrors}`);
        await page.done();
      }
      assert.deepStrictEqual(faults, []);
    });
  }

  test('with a pad connected the help names its buttons, and it follows the game\'s phase', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig1line.html`, { preload: [fakeGamepads] });
    await waitStarted(page);
    await waitPhase(page, 'puzzle', 'title');
    const help = () => page.$eval('#help', (p) => p.textContent);
    await page.evaluate(() => window.testPad.plug(0));
    await page.waitForFunction(() => /A or START/.test(document.getElementById('help').textContent), { timeout: 30000 });
    await page.keyboard.press('Enter');
    await waitPhase(page, 'puzzle', 'stage');
    await page.waitForFunction(() => /^Stage 1:/.test(document.getElementById('help').textContent), { timeout: 30000 });
    assert.match(await help(), /^Stage 1: use the D-pad to choose, then press A or START\. Enter every floor tile once\.$/);
    await page.evaluate(() => window.testPad.unplug(0));
    await page.waitForFunction(() => /arrow keys/.test(document.getElementById('help').textContent), { timeout: 30000 });
    await page.close();

    const sprint = await open(site.browser, `${site.server.url}/pudwig100m.html`, { preload: [fakeGamepads] });
    await waitStarted(sprint);
    await sprint.evaluate(() => window.testPad.plug(0));
    await sprint.waitForFunction(() => /^Press START, .* press A and B in turn/.test(document.getElementById('help').textContent),
      { timeout: 30000 });
    await sprint.close();
  });

  test('the index page speaks to touch on a touch screen, and to the mouse and keys elsewhere', async () => {
    for (const [viewport, says, never] of [[touchScreen(390, 844, 3), /Tap a game/, /[Cc]lick|ESC|ENTER/], [undefined, /Click a game.*ESC/, /Tap/]]) {
      const page = await open(site.browser, `${site.server.url}/index.html`, { viewport });
      const text = await page.evaluate(() => document.body.innerText);
      assert.match(text, says);
      assert.doesNotMatch(text, never);
      assert.deepStrictEqual(await page.evaluate(legibility, !!viewport), []);
      await page.close();
    }
  });
});

// ---- slides that begin round the game ----

// Points round the game a slipping thumb may start on: the band above the
// controls, the help line, beside the controls, the heading; and, to show
// that a slide can scroll the page at all, the text below the game.
async function blankPlaces(page) {
  const at = (b, dx, dy) => b && { x: Math.round(b.x + dx), y: Math.round(b.y + dy) };
  const help = await boxOf(page, '#help');
  const heading = await boxOf(page, 'main h1');
  const z = await boxOf(page, '.side-left .thumb');
  const dpad = await boxOf(page, '.dpad');
  const control = z || dpad;
  const places = {
    'the band above the controls': at(control, 0, -control.height / 2 - 5),
    'the help line': at(help, 0, 0),
    'beside the controls': z ? at(z, z.width / 2 + 5, 0) : at(dpad, -dpad.width / 2 - 8, 0),
    'the heading': at(heading, -heading.width / 4, 0),
  };
  return places;
}

// ---- the frames a page asks for ----

// Installed before the page's scripts: counts the frames asked for while a key
// event is dispatched, and the frame callbacks that drew nothing (no clear).
function frameAsks() {
  window.asks = { inKeyEvent: 0, undrawn: 0, drawn: 0 };
  let drew = false;
  const clear = WebGLRenderingContext.prototype.clear;
  WebGLRenderingContext.prototype.clear = function (...args) {
    drew = true;
    return clear.apply(this, args);
  };
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    if (window.event instanceof KeyboardEvent) window.asks.inKeyEvent++;
    return request.call(window, (time) => {
      drew = false;
      const result = callback(time);
      window.asks[drew ? 'drawn' : 'undrawn']++;
      return result;
    });
  };
}

// Chromium holds a page's timers back after a key event that comes while a
// frame is due, until that frame is drawn: a frame asked for by a key press,
// or by a script of the page at every display refresh, would hold the game's
// tick back after every press.
describe('the frames a page asks for', () => {
  test('a key press asks for no frame of its own, and every frame the page runs is one the game draws', async () => {
    const keys = { sprint: ['Enter', 'z', 'x', 'z', 'x', 'z', 'x', 'z', 'x', 'z', 'x', 'z', 'x'],
      puzzle: ['Enter', 'ArrowRight', 'ArrowLeft', 'ArrowRight', 'ArrowLeft', 'ArrowRight', 'ArrowLeft', 'ArrowRight',
        'ArrowLeft', 'ArrowRight', 'ArrowLeft', 'ArrowRight', 'ArrowLeft'] };
    for (const game of GAMES) {
      const page = await open(site.browser, `${site.server.url}/${game.name}.html`, { preload: [frameAsks] });
      await waitStarted(page);
      await waitPhase(page, game.kind, 'title');
      await page.evaluate(() => { window.asks = { inKeyEvent: 0, undrawn: 0, drawn: 0 }; });
      for (const key of keys[game.kind]) {
        await page.keyboard.press(key);
        await afterTicks(page, 2);
      }
      // the presses were played: Enter left the title
      await waitPhase(page, game.kind, game.kind === 'sprint' ? 'countdown' : 'stage');
      const asks = await page.evaluate(() => window.asks);
      assert.strictEqual(asks.inKeyEvent, 0, `the ${game.kind} asked for frames in its key events`);
      assert.strictEqual(asks.undrawn, 0, `the ${game.kind}'s page ran frames that drew nothing`);
      assert.ok(asks.drawn > 0, `the ${game.kind} drew no frame while its keys were pressed`);
      await page.close();
    }
  });
});

describe('a slipping thumb', () => {
  for (const { game, viewport } of [
    { game: 'pudwig100m', viewport: touchScreen(390, 844, 3) }, { game: 'pudwig1line', viewport: touchScreen(360, 640, 2) },
    { game: 'pudwig100m', viewport: touchScreen(844, 390, 3) }, { game: 'pudwig1line', viewport: touchScreen(568, 320, 1) },
  ]) {
    test(`${game} at ${viewport.width} x ${viewport.height}: a 120 px slide from round the game leaves the page unscrolled; from the text below it scrolls`, async () => {
      const page = await open(site.browser, `${site.server.url}/${game}.html`, { viewport });
      await waitStarted(page);
      const f = fingers(page);
      // a slide of 120 px from p, up (the page would scroll down) or down; resolves to the page's scroll after it
      const slide = async (p, up = true) => {
        await f.down(1, p.x, p.y);
        for (let d = 20; d <= 120; d += 20) await f.move(1, p.x, p.y + (up ? -d : d));
        await f.up(1);
        // a fling ends within a few frames of the finger lifting
        for (let i = 0; i < 10; i++) await nextFrames(page);
        return page.evaluate(() => scrollY);
      };
      const moved = {};
      for (const [place, p] of Object.entries(await blankPlaces(page))) {
        await page.evaluate(() => window.scrollTo(0, 0));
        const scrolled = await slide(p);
        if (scrolled !== 0) moved[place] = scrolled;
      }
      assert.deepStrictEqual(moved, {}, 'slides from round the game scrolled the page');

      // At the bottom of the page, a slide down from the text there brings the page back up.
      const bottom = await page.evaluate(() => {
        window.scrollTo(0, document.documentElement.scrollHeight);
        return scrollY;
      });
      assert.ok(bottom > 0, 'the page does not scroll at all: this test shows nothing');
      const text = await boxOf(page, '.back');
      const back = await slide({ x: text.x, y: Math.max(10, Math.min(text.top, viewport.height - 140)) }, false);
      assert.ok(back < bottom, 'a slide on the text below the game did not scroll the page');
      assert.deepStrictEqual(page.pudwigErrors, []);
      await page.close();
    });
  }
});

// ---- the player's records ----

async function panel(page) {
  return page.$eval('#records', (p) => [...p.querySelectorAll('p')].filter((e) => !e.hidden).map((e) => e.textContent).join(' '));
}

async function waitHelp(page, pattern) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('help').textContent),
    { timeout: 20000, polling: 50 }, pattern.source)
    .catch(async () => assert.fail(`the help reads "${await page.$eval('#help', (p) => p.textContent)}", not ${pattern}`));
}

// The puzzle from its title: stage 1 walked to its clear and back to the
// title, then stage 1 again, a step and one back onto the tile left: a fall.
async function clearAndFall(page) {
  await waitPhase(page, 'puzzle', 'title');
  await page.keyboard.press('Enter');
  await waitPhase(page, 'puzzle', 'stage');
  await page.keyboard.press('Enter');
  await waitPhase(page, 'puzzle', 'walk');
  for (const letter of SOLUTIONS[0]) {
    await page.keyboard.press(ARROW[letter]);
    await afterTicks(page, 7);
  }
  await waitPhase(page, 'puzzle', 'clear');
  await waitHelp(page, /^Stage 1 clear: every floor tile entered once\. Press ENTER for the title\.$/);
  await page.keyboard.press('Enter');
  await waitPhase(page, 'puzzle', 'title');
  await fall(page);
}

// The puzzle from its title: stage 1, a step left and one back: a fall.
async function fall(page) {
  await page.keyboard.press('Enter');
  await waitPhase(page, 'puzzle', 'stage');
  await page.keyboard.press('Enter');
  await waitPhase(page, 'puzzle', 'walk');
  await page.keyboard.press('ArrowLeft');
  await afterTicks(page, 7);
  await page.keyboard.press('ArrowRight');
  await waitPhase(page, 'puzzle', 'fall');
  await waitHelp(page, /^The figure fell: that tile had been entered before\. Press ENTER for the title and try again\.$/);
}

// The sprint from its title: ENTER, the count-down, z and x in turn to the result.
async function race(page) {
  await waitPhase(page, 'sprint', 'title');
  await page.keyboard.press('Enter');
  await waitPhase(page, 'sprint', 'running');
  for (let i = 0; ; i++) {
    await page.keyboard.press(i % 2 ? 'x' : 'z');
    if (i % 20 === 19 && await showsPhase(page, 'sprint', 'result')) break;
    assert.ok(i < 2000, 'the runner did not reach the result');
  }
}

describe('the player\'s records', () => {
  test('kept across a reload and an offline reload, per game, and forgotten on request', async () => {
    const copy = siteCopy(SITE);
    const served = await serve(copy);
    const own = await site.browser.createBrowserContext();
    try {
      const page = await open(own, `${served.url}/pudwig1line.html`);
      await waitStarted(page);
      assert.strictEqual(await panel(page), 'No stage cleared yet. Falls: 0.');
      await clearAndFall(page);
      assert.strictEqual(await panel(page), 'Stages cleared: 1 (1 of 12). Falls: 1.');
      await page.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 20000 });
      await page.reload({ waitUntil: 'load' });
      assert.strictEqual(await panel(page), 'Stages cleared: 1 (1 of 12). Falls: 1.', 'a reload lost the records');

      await page.goto(`${served.url}/pudwig100m.html`, { waitUntil: 'load' });
      await waitStarted(page);
      assert.strictEqual(await panel(page), 'No race finished yet.', 'the sprint shows the puzzle\'s records');
      await race(page);
      await waitHelp(page, /^100 m in \d+\.\d\d s\. Press ENTER for the title and race again\.$/);
      const time = (await page.$eval('#help', (p) => p.textContent)).match(/\d+\.\d\d/)[0];
      assert.strictEqual(await panel(page), `Best time: ${time} s. Races finished: 1.`);
      await page.screenshot({ path: path.join(SHOTS, 'records-pudwig100m.png') });

      await served.close();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      await waitStarted(page);
      assert.strictEqual(await panel(page), `Best time: ${time} s. Races finished: 1.`, 'an offline reload lost the sprint\'s records');
      await page.goto(page.url().replace('pudwig100m.html', 'pudwig1line.html'), { waitUntil: 'load' });
      await waitStarted(page);
      assert.strictEqual(await panel(page), 'Stages cleared: 1 (1 of 12). Falls: 1.', 'an offline reload lost the puzzle\'s records');

      await page.click('#forget');
      assert.strictEqual(await boxOf(page, '#forget'), null);
      await page.click('#forget-sure');
      assert.strictEqual(await panel(page), 'No stage cleared yet. Falls: 0.');
      await page.reload({ waitUntil: 'load' });
      assert.strictEqual(await panel(page), 'No stage cleared yet. Falls: 0.', 'forgotten records came back');
      await page.goto(page.url().replace('pudwig1line.html', 'pudwig100m.html'), { waitUntil: 'load' });
      assert.strictEqual(await panel(page), `Best time: ${time} s. Races finished: 1.`, 'forgetting the puzzle\'s records forgot the sprint\'s');
      assert.deepStrictEqual(page.pudwigErrors, []);
      await page.close();
    } finally {
      await own.close();
      await served.close();
      fs.rmSync(copy, { recursive: true, force: true });
    }
  });

  test('where the storage is refused the game plays as ever and the panel says the records cannot be kept', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig1line.html`, {
      preload: [() => {
        Object.defineProperty(window, 'localStorage', {
          get: () => { throw new DOMException('The operation is insecure.', 'SecurityError'); },
        });
      }],
    });
    await waitStarted(page);
    await waitPhase(page, 'puzzle', 'title');
    await fall(page);
    assert.strictEqual(await panel(page), 'No stage cleared yet. Falls: 1. ' +
      'This browser does not let the page keep them: they last until the page closes.');
    assert.deepStrictEqual(page.pudwigErrors, []);
    await page.close();
  });
});
