#!/usr/bin/env node
// web_replay.js -- where the sprint's tick goes in a browser: its WebGL frame replayed by a plain page, beside the bare page and the sprint
//
//   node bench/web_replay.js [--rounds N] [--site DIR]   after web/build.sh --tests
//
// First one frame of the sprint is recorded while z and x are mashed at full
// speed: every WebGL call its page made before it (the program, the stored
// geometry, the state) and the frame's own calls, with their data. A plain
// page of this script's own (no Emscripten, no game, no other script) makes
// the same calls once, then the frame's calls in every frame it draws, the
// frames asked for by a 10 ms timer re-armed as Emscripten's GLUT does; the
// same page drawing only the frame's clear is a bare page of its own. The
// replay hands the GPU process the sprint's whole frame (its draws, vertices
// and uniforms) with next to no work on the page's thread.
//
// Every round, mashed as bench/web.js mashes (its figure 3, whose measurement
// this borrows): the bare page (bench/floor.cpp), the bare replay, the
// sprint's frame replayed and the sprint itself, each unthrottled and with
// Chromium's CPU throttling at 4x; then the bare page and the sprint in a
// second chromium without its deferral of a page's tasks after a key or touch
// event (--disable-features=DeferRendererTasksAfterInput). Each figure is a
// median over the rounds with its spread [lowest-highest]; the tick rates
// also as a ratio to the bare page's in the same browser and round, and the
// page thread's CPU per frame drawn (all its tasks, as bench/web.js counts
// it) also as the milliseconds over the bare page's.
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, sleep } = require('../web/test/lib/browser');
const { option, siteOption } = require('./options');
const { pageThread, spread, machineLoad, THROTTLE } = require('./web');

const ROOT = path.resolve(__dirname, '..');
const SITE = siteOption();
const ROUNDS = Number(option('--rounds', 5));
const NO_DEFERRAL = '--disable-features=DeferRendererTasksAfterInput';

// Installed in the sprint's page before its scripts: every WebGL call with
// its data, WebGL's objects named by number. Calls before the frame to keep
// go to the set-up, but for the draws, clears and placements of earlier
// frames (each frame sends its own), and the projection, of which the last
// is kept; once pudwigMark() has been called, the next frame that draws is
// kept whole. pudwigRecord() gives both, as JSON, once it has been.
function recorder() {
  const names = new WeakMap();
  let next = 1;
  const setup = [];
  const projections = new Map();
  let frame = null;
  let marked = false;
  let inFrame = false;
  const encode = (a) => {
    if (a === null || a === undefined || typeof a !== 'object') return a;
    if (ArrayBuffer.isView(a)) return { type: a.constructor.name, data: Array.from(a) };
    if (!names.has(a)) names.set(a, next++);
    return { name: names.get(a) };
  };
  const prototype = WebGLRenderingContext.prototype;
  for (const method of Object.getOwnPropertyNames(prototype)) {
    const { value } = Object.getOwnPropertyDescriptor(prototype, method);
    if (typeof value !== 'function' || method === 'constructor') continue;
    prototype[method] = function (...args) {
      const result = value.apply(this, args);
      if (/^(get|is|check)/.test(method) && method !== 'getUniformLocation' && method !== 'getExtension') return result;
      const call = [method, args.map(encode), result && typeof result === 'object' ? encode(result) : null];
      if (inFrame) frame.push(call);
      else if (method === 'uniformMatrix4fv') projections.set(call[1][0].name, call);
      else if (!['drawElements', 'drawArrays', 'clear', 'uniform4fv'].includes(method)) setup.push(call);
      return result;
    };
  }
  const request = window.requestAnimationFrame;
  window.requestAnimationFrame = function (callback) {
    return request.call(window, (time) => {
      const keep = marked && frame === null;
      if (keep) frame = [];
      inFrame = keep;
      const result = callback(time);
      inFrame = false;
      if (keep && !frame.some(([method]) => method === 'clear')) frame = null; // drew nothing: the next one
      return result;
    });
  };
  window.pudwigMark = () => { marked = true; };
  window.pudwigRecord = () => frame && JSON.stringify({ setup: [...setup, ...projections.values()], frame });
}

// The replaying page: #bare draws only the frame's clear.
const REPLAY = `<!doctype html>
<html lang="en"><head><meta charset="utf-8"><title>The sprint's frame, replayed</title></head>
<body style="margin: 0"><canvas id="canvas" width="640" height="480"></canvas><script>
(async () => {
  const log = await (await fetch('frame.json')).json();
  const gl = document.getElementById('canvas').getContext('webgl',
    { alpha: false, antialias: false, depth: true, stencil: false });
  const objects = new Map();
  const decode = (a) => a === null || typeof a !== 'object' ? a : a.type ? new self[a.type](a.data) : objects.get(a.name);
  for (const [method, args, result] of log.setup) {
    const made = gl[method](...args.map(decode));
    if (result) objects.set(result.name, made);
  }
  const calls = (location.hash === '#bare' ? log.frame.filter(([method]) => method === 'clear') : log.frame)
    .map(([method, args]) => [method, args.map(decode)]);
  let asked = false;
  const display = () => {
    asked = false;
    for (const [method, args] of calls) gl[method](...args);
  };
  const redisplay = () => {
    if (!asked) requestAnimationFrame(display);
    asked = true;
  };
  const tick = () => {
    setTimeout(tick, 10);
    redisplay();
  };
  setTimeout(tick, 10);
  redisplay();
})();
</script></body></html>
`;

