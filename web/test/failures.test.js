// failures.test.js -- what a game's page says when the game cannot load, cannot draw, or stops with an error
//
// Needs web/build.sh (the site in build-web/). Runs in headless chromium,
// once with WebGL and once without it (--disable-webgl).
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromiumOn, serve, launch, open, waitStarted, afterTicks, canvasShot, nextFrames, sleep, siteCopy } = require('./lib/browser');
const { compare } = require('./lib/image');

const SITE = path.join(__dirname, '../../build-web');
const NO_WEBGL = 'This browser cannot draw WebGL, which the game needs.';
const MIXED = 'The game\'s files do not fit together: a new version came out while they loaded. Reload the page to play it.';

const site = chromiumOn(SITE);

const statusLine = (page) => page.$eval('#status', (s) => s.textContent);

// Waits until the status line reads what `wanted` matches; fails with what it read.
async function waitForStatus(page, wanted, limit) {
  await page.waitForFunction((source) => new RegExp(source).test(document.getElementById('status').textContent),
    { timeout: limit, polling: 100 }, wanted.source)
    .catch(async () => assert.fail(`after ${limit / 1000} s the status line reads "${await statusLine(page)}"`));
}

// The title's prompt blinks: a game that still runs changes its frame within a second.
async function assertStopped(page) {
  const first = await canvasShot(page);
  await page.keyboard.press('Enter');
  await sleep(1200);
  await nextFrames(page);
  assert.strictEqual(compare(first, await canvasShot(page)).maxDiff, 0, 'the game went on after it stopped');
}

describe('the game cannot load', () => {
  let copy;
  before(() => { copy = siteCopy(SITE, ['pudwig100m.data']); });
  after(() => fs.rmSync(copy, { recursive: true, force: true }));

  test('without its .data on the server the page says within seconds which file failed and what to do', async () => {
    const partial = await serve(copy);
    try {
      const page = await open(site.browser, `${partial.url}/pudwig100m.html`);
      await waitForStatus(page, /could not/, 5000);
      assert.match(await statusLine(page),
        /^The game could not load its files \(Not Found : http:\/\/127\.0\.0\.1:\d+\/pudwig100m\.data\)\. Check the connection, then reload the page\.$/);
      await page.close();
    } finally {
      await partial.close();
    }
  });

  // A module that asks its page for a function no build of the games gives:
  // another build's .wasm, as a page gets when a new version goes up while it loads.
  const OTHER_BUILD = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00, 1, 4, 1, 0x60, 0, 0,
    2, 16, 1, 3, ...Buffer.from('env'), 8, ...Buffer.from('nextOnly'), 0, 0]);

  test('with a .wasm of another build the page says that its files do not fit together, not that the connection failed', async () => {
    const mixed = siteCopy(SITE);
    fs.writeFileSync(path.join(mixed, 'pudwig100m.wasm'), OTHER_BUILD);
    const other = await serve(mixed);
    try {
      const page = await open(site.browser, `${other.url}/pudwig100m.html`);
      // The line says "Loading …", then counts the download, before the module fails to link.
      await waitForStatus(page, /do not fit|could not|stopped/, 5000);
      assert.strictEqual(await statusLine(page), MIXED);
      await page.close();
    } finally {
      await other.close();
      fs.rmSync(mixed, { recursive: true, force: true });
    }
  });

  // The connection drops while one file is on its way.
  const drops = [
    { what: 'the connection drops during the models\' download', page: 'pudwig1line.html',
      file: '/pudwig1line.data', error: 'internetdisconnected', says: 'NetworkError for: pudwig1line.data' },
    { what: 'the game\'s script does not arrive', page: 'pudwig100m.html',
      file: '/pudwig100m.js', error: 'connectionreset', says: 'pudwig100m.js did not arrive' },
  ];
  for (const { what, page: name, file, error, says } of drops) {
    test(`when ${what} the page says so within seconds`, async () => {
      const page = await site.browser.newPage();
      await page.setBypassServiceWorker(true); // a worker kept from an earlier page would answer instead
      await page.setRequestInterception(true);
      page.on('request', (request) => {
        if (request.url().endsWith(file)) request.abort(error);
        else request.continue();
      });
      await page.goto(`${site.server.url}/${name}`, { waitUntil: 'load' });
      await waitForStatus(page, /could not/, 5000);
      assert.strictEqual(await statusLine(page),
        `The game could not load its files (${says}). Check the connection, then reload the page.`);
      await page.close();
    });
  }
});

