#!/usr/bin/env node
// web.js -- the web pages' figures in headless chromium, each against the bare Emscripten GLUT page
//
//   node bench/web.js [--rounds N]      after web/build.sh --tests
//
// Every figure is a median over rounds with its spread [lowest-highest], and
// every round measures the game and the bare page (bench/floor.cpp built for
// the web: the games' window, a 10 ms timer, clear and swap) one after the other:
//  1. page load to the first drawn frame;
//  2. frame time in each game's heaviest phase (the staged pages: the sprint
//     at full speed mid-track, the puzzle mid-step on stage 11), against a
//     bare frame (clear only), each waited out with a one-pixel read;
//  3. the sprint's tick rate while z and x are mashed, against the bare page's;
//  4. the size of each page's files, compressed with gzip -9;
//  5. each game's first frame from the network and from the service worker's
//     cache, and the size of every file of both games and of the whole site
//     as the worker keeps it (offlineFirstFrames, bareFirstFrame, siteSizes,
//     offlineRows).
// Figures 1 to 4 bypass the service worker: their pages always come from the
// network, as on a first visit. The ticks are counted where Emscripten's GLUT
// arms its timers (setTimeout with 10 ms), the frames where it asks for them
// (requestAnimationFrame).
'use strict';

const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, sleep } = require('../web/test/lib/browser');

const ROOT = path.resolve(__dirname, '..');
const SITE = path.join(ROOT, 'build-web');
const ALTERNATION = Array.from({ length: 124 }, (_, i) => (i % 2 ? 'x' : 'z')); // 40 ms apart: five seconds

const argRounds = process.argv.indexOf('--rounds');
const ROUNDS = argRounds > 0 ? Number(process.argv[argRounds + 1]) : 5;

// Installed in the page before its scripts run: times of timer ticks and frames.
function recorder() {
  window.pudwigTicks = [];
  window.pudwigFrames = [];
  const setTimeoutBefore = window.setTimeout;
  window.setTimeout = function (callback, ms, ...rest) {
    if (ms !== 10) return setTimeoutBefore.call(window, callback, ms, ...rest);
    return setTimeoutBefore.call(window, (...args) => {
      window.pudwigTicks.push(performance.now());
      return callback(...args);
    }, ms, ...rest);
  };
  const requestBefore = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return requestBefore.call(window, (time) => {
      const result = callback(time);
      window.pudwigFrames.push(performance.now()); // drawn: the frame's callback has returned
      return result;
    });
  };
}

// A page with the recorder, in a browser or a browser context; served by the
// network unless viaWorker lets the site's service worker answer.
async function openRecorded(browser, url, viaWorker = false) {
  const page = await browser.newPage();
  await page.setBypassServiceWorker(!viaWorker);
  await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(recorder);
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.pudwigFrames.length > 0, { timeout: 30000, polling: 20 });
  return page;
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mid = sorted.length >> 1;
  return sorted.length % 2 ? sorted[mid] : (sorted[mid - 1] + sorted[mid]) / 2;
};
const spread = (values, digits) =>
  `${median(values).toFixed(digits)} [${Math.min(...values).toFixed(digits)}–${Math.max(...values).toFixed(digits)}]`;

// 1. Navigation start to the end of the first frame's callback, in ms.
async function firstFrame(browser, url) {
  const page = await openRecorded(browser, url);
  const ms = await page.evaluate(() => window.pudwigFrames[0]);
  await page.close();
  return ms;
}

// 2. Median ms of one staged frame, and of a bare clear, in alternating blocks of 20.
async function frameTimes(browser, url, stage) {
  const page = await openRecorded(browser, url);
  const result = await page.evaluate(async (index) => {
    const gl = Module.ctx;
    const pixel = new Uint8Array(4);
    const block = (draw) => {
      const start = performance.now();
      for (let i = 0; i < 20; i++) draw();
      gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
      return (performance.now() - start) / 20;
    };
    const bare = () => gl.clear(gl.COLOR_BUFFER_BIT | gl.DEPTH_BUFFER_BIT);
    for (let i = 0; i < 3; i++) { // warm-up: the shaders get compiled
      Module._stageDrawRepeated(index, 20);
      block(bare);
    }
    const game = [];
    const floor = [];
    for (let b = 0; b < 15; b++) {
      game.push(block(() => Module._stageDrawRepeated(index, 1)));
      floor.push(block(bare));
      await new Promise((done) => setTimeout(done, 0));
    }
    return { game, floor };
  }, stage);
  await page.close();
  return { game: median(result.game), floor: median(result.floor) };
}

