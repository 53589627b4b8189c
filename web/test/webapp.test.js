// webapp.test.js -- the site as an installable web app that plays offline, in headless chromium
//
// Needs web/build.sh (the site in build-web/). Each test serves its own copy
// of the site on its own port, so that each has an origin, a service worker
// and caches of its own.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { PNG } = require('pngjs');
const { serve, launch, open, waitStarted, canvasShot, sleep, siteCopy } = require('./lib/browser');

const SITE = path.join(__dirname, '../../build-web');
const PAGES = ['index.html', 'pudwig100m.html', 'pudwig1line.html'];
const OTHER_HOST = 'pudwig.test'; // resolved to 127.0.0.1, but not this machine's name: plain HTTP there is not secure

let browser;
const copies = [];

before(async () => {
  browser = await launch([`--host-resolver-rules=MAP ${OTHER_HOST} 127.0.0.1`]);
});

after(async () => {
  if (browser) await browser.close();
  for (const copy of copies) fs.rmSync(copy, { recursive: true, force: true });
});

// A copy of the site, served; removed after the tests.
async function served(skip = []) {
  const copy = siteCopy(SITE, skip);
  copies.push(copy);
  return { copy, server: await serve(copy) };
}

// Pixels of the canvas's top third in the lettering's blue, and in the green
// of the puzzle's "1LINE" and of the count-down's digits.
function lettering(picture) {
  let blue = 0;
  let green = 0;
  for (let y = 0; y < 160; y++) {
    for (let x = 0; x < picture.width; x++) {
      const [r, g, b] = picture.data.subarray(4 * (y * picture.width + x));
      if (b > 200 && b - r > 60 && b - g > 60) blue++;
      if (g > 200 && g - r > 60 && g - b > 60) green++;
    }
  }
  return { blue, green };
}

// Waits until the canvas shows what `wanted` accepts; fails with what it showed.
async function waitForFrame(page, what, wanted, limit = 15000) {
  const end = Date.now() + limit;
  let seen;
  for (;;) {
    seen = lettering(await canvasShot(page));
    if (wanted(seen)) return;
    if (Date.now() > end) assert.fail(`${what} was not drawn: ${JSON.stringify(seen)} lettering pixels`);
    await sleep(200);
  }
}

// Each game's title, and what ENTER leads to: the sprint's count-down, the
// puzzle's stage selection.
const GAMES = [
  { page: 'pudwig100m.html', title: ({ blue, green }) => blue > 5000 && green === 0,
    next: 'the count-down', afterEnter: ({ blue, green }) => blue === 0 && green > 1000 },
  { page: 'pudwig1line.html', title: ({ blue, green }) => blue > 5000 && green > 1000,
    next: 'the stage selection', afterEnter: ({ blue, green }) => blue > 5000 && green === 0 },
];

async function play(page, game) {
  const title = game.page === 'pudwig100m.html' ? 'PUDWIG 100M' : 'PUDWIG 1LINE';
  assert.strictEqual(await page.title(), title, `${game.page} did not arrive`);
  await waitStarted(page);
  await waitForFrame(page, `${game.page}'s title`, game.title);
  await page.keyboard.press('Enter');
  await waitForFrame(page, `${game.next} after ENTER on ${game.page}`, game.afterEnter);
}

// Waits for a condition in the page; a failure says what did not happen.
async function waitInPage(page, condition, what, limit = 20000) {
  await page.waitForFunction(condition, { timeout: limit, polling: 100 })
    .catch(() => assert.fail(`${what} within ${limit / 1000} s`));
}

const controlled = (page) => page.evaluate(() => navigator.serviceWorker.controller !== null);
const cacheNames = (page) => page.evaluate(() => caches.keys());

// The PNG's width, height and colour type.
function pngHeader(file) {
  const png = PNG.sync.read(fs.readFileSync(file));
  return { png, width: png.width, height: png.height, opaque: !png.alpha };
}

