#!/usr/bin/env node
// web.js -- the web pages' figures in headless chromium, each against the bare Emscripten GLUT page
//
//   node bench/web.js [--rounds N] [--site DIR] [--figures LIST]   after web/build.sh --tests
//
// DIR is the built site to measure (build-web/ when not given), for a build
// of another version beside this one. LIST picks figures by number, as
// 3,5 (all when not given).
//
// Every figure is a median over rounds with its spread [lowest-highest], and
// every round measures the game and the bare page (bench/floor.cpp built for
// the web: the games' window, a 10 ms timer, clear and swap) one after the other:
//  1. page load to the first drawn frame;
//  2. frame time in each game's heaviest phase (the staged pages: the sprint
//     at full speed mid-track, the puzzle mid-step on stage 11), against a
//     bare frame (clear only), each waited out with a one-pixel read;
//  3. the sprint's tick rate while z and x are mashed, against the bare
//     page's, without and with Chromium's CPU throttling at 4x (a phone-class
//     CPU), and the page's thread time per frame in both; then the sprint's
//     tick on a phone's screen, 390 x 844 CSS pixels, at a pixel ratio of 3
//     against the same screen at 1 (the drawing buffer follows the ratio
//     where the pages size it by the screen's density);
//  4. the size of each page's files, compressed with gzip -9;
//  5. each game's first frame from the network and from the service worker's
//     cache, and the size of every file of both games and of the whole site
//     as the worker keeps it (offlineFirstFrames, bareFirstFrame,
//     siteSizes, offlineRows).
// Figures 1 to 4 bypass the service worker: their pages always come from the
// network, as on a first visit.
// The ticks are counted where Emscripten's GLUT arms its timers (setTimeout
// with 10 ms), the frames where it asks for them (requestAnimationFrame), of
// those only the ones that drew (cleared the canvas).
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const zlib = require('zlib');
const { serve, launch, sleep } = require('../web/test/lib/browser');
const { drawnFrames } = require('./frames');
const { option, siteOption } = require('./options');

const SITE = siteOption();
const ALTERNATION = Array.from({ length: 124 }, (_, i) => (i % 2 ? 'x' : 'z')); // 40 ms apart: five seconds

const ROUNDS = Number(option('--rounds', 5));
const THROTTLE = 4; // Chromium's CPU throttling rate that stands for a phone's CPU
const FIGURES = option('--figures', '1,2,3,4,5').split(',').map(Number);
const PHONE = { width: 390, height: 844, isMobile: true, hasTouch: true };

// Installed in the page before its scripts run: times of timer ticks (the
// frames' times come from drawnFrames, bench/frames.js).
function recorder() {
  window.pudwigTicks = [];
  const setTimeoutBefore = window.setTimeout;
  window.setTimeout = function (callback, ms, ...rest) {
    if (ms !== 10) return setTimeoutBefore.call(window, callback, ms, ...rest);
    return setTimeoutBefore.call(window, (...args) => {
      window.pudwigTicks.push(performance.now());
      return callback(...args);
    }, ms, ...rest);
  };
}

// A page with the recorder, in a browser or a browser context; served by the
// network unless viaWorker lets the site's service worker answer.
async function openRecorded(browser, url, viaWorker = false) {
  const page = await browser.newPage();
  await page.setBypassServiceWorker(!viaWorker);
  await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
  await page.evaluateOnNewDocument(recorder);
  await page.evaluateOnNewDocument(drawnFrames);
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

// 3. The page's thread while mashing, optionally under CPU throttling: ticks
// per second, the milliseconds each drawn frame's callback (the display function:
// the game's frame, the layer and its WebGL calls) keeps the thread, and all
// the thread's task time (ticks, key events and frames; Chromium's own
// TaskDuration, counted in the thread's CPU time, so that other processes
// on the machine do not add to it) per frame drawn. The callback's time is
// the clock's, which a busy machine stretches. The throttling is set once the
// page has drawn, so it slows the play, not the download.
// Only the frames that drew count (bench/frames.js): a callback of another
// script that draws nothing is not a frame of the game's.
function frameClock() {
  window.pudwigFrameWork = [];
  const requestBefore = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return requestBefore.call(window, (time) => {
      const start = performance.now();
      const result = callback(time);
      if (window.pudwigDrawing()) window.pudwigFrameWork.push([start, performance.now() - start]);
      return result;
    });
  };
}

async function taskSeconds(session) {
  const { metrics } = await session.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'TaskDuration').value;
}