// 3. Ticks per second, and frames per tick, while z and x are mashed.
async function tickRate(browser, url, race) {
  const page = await openRecorded(browser, url);
  if (race) {
    await page.keyboard.press('Enter');
    await sleep(4300); // the count-down
  } else {
    await sleep(500);
  }
  const start = await page.evaluate(() => performance.now());
  for (const key of ALTERNATION) {
    await page.keyboard.press(key);
    await sleep(40);
  }
  const figures = await page.evaluate((from) => {
    const ticks = window.pudwigTicks.filter((t) => t >= from);
    const frames = window.pudwigFrames.filter((t) => t >= from && t <= ticks[ticks.length - 1]);
    return { rate: (ticks.length - 1) / ((ticks[ticks.length - 1] - ticks[0]) / 1000),
      framesPerTick: frames.length / ticks.length };
  }, start);
  await page.close();
  return figures;
}

// 4. Bytes of the page's own files and the files all pages share, gzip -9.
function gzipSize(files) {
  return files.reduce((sum, file) => sum + zlib.gzipSync(fs.readFileSync(path.join(SITE, file)), { level: 9 }).length, 0);
}

// 5. A game's first frame (ms from navigation start), in a fresh browser
// context with no worker and nothing cached: the first visit from the
// network; then, once the worker has kept every file and taken the page, a
// second visit in a new tab, served from the worker's cache. The worker is
// stopped in between, as the browser stops it soon after a visit, so the
// second visit also starts it.
async function offlineFirstFrames(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const first = await openRecorded(context, url, true);
    const network = await first.evaluate(() => window.pudwigFrames[0]);
    await first.waitForFunction(() => navigator.serviceWorker.controller !== null, { timeout: 30000 });
    const cdp = await first.createCDPSession();
    await cdp.send('ServiceWorker.enable');
    await cdp.send('ServiceWorker.stopAllWorkers');
    await first.close();
    const second = await openRecorded(context, url, true);
    const figures = await second.evaluate(() => ({ frame: window.pudwigFrames[0],
      kept: navigator.serviceWorker.controller !== null }));
    if (!figures.kept) throw new Error(`${url} did not come from the service worker on the second visit`);
    await second.close();
    return { network, cache: figures.frame };
  } finally {
    await context.close();
  }
}

// The bare page's first frame in a fresh browser context, as offlineFirstFrames
// measures a game's first visit: the floor for both of its figures.
async function bareFirstFrame(browser, url) {
  const context = await browser.createBrowserContext();
  try {
    const page = await openRecorded(context, url);
    return await page.evaluate(() => window.pudwigFrames[0]);
  } finally {
    await context.close();
  }
}

// 6. Bytes, gzip -9, of every file of both games (their pages, scripts,
// WebAssembly and models, the shared page scripts and style, the worker), and
// of the whole site as the worker keeps it (adding the index page, its
// pictures, the manifest and the icons).
function siteSizes() {
  const worker = fs.readFileSync(path.join(SITE, 'sw.js'), 'utf8');
  const site = [...worker.matchAll(/^ {2}'([^']+)',$/gm)].map((match) => match[1]).concat('sw.js');
  const games = site.filter((file) => /^pudwig(100m|1line)\.(html|js|wasm|data)$/.test(file) ||
    /^(pudwig-page\.js|pudwig-offline\.js|pudwig\.css|sw\.js)$/.test(file));
  return { games: gzipSize(games), site: gzipSize(site), files: site.length };
}

// The rows of figures 5 and 6, in the table's columns; the first frames beside
// the bare page's, each game's median over the bare page's.
function offlineRows(offline, bare, sizes) {
  const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;
  const met = (ok) => (ok ? 'met' : '**missed**');
  const network = (game) => offline[game].map((f) => f.network);
  const cache = (game) => offline[game].map((f) => f.cache);
  const worst = (values) => Math.max(median(values.pudwig100m), median(values.pudwig1line));
  const fromNetwork = { pudwig100m: network('pudwig100m'), pudwig1line: network('pudwig1line') };
  const fromCache = { pudwig100m: cache('pudwig100m'), pudwig1line: cache('pudwig1line') };
  const ratios = (values) => `${(median(values.pudwig100m) / median(bare)).toFixed(2)}; ` +
    `${(median(values.pudwig1line) / median(bare)).toFixed(2)}`;
  return [
    `| first frame, first visit from the network (ms) | ${spread(fromNetwork.pudwig100m, 0)} | ${spread(fromNetwork.pudwig1line, 0)} | ${spread(bare, 0)} | ${ratios(fromNetwork)} | ≤ 1000: ${met(worst(fromNetwork) <= 1000)} |`,
    `| first frame from the service worker's cache (ms) | ${spread(fromCache.pudwig100m, 0)} | ${spread(fromCache.pudwig1line, 0)} | (the same) | ${ratios(fromCache)} | ≤ 500: ${met(worst(fromCache) <= 500)} |`,
    `| all files of both games, gzip -9 | | | | ${kib(sizes.games)}; the whole site, ${sizes.files} files with its icons: ${kib(sizes.site)} | ≤ 500 KiB: ${met(sizes.games <= 500 * 1024)} |`,
  ];
}