describe('installable', () => {
  test('every page of the site links the manifest, its theme colour and a home-screen icon', () => {
    for (const name of PAGES) {
      const html = fs.readFileSync(path.join(SITE, name), 'utf8');
      for (const wanted of [/<link rel="manifest" href="pudwig\.webmanifest">/,
        /<meta name="theme-color" content="#[0-9a-f]{6}">/, /<link rel="apple-touch-icon" href="[^"]+\.png">/,
        /<script src="pudwig-offline\.js" defer><\/script>/]) {
        assert.match(html, wanted, `${name} lacks ${wanted}`);
      }
    }
  });

  test('the manifest names the site and its icons: 192 and 512 px, plain and maskable, as declared', () => {
    const manifest = JSON.parse(fs.readFileSync(path.join(SITE, 'pudwig.webmanifest'), 'utf8'));
    assert.strictEqual(manifest.short_name, 'PUDWIG');
    assert.match(manifest.name, /PUDWIG/);
    assert.ok(manifest.description, 'the manifest has no description');
    assert.deepStrictEqual([manifest.start_url, manifest.scope, manifest.display, manifest.orientation],
      ['index.html', './', 'standalone', 'any']);
    const background = manifest.background_color;
    assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
    assert.match(background, /^#[0-9a-f]{6}$/);
    const declared = manifest.icons.map((icon) => `${icon.sizes} ${icon.purpose}`).sort();
    assert.deepStrictEqual(declared, ['192x192 any', '192x192 maskable', '512x512 any', '512x512 maskable']);
    for (const icon of manifest.icons) {
      const size = Number(icon.sizes.split('x')[0]);
      const { png, width, height, opaque } = pngHeader(path.join(SITE, icon.src));
      assert.deepStrictEqual([width, height], [size, size], `${icon.src} is not ${icon.sizes}`);
      if (icon.purpose === 'maskable') {
        // No transparency, and the outer tenth is the background: the picture
        // sits inside the circle any launcher's mask keeps.
        assert.ok(opaque, `${icon.src} has an alpha channel`);
        const ground = [1, 3, 5].map((i) => parseInt(background.slice(i, i + 2), 16));
        for (const [x, y] of [[0, 0], [size - 1, 0], [0, size - 1], [size - 1, size - 1], [size >> 1, size >> 4]]) {
          const at = 4 * (y * size + x);
          assert.deepStrictEqual([...png.data.subarray(at, at + 3)], ground,
            `${icon.src} is not the background colour at ${x}, ${y}`);
        }
      } else {
        // The round picture on a transparent ground: clear corners, an opaque middle.
        assert.strictEqual(png.data[3], 0, `${icon.src} has no transparent corner`);
        assert.strictEqual(png.data[4 * (size * (size >> 1) + (size >> 1)) + 3], 255, `${icon.src} is not opaque in the middle`);
      }
    }
  });

  test("chromium's installability check finds nothing missing on any page served from 127.0.0.1", async () => {
    const { server } = await served();
    try {
      for (const name of PAGES) {
        const page = await open(browser, `${server.url}/${name}`);
        const cdp = await page.createCDPSession();
        const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
        assert.deepStrictEqual(installabilityErrors, [], `${name} is not installable`);
        await page.close();
      }
    } finally {
      await server.close();
    }
  });
});

