#!/usr/bin/env node
// web_profile.js -- where the page's thread spends its time while the sprint is mashed: Chromium's CPU profile
//
//   node bench/web_profile.js [--site DIR] [--throttle N] [--top N]
//
// DIR is a built site (build-web/ when not given); built with the linker flag
// --profiling-funcs its WebAssembly keeps the functions' names, otherwise they
// show as wasm-function[n]. The sprint is started, its count-down waited out,
// and z and x pressed in turn 40 ms apart for five seconds, as bench/web.js
// does, under Chromium's CPU throttling at N (1 when not given). Chromium's
// sampling profiler (through the DevTools protocol, every 100 µs) records the
// page's thread meanwhile; the table gives each function's own time (its
// samples, not those of what it calls), most first, as a share of the
// thread's busy samples (idle left out) and in ms per frame drawn.
'use strict';

const path = require('path');
const { serve, launch, sleep } = require('../web/test/lib/browser');
const { drawnFrames } = require('./frames');
const { option, siteOption } = require('./options');

const ROOT = path.resolve(__dirname, '..');
const SITE = siteOption();
const THROTTLE = Number(option('--throttle', 1));
const TOP = Number(option('--top', 15));
const ALTERNATION = Array.from({ length: 124 }, (_, i) => (i % 2 ? 'x' : 'z')); // 40 ms apart: five seconds

// Own time per function (by name and script) from a Profiler.Profile.
function ownTimes(profile) {
  const byId = new Map(profile.nodes.map((node) => [node.id, node]));
  const ms = new Map();
  profile.samples.forEach((id, i) => {
    const frame = byId.get(id).callFrame;
    const script = frame.url ? path.basename(frame.url) : '';
    const key = script ? `${frame.functionName || '(anonymous)'} (${script})` : frame.functionName;
    ms.set(key, (ms.get(key) || 0) + (profile.timeDeltas[i + 1] || 0) / 1000);
  });
  return ms;
}

async function main() {
  const server = await serve(SITE);
  const browser = await launch();
  try {
    const page = await browser.newPage();
    await page.setBypassServiceWorker(true);
    await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
    await page.evaluateOnNewDocument(drawnFrames);
    const session = await page.createCDPSession();
    await page.goto(`${server.url}/pudwig100m.html`, { waitUntil: 'load' });
    await page.waitForFunction(() => window.pudwigFrames.length > 0, { timeout: 60000, polling: 20 });
    await session.send('Emulation.setCPUThrottlingRate', { rate: THROTTLE });
    await page.keyboard.press('Enter');
    await sleep(4300); // the count-down
    await session.send('Profiler.enable');
    await session.send('Profiler.setSamplingInterval', { interval: 100 });
    const framesBefore = await page.evaluate(() => window.pudwigFrames.length);
    await session.send('Profiler.start');
    for (const key of ALTERNATION) {
      await page.keyboard.press(key);
      await sleep(40);
    }
    const { profile } = await session.send('Profiler.stop');
    const frames = (await page.evaluate(() => window.pudwigFrames.length)) - framesBefore;
    await session.send('Emulation.setCPUThrottlingRate', { rate: 1 });

    const times = ownTimes(profile);
    const idle = times.get('(idle)') || 0;
    times.delete('(idle)');
    const busy = [...times.values()].reduce((sum, ms) => sum + ms, 0);
    const total = busy + idle;
    console.log(`_${new Date().toISOString()}, ${path.relative(ROOT, SITE) || SITE}, CPU throttled ${THROTTLE}×, ` +
      `${frames} frames in ${(total / 1000).toFixed(1)} s; the thread busy ${(100 * busy / total).toFixed(1)} % ` +
      `of it, ${(busy / frames).toFixed(3)} ms a frame; load average ${require('os').loadavg()[0].toFixed(2)}_\n`);
    console.log('| function (script) | own time, % of busy | ms per frame |');
    console.log('|---|---|---|');
    for (const [name, ms] of [...times].sort((a, b) => b[1] - a[1]).slice(0, TOP)) {
      console.log(`| ${name.replace(/\|/g, '\\|')} | ${(100 * ms / busy).toFixed(1)} | ${(ms / frames).toFixed(3)} |`);
    }
    await page.close();
  } finally {
    await browser.close();
    await server.close();
  }
}

main().catch((error) => {
  console.error(`web_profile.js: ${error.message}`);
  process.exit(1);
});