async function main() {
  const server = await serve(SITE);
  const browser = await launch();
  const url = (page) => `${server.url}/${page}`;
  const load = { floor: [], pudwig100m: [], pudwig1line: [] };
  const frames = { sprint: [], puzzle: [], floorSprint: [], floorPuzzle: [] };
  const ticks = { floor: [], sprint: [], ratio: [], floorFpt: [], sprintFpt: [] };
  const offline = { pudwig100m: [], pudwig1line: [] };
  const bareFirst = [];
  for (let round = 0; round < ROUNDS; round++) {
    load.floor.push(await firstFrame(browser, url('bench/bench_floor.html')));
    load.pudwig100m.push(await firstFrame(browser, url('pudwig100m.html')));
    load.pudwig1line.push(await firstFrame(browser, url('pudwig1line.html')));
    const sprint = await frameTimes(browser, url('test/stage_sprint.html'), 3);
    const puzzle = await frameTimes(browser, url('test/stage_puzzle.html'), 2);
    frames.sprint.push(sprint.game);
    frames.floorSprint.push(sprint.floor);
    frames.puzzle.push(puzzle.game);
    frames.floorPuzzle.push(puzzle.floor);
    const floor = await tickRate(browser, url('bench/bench_floor.html'), false);
    const race = await tickRate(browser, url('pudwig100m.html'), true);
    ticks.floor.push(floor.rate);
    ticks.sprint.push(race.rate);
    ticks.ratio.push(race.rate / floor.rate);
    ticks.floorFpt.push(floor.framesPerTick);
    ticks.sprintFpt.push(race.framesPerTick);
    bareFirst.push(await bareFirstFrame(browser, url('bench/bench_floor.html')));
    for (const game of ['pudwig100m', 'pudwig1line']) {
      offline[game].push(await offlineFirstFrames(browser, url(`${game}.html`)));
    }
    process.stderr.write(`web.js: round ${round + 1} of ${ROUNDS} done\n`);
  }
  await browser.close();
  await server.close();

  const shared = ['pudwig-page.js', 'pudwig-offline.js', 'pudwig.css'];
  const own = (game) => [`${game}.html`, `${game}.js`, `${game}.wasm`, `${game}.data`];
  const sizes = { pudwig100m: gzipSize([...own('pudwig100m'), ...shared]),
    pudwig1line: gzipSize([...own('pudwig1line'), ...shared]),
    all: gzipSize([...own('pudwig100m'), ...own('pudwig1line'), ...shared, 'index.html',
      'pudwig100m-title.png', 'pudwig1line-title.png']) };
  const kib = (bytes) => `${(bytes / 1024).toFixed(0)} KiB`;

  console.log(`| figure | sprint | puzzle | bare page | ratio | goal |`);
  console.log(`|---|---|---|---|---|---|`);
  console.log(`| page load to first frame (ms) | ${spread(load.pudwig100m, 0)} | ${spread(load.pudwig1line, 0)} | ${spread(load.floor, 0)} | ${(median(load.pudwig100m) / median(load.floor)).toFixed(2)}; ${(median(load.pudwig1line) / median(load.floor)).toFixed(2)} | |`);
  console.log(`| frame, heaviest phase (ms) | ${spread(frames.sprint, 2)} | ${spread(frames.puzzle, 2)} | clear ${spread([...frames.floorSprint, ...frames.floorPuzzle], 3)} | | |`);
  console.log(`| tick rate while mashing (Hz) | ${spread(ticks.sprint, 1)} | | ${spread(ticks.floor, 1)} | ${spread(ticks.ratio, 3)} | ≥ 0.95: ${median(ticks.ratio) >= 0.95 ? 'met' : '**missed**'} |`);
  console.log(`| frames per tick while mashing | ${spread(ticks.sprintFpt, 2)} | | ${spread(ticks.floorFpt, 2)} | | |`);
  console.log(`| page files, gzip -9 | ${kib(sizes.pudwig100m)} | ${kib(sizes.pudwig1line)} | | all pages: ${kib(sizes.all)} | ≤ 1 MB in all: ${sizes.all <= 1 << 20 ? 'met' : '**missed**'} |`);
  for (const row of offlineRows(offline, bareFirst, siteSizes())) console.log(row);
}

main().catch((error) => {
  console.error(`web.js: ${error.message}`);
  process.exit(1);
});