describe('offline', () => {
  test('after one visit a service worker controls the page; with the server stopped and the network off, both games load and play', async () => {
    const { server } = await served();
    const page = await open(browser, `${server.url}/pudwig100m.html`);
    await waitStarted(page);
    await waitInPage(page, () => navigator.serviceWorker.controller !== null, 'no service worker took the page');
    await page.reload({ waitUntil: 'load' });
    assert.ok(await controlled(page), 'a reload is not served by the service worker');
    const kept = await page.evaluate(async () => {
      const names = await caches.keys();
      return Promise.all(names.map(async (name) =>
        (await (await caches.open(name)).keys()).map((request) => request.url.replace(/.*\//, '')).sort()));
    });
    const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
    const files = fs.readdirSync(SITE).filter((name) => fs.statSync(path.join(SITE, name)).isFile() && name !== 'sw.js');
    assert.deepStrictEqual(kept, [files.sort()], 'the cache does not hold every file of the site');
    assert.match(worker, /^const VERSION = '[0-9.]+';$/m);

    await server.close();
    await page.setOfflineMode(true);
    try {
      await page.reload({ waitUntil: 'load' });
      await play(page, GAMES[0]);
      await page.goto(page.url().replace('pudwig100m.html', 'pudwig1line.html'), { waitUntil: 'load' });
      await play(page, GAMES[1]);
      assert.strictEqual(await page.$eval('#status', (s) => s.textContent), '');
      assert.deepStrictEqual(page.pudwigErrors, [], 'a page threw offline');
    } finally {
      await page.close();
    }
  });

  test('a new version replaces the kept files at the next visit, and the page says so', async () => {
    const { copy, server } = await served();
    const page = await open(browser, `${server.url}/pudwig100m.html`);
    await waitInPage(page, () => navigator.serviceWorker.controller !== null, 'no service worker took the page');
    const [oldCache] = await cacheNames(page);

    // The same site as version 9.9.9, its page marked.
    const next = siteCopy(copy);
    copies.push(next);
    const worker = path.join(next, 'sw.js');
    fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/^const VERSION = '[0-9.]+';$/m, "const VERSION = '9.9.9';"));
    const html = path.join(next, 'pudwig100m.html');
    fs.writeFileSync(html, fs.readFileSync(html, 'utf8').replace('<head>', '<head>\n<meta name="pudwig-copy" content="next">'));
    server.serveFrom(next);

    try {
      await page.reload({ waitUntil: 'load' });
      await waitStarted(page);
      await waitInPage(page, () => document.getElementById('update') !== null,
        'the page did not say that a new version was installed');
      assert.strictEqual(await page.$eval('#update', (p) => p.textContent),
        'A new version of the games (9.9.9) has been installed. Reload the page to play it.');
      fs.mkdirSync(path.join(SITE, 'compare'), { recursive: true });
      await page.screenshot({ path: path.join(SITE, 'compare', 'offline-new-version.png') });
      const names = await cacheNames(page);
      assert.strictEqual(names.length, 1, `older caches are left: ${names}`);
      assert.notStrictEqual(names[0], oldCache);
      assert.match(names[0], /^pudwig-9\.9\.9-/);

      await server.close();
      await page.setOfflineMode(true);
      await page.reload({ waitUntil: 'load' });
      assert.strictEqual(await page.$eval('meta[name="pudwig-copy"]', (m) => m.content).catch(() => 'none'), 'next',
        'the reload did not bring the new version from the cache');
      await play(page, GAMES[0]);
      assert.strictEqual(await page.$('#update'), null, 'the new version also says it is new');
      assert.deepStrictEqual(page.pudwigErrors, []);
    } finally {
      await page.close();
    }
  });

  test('served over plain HTTP from another host, where no service worker is offered, the pages play as before', async () => {
    const { server } = await served();
    try {
      for (const game of GAMES) {
        const page = await browser.newPage();
        const messages = [];
        page.on('pageerror', (error) => messages.push(error.message));
        page.on('console', (message) => { if (message.type() === 'error') messages.push(message.text()); });
        await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
        await page.goto(`http://${OTHER_HOST}:${server.port}/${game.page}`, { waitUntil: 'load' });
        assert.strictEqual(await page.evaluate(() => window.isSecureContext || 'serviceWorker' in navigator), false,
          'the other host is a secure context after all: this test proves nothing');
        await play(page, game);
        assert.strictEqual(await page.$eval('#status', (s) => s.textContent), '');
        assert.deepStrictEqual(messages, [], `${game.page} reported errors`);
        await page.close();
      }
    } finally {
      await server.close();
    }
  });
});
