// webapp.test.js -- the site as an installable web app that plays offline, in headless chromium
//
// Needs web/build.sh (the site in build-web/). Each test serves its own copy
// of the site on its own port, so that each has an origin, a service worker
// and caches of its own.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PNG } = require('pngjs');
const { serve, launch, open, waitStarted, canvasShot, sleep, siteCopy } = require('./lib/browser');
const { fromPng } = require('./lib/image');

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
// The canvas is the page's own, or the one of a frame in it that shoot() takes.
async function waitForFrame(page, what, wanted, limit = 15000, shoot = () => canvasShot(page)) {
  const end = Date.now() + limit;
  let seen;
  for (;;) {
    seen = lettering(await shoot());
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

// The game's title, then ENTER: on the page itself, or in a frame of it.
async function play(page, game, frame = page) {
  const title = game.page === 'pudwig100m.html' ? 'PUDWIG 100M' : 'PUDWIG 1LINE';
  // A game whose page is behind another tab waits, as it should: the one
  // played is brought to the front.
  await page.bringToFront();
  assert.strictEqual(await frame.title(), title, `${game.page} did not arrive`);
  await waitStarted(frame);
  const canvas = await frame.$('#canvas');
  const shoot = frame === page ? () => canvasShot(page) : async () => fromPng(await canvas.screenshot({ type: 'png' }));
  await waitForFrame(page, `${game.page}'s title`, game.title, 15000, shoot);
  await canvas.focus();
  await page.keyboard.press('Enter');
  await waitForFrame(page, `${game.next} after ENTER on ${game.page}`, game.afterEnter, 15000, shoot);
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
      // Under the game, never over the game being played.
      const overlap = await page.evaluate(() => {
        const [notice, canvas] = ['#update', '#canvas'].map((s) => document.querySelector(s).getBoundingClientRect());
        return Math.max(0, Math.min(notice.bottom, canvas.bottom) - Math.max(notice.top, canvas.top)) *
          Math.max(0, Math.min(notice.right, canvas.right) - Math.max(notice.left, canvas.left));
      });
      assert.strictEqual(overlap, 0, 'the notice covers the game');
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

// The version line of a copy's worker set to 9.9.9.
function markVersion(copy) {
  const worker = path.join(copy, 'sw.js');
  fs.writeFileSync(worker, fs.readFileSync(worker, 'utf8').replace(/^const VERSION = '[0-9.]+';$/m, "const VERSION = '9.9.9';"));
}

// Two copies of the site in one folder, below prefixes (say stable/ and
// beta/), the second as version 9.9.9; removed after the tests.
function twoCopies(names) {
  const root = fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-sites-'));
  copies.push(root);
  names.forEach((name, i) => {
    const copy = siteCopy(SITE);
    fs.cpSync(copy, path.join(root, name), { recursive: true });
    fs.rmSync(copy, { recursive: true, force: true });
    if (i > 0) markVersion(path.join(root, name));
  });
  return root;
}

describe('shared and embedded', () => {
  test('two copies of the site on one origin keep their own offline files; each worker deletes only its own', async () => {
    const root = twoCopies(['stable', 'beta']);
    const server = await serve(root);
    const stable = await open(browser, `${server.url}/stable/pudwig100m.html`);
    const beta = await open(browser, `${server.url}/beta/pudwig100m.html`);
    try {
      for (const page of [stable, beta]) {
        await waitInPage(page, () => navigator.serviceWorker.controller !== null, `no service worker took ${page.url()}`);
      }
      const names = await cacheNames(stable);
      assert.strictEqual(names.length, 2, `the origin keeps ${JSON.stringify(names)}`);
      assert.ok(names.some((n) => /^pudwig-9\.9\.9-/.test(n)) && names.some((n) => !/^pudwig-9\.9\.9-/.test(n)),
        `the origin keeps ${JSON.stringify(names)}`);

      await server.close();
      await stable.setOfflineMode(true);
      await stable.reload({ waitUntil: 'load' });
      await play(stable, GAMES[0]);
      assert.deepStrictEqual(stable.pudwigErrors, [], 'the stable copy threw offline');
    } finally {
      await stable.close();
      await beta.close();
      await server.close();
    }
  });

  test('inside <iframe sandbox="allow-scripts">, as portals embed games, both pages play, and say nothing of offline play', async () => {
    const copy = siteCopy(SITE);
    copies.push(copy);
    const server = await serve(copy, { 'Access-Control-Allow-Origin': '*' }); // a frame without allow-same-origin is another origin
    try {
      for (const game of GAMES) {
        fs.writeFileSync(path.join(copy, 'portal.html'), '<!doctype html>\n<title>A portal</title>\n' +
          `<iframe sandbox="allow-scripts" src="${game.page}" width="720" height="960"></iframe>\n`);
        const page = await open(browser, `${server.url}/portal.html`);
        const frame = await (await page.$('iframe')).contentFrame();
        await play(page, game, frame);
        assert.strictEqual(await frame.$eval('#status', (s) => s.textContent), '', `${game.page}'s status line`);
        assert.strictEqual(await frame.$('#update'), null, `${game.page} spoke of offline play`);
        await page.close();
      }
    } finally {
      await server.close();
    }
  });

  // Where service workers are missing or refused, the game plays as without them.
  const refusals = [
    { what: 'reading navigator.serviceWorker throws a SecurityError', preload: () => {
      Object.defineProperty(Navigator.prototype, 'serviceWorker', { configurable: true,
        get() { throw new DOMException('Service workers are refused here.', 'SecurityError'); } });
    } },
    { what: 'navigator.serviceWorker is undefined', preload: () => {
      Object.defineProperty(Navigator.prototype, 'serviceWorker', { configurable: true, get() { return undefined; } });
    } },
    { what: 'there is no navigator.serviceWorker', preload: () => { delete Navigator.prototype.serviceWorker; } },
    { what: 'register() rejects', preload: () => {
      ServiceWorkerContainer.prototype.register = () => Promise.reject(new DOMException('Refused.', 'SecurityError'));
    } },
  ];
  for (const { what, preload } of refusals) {
    test(`where ${what}, the sprint plays and its page says nothing of it`, async () => {
      const { server } = await served();
      const page = await open(browser, `${server.url}/pudwig100m.html`, { preload: [preload] });
      try {
        await play(page, GAMES[0]);
        assert.strictEqual(await page.$eval('#status', (s) => s.textContent), '');
        assert.strictEqual(await page.$('#update'), null);
        assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
      } finally {
        await page.close();
        await server.close();
      }
    });
  }

  test('the new-version notice is styled on every screen, upright phones too', async () => {
    const { server } = await served();
    const screens = [
      { name: 'phone-upright', viewport: { width: 390, height: 844, deviceScaleFactor: 1, hasTouch: true, isMobile: true } },
      { name: 'phone-on-its-side', viewport: { width: 844, height: 390, deviceScaleFactor: 1, hasTouch: true, isMobile: true } },
      { name: 'desktop', viewport: { width: 800, height: 1000, deviceScaleFactor: 1 } },
    ];
    fs.mkdirSync(path.join(SITE, 'phone'), { recursive: true });
    try {
      for (const { name, viewport } of screens) {
        const page = await open(browser, `${server.url}/pudwig100m.html`, { viewport });
        await waitStarted(page);
        // Where and as pudwig-offline.js puts it.
        const style = await page.evaluate(() => {
          const notice = document.createElement('p');
          notice.id = 'update';
          notice.setAttribute('role', 'status');
          notice.textContent = 'A new version of the games (9.9.9) has been installed. Reload the page to play it.';
          const below = document.querySelector('.below');
          below.insertBefore(notice, below.firstChild);
          notice.scrollIntoView();
          const s = getComputedStyle(notice);
          return { padding: s.paddingLeft, background: s.backgroundColor, frame: s.boxShadow };
        });
        await page.screenshot({ path: path.join(SITE, 'phone', `update-notice-${name}.png`) });
        assert.deepStrictEqual(style, { padding: '12px', background: 'rgb(255, 255, 255)', frame: 'rgb(74, 110, 224) 0px 0px 0px 2px' },
          `the notice on the ${name} screen`);
        await page.close();
      }
    } finally {
      await server.close();
    }
  });
});

// Runs in the game's page before its scripts: the game's .wasm is asked for
// only once the test calls window.releaseWasm(), and window.wasmBytes is then
// the size of what it was given.
function holdWasm() {
  const realFetch = window.fetch;
  let release;
  const released = new Promise((done) => { release = done; });
  window.releaseWasm = release;
  window.fetch = function (input, init) {
    if (!String((input && input.url) || input).endsWith('.wasm')) return realFetch.call(window, input, init);
    return released.then(() => realFetch.call(window, input, init)).then((response) => {
      response.clone().arrayBuffer().then((bytes) => { window.wasmBytes = bytes.byteLength; });
      return response;
    });
  };
}

// A custom section added to a module: another build of the same program, told apart by its size.
function markWasm(file) {
  const name = Buffer.from('pudwig-build');
  const payload = Buffer.from('next');
  fs.appendFileSync(file, Buffer.concat([Buffer.from([0, 1 + name.length + payload.length, name.length]), name, payload]));
}

describe('two builds', () => {
  test('a page still loading when a new version takes over keeps the files of the build it started with', async () => {
    const { copy, server } = await served();
    const oldSize = fs.statSync(path.join(copy, 'pudwig100m.wasm')).size;
    const index = await open(browser, `${server.url}/index.html`);
    let game;
    try {
      await waitInPage(index, () => navigator.serviceWorker.controller !== null, 'no service worker took the index page');
      game = await open(browser, `${server.url}/pudwig100m.html`, { preload: [holdWasm] });
      assert.ok(await controlled(game), 'the game\'s page is not served by the service worker');

      // A new version goes up while the game's page waits for its .wasm; the
      // index page finds it, and the new worker takes over.
      const next = siteCopy(copy);
      copies.push(next);
      markVersion(next);
      markWasm(path.join(next, 'pudwig100m.wasm'));
      server.serveFrom(next);
      await index.evaluate(async () => (await navigator.serviceWorker.getRegistration()).update());
      await waitInPage(index, async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        return !registration.installing && !registration.waiting && registration.active.state === 'activated' &&
          (await caches.keys()).some((name) => name.startsWith('pudwig-9.9.9-'));
      }, 'the new version did not take over');

      await game.evaluate(() => window.releaseWasm());
      await play(game, GAMES[0]);
      assert.strictEqual(await game.evaluate(() => window.wasmBytes), oldSize,
        'the loading page got its .wasm from the new build');
      assert.deepStrictEqual(game.pudwigErrors, [], 'the game\'s page threw');
      // Once it has loaded, the older build's files are no longer kept.
      await waitInPage(game, async () => (await caches.keys()).every((name) => name.startsWith('pudwig-9.9.9-')),
        'the older build\'s cache is kept after every page has loaded');

      await game.reload({ waitUntil: 'load' });
      await game.evaluate(() => window.releaseWasm());
      await play(game, GAMES[0]);
      assert.strictEqual(await game.evaluate(() => window.wasmBytes), oldSize + 19, 'the reload did not bring the new build');
    } finally {
      await index.close();
      if (game) await game.close();
      await server.close();
    }
  });
});
