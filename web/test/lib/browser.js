// browser.js -- the pages served on 127.0.0.1 and opened in Debian's headless chromium or its firefox-esr
'use strict';

const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const puppeteer = require('puppeteer-core');
const { fromPng } = require('./image');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
  '.webmanifest': 'application/manifest+json',
};

// A static server of one folder on 127.0.0.1, on a port the system picks.
// Resolves to { url, port, close(), serveFrom(folder) }: close() also ends the
// connections the browser keeps open, and serveFrom() serves another folder
// at the same address. headers are sent with every file (say, to let pages
// of other origins read them, as many hosts do).
function serve(root, headers = {}) {
  let base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const wanted = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    const file = path.resolve(base, '.' + (wanted.endsWith('/') ? wanted + 'index.html' : wanted));
    if (!file.startsWith(base + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Type': TYPES[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({
        url: `http://127.0.0.1:${server.address().port}`,
        port: server.address().port,
        close: () => new Promise((done) => {
          server.close(done);
          server.closeAllConnections();
        }),
        serveFrom: (folder) => { base = path.resolve(folder); },
      });
    });
  });
}

// Folders made in the system's temporary folder (browser profiles, site
// copies) and the browsers started: when the tests' process ends, however it
// ends, the browsers still running are ended and the folders removed, if the
// tests have not done so before. Stopped from outside, the process still ends
// through its exit handlers.
const made = [];
const running = new Set();
process.on('exit', () => {
  for (const child of running) endGroup(child.pid);
  for (const folder of made) {
    try {
      removeFolder(folder);
    } catch (error) {
      console.error(`browser.js: ${folder} left behind: ${error.message}`);
    }
  }
});
for (const signal of ['SIGINT', 'SIGTERM', 'SIGHUP']) process.once(signal, () => process.exit(130));

// Whether a process of group pgid still runs (a zombie does nothing more).
function groupRuns(pgid) {
  for (const entry of fs.readdirSync('/proc')) {
    if (!/^\d+$/.test(entry)) continue;
    let stat;
    try {
      stat = fs.readFileSync(`/proc/${entry}/stat`, 'utf8');
    } catch {
      continue; // ended meanwhile
    }
    // "pid (name) state ppid pgrp ...", the name itself free to hold spaces and parentheses
    const [state, , pgrp] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
    if (Number(pgrp) === pgid && state !== 'Z') return true;
  }
  return false;
}

// Ends a browser's whole process group (puppeteer starts a browser as the
// leader of a group of its own), and waits, up to five seconds, until none of
// it runs: a browser's other processes outlive it for a moment, and until they
// end they may still write into its profile, even make it anew once removed.
// Synchronous, for the process's exit handler.
function endGroup(pgid) {
  try {
    process.kill(-pgid, 'SIGKILL');
  } catch {
    return; // the group has ended
  }
  const pause = new Int32Array(new SharedArrayBuffer(4));
  for (const until = Date.now() + 5000; groupRuns(pgid) && Date.now() < until;) Atomics.wait(pause, 0, 0, 10);
}

// Removes a folder made here, trying again while what a process was writing
// into it as it ended still comes in.
function removeFolder(folder) {
  fs.rmSync(folder, { recursive: true, force: true, maxRetries: 5, retryDelay: 20 });
}

function temporary(prefix) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), prefix));
  made.push(folder);
  return folder;
}

// A browser whose close() also removes its profile.
function ownedBrowser(browser, profile) {
  const child = browser.process();
  if (child) running.add(child);
  const close = browser.close.bind(browser);
  browser.close = async () => {
    await close();
    if (child) {
      endGroup(child.pid);
      running.delete(child);
    }
    removeFolder(profile);
  };
  return browser;
}

// Headless chromium with WebGL on SwiftShader (there is no GPU), a fresh
// profile, and nothing that reaches out to the network by itself; extra
// command-line switches after those.
async function launch(extra = []) {
  const profile = temporary('pudwig-chromium-');
  const browser = await puppeteer.launch({
    executablePath: process.env.PUDWIG_CHROMIUM || '/usr/bin/chromium',
    headless: true,
    userDataDir: profile,
    // Its own temporary files (shared memory, without /dev/shm) in the
    // profile, which goes when the browser is closed.
    env: { ...process.env, TMPDIR: profile },
    args: [
      '--no-sandbox',
      '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader',
      '--disable-background-networking',
      '--disable-component-update',
      '--disable-sync',
      '--disable-quic',
      '--no-first-run',
      '--no-default-browser-check',
      '--force-color-profile=srgb',
      ...extra,
    ],
  });
  return ownedBrowser(browser, profile);
}

// The site served and one headless chromium for the tests of the file (or
// suite) that calls this: both started before its tests and closed after
// them, however they went. { server, browser } are filled in by then.
function chromiumOn(site, extra = []) {
  const { before, after } = require('node:test');
  const on = { server: null, browser: null };
  before(async () => {
    on.server = await serve(site);
    on.browser = await launch(extra);
  });
  after(async () => {
    if (on.browser) await on.browser.close();
    if (on.server) await on.server.close();
  });
  return on;
}