async function pageThread(browser, url, race, throttle, viewport = { width: 800, height: 1000, deviceScaleFactor: 1 }) {
  const page = await browser.newPage();
  await page.setBypassServiceWorker(true);
  await page.setViewport(viewport);
  await page.evaluateOnNewDocument(recorder);
  await page.evaluateOnNewDocument(drawnFrames);
  await page.evaluateOnNewDocument(frameClock);
  const session = await page.createCDPSession();
  await session.send('Performance.enable', { timeDomain: 'threadTicks' });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForFunction(() => window.pudwigFrames.length > 0, { timeout: 60000, polling: 20 });
  await session.send('Emulation.setCPUThrottlingRate', { rate: throttle });
  if (race) {
    await page.keyboard.press('Enter');
    await sleep(4300); // the count-down
  } else {
    await sleep(500);
  }
  const start = await page.evaluate(() => performance.now());
  const taskBefore = await taskSeconds(session);
  for (const key of ALTERNATION) {
    await page.keyboard.press(key);
    await sleep(40);
  }
  const taskAfter = await taskSeconds(session);
  const figures = await page.evaluate((from) => {
    const ticks = window.pudwigTicks.filter((t) => t >= from);
    const last = ticks[ticks.length - 1];
    const work = window.pudwigFrameWork.filter(([t]) => t >= from && t <= last).map(([, ms]) => ms);
    const frames = window.pudwigFrames.filter((t) => t >= from && t <= last).length;
    return { rate: (ticks.length - 1) / ((last - ticks[0]) / 1000), work, framesPerTick: frames / ticks.length,
      frames: window.pudwigFrames.filter((t) => t >= from).length };
  }, start);
  await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });
  await page.close();
  // performance.now() is coarse (0.1 ms) in a page that is not cross-origin
  // isolated, so the frame callback is given as a mean, not a median
  const frameMs = figures.work.reduce((sum, ms) => sum + ms, 0) / Math.max(1, figures.work.length);
  return { rate: figures.rate, framesPerTick: figures.framesPerTick, frameMs,
    taskMs: (1000 * (taskAfter - taskBefore)) / Math.max(1, figures.frames) };
}

// One round of figure 3: the bare page and the sprint, each unthrottled and throttled.
async function pageThreadRound(url, browser, into) {
  for (const [key, throttle] of [['free', 1], ['throttled', THROTTLE]]) {
    const floor = await pageThread(browser, url('bench/bench_floor.html'), false, throttle);
    const sprint = await pageThread(browser, url('pudwig100m.html'), true, throttle);
    const row = into[key] || (into[key] = { floor: [], sprint: [], ratio: [], floorFpt: [], sprintFpt: [],
      floorFrame: [], sprintFrame: [], floorTask: [], sprintTask: [] });
    row.floor.push(floor.rate);
    row.sprint.push(sprint.rate);
    row.ratio.push(sprint.rate / floor.rate);
    row.floorFpt.push(floor.framesPerTick);
    row.sprintFpt.push(sprint.framesPerTick);
    row.floorFrame.push(floor.frameMs);
    row.sprintFrame.push(sprint.frameMs);
    row.floorTask.push(floor.taskMs);
    row.sprintTask.push(sprint.taskMs);
  }
}

// One round of the phone's screen: the sprint at pixel ratio 1, then 3.
async function phoneRound(url, browser, into) {
  const one = await pageThread(browser, url('pudwig100m.html'), true, 1, { ...PHONE, deviceScaleFactor: 1 });
  const three = await pageThread(browser, url('pudwig100m.html'), true, 1, { ...PHONE, deviceScaleFactor: 3 });
  into.one.push(one.rate);
  into.three.push(three.rate);
  into.ratio.push(three.rate / one.rate);
}

// The machine's load, as uptime gives it: the figures above are only comparable as ratios.
function machineLoad() {
  return `load average ${os.loadavg().map((l) => l.toFixed(2)).join(', ')} (${os.cpus().length} processors)`;
}

// The rows of figure 3, Markdown like the table above them.
function pageThreadRows(figures) {
  const rows = [];
  const verdict = (ok) => (ok ? 'met' : '**missed**');
  for (const [key, label, ratioGoal, frameGoal, taskGoal] of [['free', '', 0.98, 0.3, 0.2],
    ['throttled', `, CPU throttled ${THROTTLE}×`, 0.95, 1.2, 0.8]]) {
    const f = figures[key];
    if (!f) continue;
    const over = f.sprintTask.map((ms, i) => ms - f.floorTask[i]);
    rows.push(`| tick rate while mashing${label} (Hz) | ${spread(f.sprint, 1)} | | ${spread(f.floor, 1)} | ${spread(f.ratio, 3)} | ≥ ${ratioGoal}: ${verdict(median(f.ratio) >= ratioGoal)} |`);
    rows.push(`| frames per tick while mashing${label} | ${spread(f.sprintFpt, 2)} | | ${spread(f.floorFpt, 2)} | | |`);
    rows.push(`| page thread per frame, frame callback${label} (ms) | ${spread(f.sprintFrame, 3)} | | ${spread(f.floorFrame, 3)} | | ≤ ${frameGoal}: ${verdict(median(f.sprintFrame) <= frameGoal)} |`);
    rows.push(`| page thread CPU per frame, all its tasks${label} (ms) | ${spread(f.sprintTask, 3)} | | ${spread(f.floorTask, 3)} | over the bare page: ${spread(over, 3)} | ≤ +${taskGoal}: ${verdict(median(over) <= taskGoal)} |`);
  }
  const phone = figures.phone;
  if (phone && phone.ratio.length) {
    rows.push(`| tick rate while mashing, 390 × 844 at pixel ratio 3 (Hz; at ratio 1) | ${spread(phone.three, 1)} (${spread(phone.one, 1)}) | | | ${spread(phone.ratio, 3)} | ≥ 0.97: ${verdict(median(phone.ratio) >= 0.97)} |`);
  }
  return rows;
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
    `| first frame from the service worker's cache (ms) | ${spread(fromCache.pudwig100m, 0)} | ${spread(fromCache.pudwig1line, 0)} | (the same) | ${ratios(fromCache)} | ≤ 450: ${met(worst(fromCache) <= 450)} |`,
    `| all files of both games, gzip -9 | | | | ${kib(sizes.games)}; the whole site, ${sizes.files} files with its icons: ${kib(sizes.site)} | ≤ 500 KiB: ${met(sizes.games <= 500 * 1024)} |`,
  ];
}