describe('the game loads without the page\'s other scripts', () => {
  test('a script of the page other than the game\'s throwing while the game loads does not stop it', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { preload: [() => {
      window.matchMedia = 'refused'; // touch.js's call of it throws, in touch.js
    }] });
    await waitStarted(page);
    assert.match(page.pudwigErrors.join(), /matchMedia is not a function/, 'touch.js did not throw: this test proves nothing');
    await sleep(500);
    assert.strictEqual(await statusLine(page), '');
    const shown = await canvasShot(page);
    await page.keyboard.press('Enter');
    await afterTicks(page, 20);
    assert.ok(compare(shown, await canvasShot(page)).maxDiff > 0, 'ENTER changed nothing: the game does not run');
    await page.close();
  });
});

describe('the game stops with an error', () => {
  // Each is done from inside a callback of the game's runtime, as the
  // compiled game's exit(), abort() or a trap would be.
  const cases = [
    { what: 'exit with a status other than 0 after an error line',
      stop: () => { err('pudwig100m: the frame could not be drawn'); exit(3); },
      says: 'The game stopped with an error (status 3): pudwig100m: the frame could not be drawn. Reload the page to try again.' },
    { what: 'exit with a status other than 0 and nothing said',
      stop: () => exit(2),
      says: 'The game stopped with an error (status 2). Reload the page to try again.' },
    { what: 'abort with a reason ending in a full stop',
      stop: () => abort('the heap is spent.'),
      says: 'The game stopped with an error: the heap is spent. Reload the page to try again.' },
    { what: 'abort without a reason, as the game\'s own abort()',
      stop: () => _abort(),
      says: 'The game stopped with an error: it aborted. Reload the page to try again.' },
    { what: 'a trap in the compiled code',
      stop: () => { throw new WebAssembly.RuntimeError('memory access out of bounds'); },
      says: 'The game stopped with an error: memory access out of bounds. Reload the page to try again.' },
  ];
  for (const { what, stop, says } of cases) {
    test(`${what}: the page says that it stopped with an error, and why`, async () => {
      const page = await open(site.browser, `${site.server.url}/pudwig100m.html`);
      await waitStarted(page);
      await sleep(300);
      await page.evaluate(`setTimeout(() => callUserCallback(${stop.toString()}), 0)`);
      await waitForStatus(page, /stopped/, 3000);
      assert.strictEqual(await statusLine(page), says);
      await assertStopped(page);
      assert.strictEqual(await statusLine(page), says, 'a later message replaced it');
      await page.close();
    });
  }
});

describe('no WebGL', () => {
  test('with WebGL off the page keeps its WebGL message and starts nothing', async () => {
    const plain = await launch(['--disable-webgl']);
    try {
      const page = await open(plain, `${site.server.url}/pudwig100m.html`);
      await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun === true, { timeout: 20000 });
      await sleep(500);
      assert.strictEqual(await statusLine(page), NO_WEBGL);
      const state = await page.evaluate(() => ({ context: Boolean(Module.ctx),
        console: document.getElementById('console').textContent }));
      assert.deepStrictEqual(state, { context: false, console: '' }, 'the game was started');
      await page.keyboard.press('Enter');
      await sleep(300);
      assert.strictEqual(await statusLine(page), NO_WEBGL);
      assert.deepStrictEqual(page.pudwigErrors, []);
    } finally {
      await plain.close();
    }
  });

  test('when the game\'s own canvas is refused WebGL the page says so, not that the game ended', async () => {
    const page = await site.browser.newPage();
    await page.evaluateOnNewDocument(() => {
      const getContext = HTMLCanvasElement.prototype.getContext;
      HTMLCanvasElement.prototype.getContext = function (...args) {
        return this.id === 'canvas' ? null : getContext.apply(this, args);
      };
    });
    await page.goto(`${site.server.url}/pudwig100m.html`, { waitUntil: 'load' });
    await waitStarted(page);
    await waitForStatus(page, /WebGL/, 3000);
    assert.strictEqual(await statusLine(page), NO_WEBGL);
    await page.close();
  });
});