// Debian's firefox-esr, driven over WebDriver BiDi: a window on the X server
// whose environment is env (WebGL through Mesa there), a fresh profile,
// nothing fetched.
async function launchFirefox(env) {
  const profile = temporary('pudwig-firefox-');
  const browser = await puppeteer.launch({
    browser: 'firefox',
    executablePath: process.env.PUDWIG_FIREFOX || '/usr/bin/firefox-esr',
    headless: false,
    userDataDir: profile,
    env,
    extraPrefsFirefox: {
      'webgl.force-enabled': true,
      'browser.shell.checkDefaultBrowser': false,
      'app.update.disabledForTesting': true,
      'network.captive-portal-service.enabled': false,
      'network.connectivity-service.enabled': false,
    },
  });
  return ownedBrowser(browser, profile);
}

// The page's ticks: every timer callback the page runs from 10 ms on is one of
// the game's ticks. Installed before the page's own scripts, so that a test
// can wait for so many ticks of the game, however slowly the machine runs them.
function countTicks() {
  const setTimer = window.setTimeout;
  const waiting = [];
  window.pudwigTicks = 0;
  window.pudwigAfterTicks = (n) => new Promise((done) => waiting.push({ at: window.pudwigTicks + n, done }));
  window.setTimeout = function (callback, delay, ...rest) {
    if (typeof callback !== 'function' || !(delay >= 10)) return setTimer.call(window, callback, delay, ...rest);
    return setTimer.call(window, function (...args) {
      try {
        return callback.apply(this, args);
      } finally {
        window.pudwigTicks++;
        for (let i = waiting.length - 1; i >= 0; i--) {
          if (waiting[i].at <= window.pudwigTicks) waiting.splice(i, 1)[0].done();
        }
      }
    }, delay, ...rest);
  };
}

const DESKTOP = { width: 800, height: 1000, deviceScaleFactor: 1 };

// Sets a page's viewport. Puppeteer sends a screen orientation override with
// the size, which Firefox ESR 140 does not know: there the size and scale,
// sent beside it, are waited for as the page reports them.
async function setViewport(page, viewport) {
  try {
    await page.setViewport(viewport);
  } catch (error) {
    if (!/emulation\.setScreenOrientationOverride\): unknown command/.test(error.message)) throw error;
    await page.waitForFunction(({ width, height, deviceScaleFactor }) =>
      window.innerWidth === width && window.innerHeight === height && window.devicePixelRatio === deviceScaleFactor,
    { timeout: 10000, polling: 50 }, viewport);
  }
}

// Opens a page, at 1:1 pixels in a desktop-sized window unless another
// viewport is given (a phone's with hasTouch: touch is on before the page
// loads); scripts in preload run before the page's own. Errors thrown in the
// page are collected in page.pudwigErrors.
async function open(browser, url, { viewport = DESKTOP, preload = [] } = {}) {
  const page = await browser.newPage();
  page.pudwigErrors = [];
  page.on('pageerror', (error) => page.pudwigErrors.push(error.message));
  await setViewport(page, viewport);
  for (const script of [countTicks, ...preload]) await page.evaluateOnNewDocument(script);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Waits until the game has run n more ticks.
async function afterTicks(page, n) {
  await page.evaluate((count) => window.pudwigAfterTicks(count), n);
}

// Waits until the game's runtime has started (its first frame is asked for).
async function waitStarted(page, limit = 30000) {
  await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun === true,
    { timeout: limit, polling: 50 });
}

// The canvas at whatever size the page shows it: a screenshot of its box.
async function canvasView(page) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left + c.clientLeft, y: r.top + c.clientTop, width: c.clientWidth, height: c.clientHeight };
  });
  return fromPng(await page.screenshot({ clip: box, type: 'png' }));
}

// The canvas as shown: a screenshot of its 640 x 480 pixels.
async function canvasShot(page) {
  const box = await page.$eval('#canvas', (c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left + c.clientLeft, y: r.top + c.clientTop, width: c.width, height: c.height };
  });
  return fromPng(await page.screenshot({ clip: box, type: 'png' }));
}

// Waits for the page to present at least two more frames.
async function nextFrames(page) {
  await page.evaluate(() => new Promise((done) =>
    requestAnimationFrame(() => requestAnimationFrame(() => done()))));
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A copy of the site as a static host holds it (the files at the top of the
// folder), in a new temporary folder, leaving out the files named in skip.
// The copies go when the tests' process ends, however the tests went, if the
// tests have not removed them before.
function siteCopy(site, skip = []) {
  const copy = temporary('pudwig-site-');
  for (const entry of fs.readdirSync(site, { withFileTypes: true })) {
    if (entry.isFile() && !skip.includes(entry.name)) {
      fs.copyFileSync(path.join(site, entry.name), path.join(copy, entry.name));
    }
  }
  return copy;
}

module.exports = { serve, launch, chromiumOn, launchFirefox, open, countTicks, afterTicks, waitStarted, canvasShot, canvasView, nextFrames, sleep, siteCopy };