// The sprint played to full speed; then one frame of it recorded.
async function recordFrame(browser, url) {
  const page = await browser.newPage();
  try {
    await page.setBypassServiceWorker(true);
    await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(recorder);
    await page.goto(url, { waitUntil: 'load' });
    await page.waitForFunction(() => typeof Module === 'object' && Module.calledRun === true, { timeout: 60000 });
    await sleep(500);
    await page.keyboard.press('Enter');
    await sleep(4300); // the count-down
    for (let i = 0; i < 60; i++) {
      await page.keyboard.press(i % 2 ? 'x' : 'z');
      await sleep(40);
    }
    await page.evaluate(() => window.pudwigMark());
    await page.keyboard.press('z');
    await page.waitForFunction(() => window.pudwigRecord() !== null, { timeout: 30000, polling: 20 });
    return await page.evaluate(() => window.pudwigRecord());
  } finally {
    await page.close();
  }
}

async function main() {
  const loadBefore = machineLoad();
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-replay-'));
  let server = null;
  let browser = null;
  let other = null;
  try {
    fs.symlinkSync(SITE, path.join(folder, 'site'));
    fs.writeFileSync(path.join(folder, 'replay.html'), REPLAY);
    server = await serve(folder);
    browser = await launch();
    other = await launch([NO_DEFERRAL]);
    const url = (page) => `${server.url}/${page}`;
    const log = await recordFrame(browser, url('site/pudwig100m.html'));
    fs.writeFileSync(path.join(folder, 'frame.json'), log);
    const { setup, frame } = JSON.parse(log);
    const draws = frame.filter(([method]) => method === 'drawElements');
    // bytes of the typed arrays handed to the calls whose names match
    const bytes = (calls, match) => calls.filter(([method]) => match.test(method)).reduce((sum, [, args]) =>
      sum + args.reduce((n, a) => n + (a && a.type ? a.data.length * globalThis[a.type].BYTES_PER_ELEMENT : 0), 0), 0);

    const pages = [
      ['the bare page (bench/floor.cpp)', browser, 'site/bench/bench_floor.html', false],
      ['the bare replay (the frame\'s clear only)', browser, 'replay.html#bare', false],
      ['the sprint\'s frame replayed', browser, 'replay.html', false],
      ['the sprint, mashed', browser, 'site/pudwig100m.html', true],
      [`the bare page, ${NO_DEFERRAL}`, other, 'site/bench/bench_floor.html', false],
      [`the sprint, ${NO_DEFERRAL}`, other, 'site/pudwig100m.html', true],
    ];
    const rows = new Map();
    for (let round = 0; round < ROUNDS; round++) {
      for (const throttle of [1, THROTTLE]) {
        let bare = null;
        for (const [label, where, page, race] of pages) {
          if (throttle !== 1 && where === other) continue;
          const f = await pageThread(where, url(page), race, throttle);
          if (page.startsWith('site/bench/')) bare = f;
          const key = throttle === 1 ? label : `${label}, CPU throttled ${throttle}×`;
          if (!rows.has(key)) rows.set(key, { rate: [], ratio: [], fps: [], frame: [], task: [], over: [] });
          const row = rows.get(key);
          row.rate.push(f.rate);
          row.ratio.push(f.rate / bare.rate);
          row.fps.push(f.rate * f.framesPerTick);
          row.frame.push(f.frameMs);
          row.task.push(f.taskMs);
          row.over.push(f.taskMs - bare.taskMs);
        }
      }
      process.stderr.write(`web_replay.js: round ${round + 1} of ${ROUNDS} done\n`);
    }

    console.log(`_${new Date().toISOString()}, ${path.relative(ROOT, SITE) || SITE}, ${ROUNDS} rounds; at the start ` +
      `${loadBefore}, at the end ${machineLoad()}_\n`);
    console.log(`The recorded frame: ${frame.length} WebGL calls, ${draws.length} draws of ` +
      `${draws.reduce((sum, [, args]) => sum + args[1], 0)} indices, ${bytes(frame, /^uniform/)} bytes of uniforms, ` +
      `${bytes(frame, /^buffer/)} bytes into buffers; ${setup.length} calls of set-up before it.\n`);
    console.log('| page | tick rate (Hz) | × the bare page\'s | frames drawn per second | frame callback (ms) | ' +
      'thread CPU per frame (ms) | over the bare page\'s (ms) |');
    console.log('|---|---|---|---|---|---|---|');
    for (const [label, row] of rows) {
      console.log(`| ${label} | ${spread(row.rate, 1)} | ${spread(row.ratio, 3)} | ${spread(row.fps, 1)} | ` +
        `${spread(row.frame, 3)} | ${spread(row.task, 3)} | ${spread(row.over, 3)} |`);
    }
  } finally {
    if (other) await other.close();
    if (browser) await browser.close();
    if (server) await server.close();
    fs.rmSync(folder, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(`web_replay.js: ${error.message}`);
  process.exit(1);
});