async function main() {
  const loadBefore = machineLoad();
  const server = await serve(SITE);
  const browser = await launch();
  const url = (page) => `${server.url}/${page}`;
  const load = { floor: [], pudwig100m: [], pudwig1line: [] };
  const frames = { sprint: [], puzzle: [], floorSprint: [], floorPuzzle: [] };
  const thread = { phone: { one: [], three: [], ratio: [] } };
  const offline = { pudwig100m: [], pudwig1line: [] };
  const bareFirst = [];
  for (let round = 0; round < ROUNDS; round++) {
    if (FIGURES.includes(1)) {
      load.floor.push(await firstFrame(browser, url('bench/bench_floor.html')));
      load.pudwig100m.push(await firstFrame(browser, url('pudwig100m.html')));
      load.pudwig1line.push(await firstFrame(browser, url('pudwig1line.html')));
    }
    if (FIGURES.includes(2)) {
      const sprint = await frameTimes(browser, url('test/stage_sprint.html'), 3);
      const puzzle = await frameTimes(browser, url('test/stage_puzzle.html'), 2);
      frames.sprint.push(sprint.game);
      frames.floorSprint.push(sprint.floor);
      frames.puzzle.push(puzzle.game);
      frames.floorPuzzle.push(puzzle.floor);
    }
    if (FIGURES.includes(3)) {
      await pageThreadRound(url, browser, thread);
      await phoneRound(url, browser, thread.phone);
    }
    if (FIGURES.includes(5)) {
      bareFirst.push(await bareFirstFrame(browser, url('bench/bench_floor.html')));
      for (const game of ['pudwig100m', 'pudwig1line']) {
        offline[game].push(await offlineFirstFrames(browser, url(`${game}.html`)));
      }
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

  console.log(`_${new Date().toISOString()}, ${ROUNDS} rounds; at the start ${loadBefore}, at the end ${machineLoad()}_\n`);
  console.log(`| figure | sprint | puzzle | bare page | ratio | goal |`);
  console.log(`|---|---|---|---|---|---|`);
  if (FIGURES.includes(1)) {
    console.log(`| page load to first frame (ms) | ${spread(load.pudwig100m, 0)} | ${spread(load.pudwig1line, 0)} | ${spread(load.floor, 0)} | ${(median(load.pudwig100m) / median(load.floor)).toFixed(2)}; ${(median(load.pudwig1line) / median(load.floor)).toFixed(2)} | |`);
  }
  if (FIGURES.includes(2)) {
    console.log(`| frame, heaviest phase (ms) | ${spread(frames.sprint, 2)} | ${spread(frames.puzzle, 2)} | clear ${spread([...frames.floorSprint, ...frames.floorPuzzle], 3)} | | |`);
  }
  if (FIGURES.includes(3)) for (const row of pageThreadRows(thread)) console.log(row);
  if (FIGURES.includes(4)) {
    console.log(`| page files, gzip -9 | ${kib(sizes.pudwig100m)} | ${kib(sizes.pudwig1line)} | | all pages: ${kib(sizes.all)} | ≤ 1 MB in all: ${sizes.all <= 1 << 20 ? 'met' : '**missed**'} |`);
  }
  if (FIGURES.includes(5)) for (const row of offlineRows(offline, bareFirst, siteSizes())) console.log(row);
}

// Run as a program it prints the figures; required, it lends its measurements
// to another script (a comparison of two builds, say).
if (require.main === module) {
  main().catch((error) => {
    console.error(`web.js: ${error.message}`);
    process.exit(1);
  });
}

module.exports = { pageThread, offlineFirstFrames, bareFirstFrame, median, spread, machineLoad, THROTTLE, PHONE };
