// density.test.js -- the drawing buffer at the screen's density: its size worked out, its pixels in headless chromium, a race at pixel ratio 3
//
// Needs web/build.sh for the browser part. The ratio-3 page as a player sees
// it is saved in build-web/phone/density-ratio3.png.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { bufferSize } = require('../density');
const { chromiumOn, open, waitStarted, canvasShot } = require('./lib/browser');
const { compare } = require('./lib/image');
const { waitPhase } = require('./lib/phases');
const { fingers, boxOf } = require('./lib/fingers');

const SITE = path.resolve(__dirname, '../../build-web');
const DESKTOP = { width: 800, height: 1000, deviceScaleFactor: 1 };
const PHONE3 = { width: 390, height: 844, deviceScaleFactor: 3, hasTouch: true, isMobile: true };
const PROMPT = { x: 140, y: 346, w: 366, h: 64 }; // the title's blinking PUSH ENTER, in window pixels
const LETTERING = { x: 120, y: 30, w: 400, h: 110 }; // PUDWIG on the sprint's title

describe('the drawing buffer for a shown size and ratio', () => {
  test('one buffer pixel a device pixel, capped in proportion, none for a canvas not shown', () => {
    const cases = [
      ['a desktop page at ratio 1', [640, 480, 1, 4096], { width: 640, height: 480 }],
      ['a 390 px phone at 3: 374 x 280.5 CSS pixels', [374, 280.5, 3, 4096], { width: 1122, height: 842 }],
      ['an Android ratio', [344, 258, 2.625, 8192], { width: 903, height: 677 }],
      ['a tablet at 2', [640, 480, 2, 4096], { width: 1280, height: 960 }],
      ['a small window at 1', [304, 228, 1, 4096], { width: 304, height: 228 }],
      ['a device-pixel count comes with ratio 1', [1122, 842, 1, 4096], { width: 1122, height: 842 }],
      ['past the GPU\'s largest side: cut in proportion', [2048, 1536, 3, 4096], { width: 4096, height: 3072 }],
      ['a tall box past the cap: its height decides', [1000, 3000, 2, 4096], { width: 1365, height: 4096 }],
      ['no cap known', [2048, 1536, 3, 0], { width: 6144, height: 4608 }],
      ['a ratio the browser does not give: 1', [640, 480, 0, 4096], { width: 640, height: 480 }],
      ['a ratio that is no number: 1', [640, 480, NaN, 4096], { width: 640, height: 480 }],
      ['a speck still has one pixel', [0.2, 0.1, 1, 4096], { width: 1, height: 1 }],
      ['a canvas not shown: left as it is', [0, 0, 3, 4096], null],
      ['a canvas of no height: left as it is', [640, 0, 1, 4096], null],
      ['a size that is no number: left as it is', [NaN, 480, 1, 4096], null],
    ];
    for (const [what, args, expected] of cases) assert.deepStrictEqual(bufferSize(...args), expected, what);
  });
});

// Share of the lettering's edges, along its rows, that pass through a blended
// pixel: one unlike both its neighbours where those two differ. A buffer
// stretched to the screen blends most edges over a few device pixels (about
// 70 % at ratio 3); a buffer at the screen's density steps from one pixel to
// the next (none at ratio 1, about 10 % at ratio 3, where the letters' sides
// are a pixel or two wide).
function blendedShare(picture) {
  const scale = picture.width / 640;
  const apart = (i, j) => Math.max(Math.abs(picture.data[i] - picture.data[j]),
    Math.abs(picture.data[i + 1] - picture.data[j + 1]), Math.abs(picture.data[i + 2] - picture.data[j + 2]));
  let edges = 0;
  let blended = 0;
  for (let y = Math.round(LETTERING.y * scale); y < (LETTERING.y + LETTERING.h) * scale; y++) {
    for (let x = Math.round(LETTERING.x * scale); x < (LETTERING.x + LETTERING.w) * scale; x++) {
      const i = 4 * (y * picture.width + x);
      if (apart(i - 4, i + 4) <= 48) continue;
      edges++;
      if (apart(i - 4, i) > 8 && apart(i, i + 4) > 8) blended++;
    }
  }
  return blended / edges;
}

// A picture shrunk to 640 x 480, each pixel the mean of the pixels it covers.
function shrink(picture) {
  const out = { width: 640, height: 480, data: Buffer.alloc(640 * 480 * 4) };
  const sx = picture.width / 640;
  const sy = picture.height / 480;
  for (let y = 0; y < 480; y++) {
    for (let x = 0; x < 640; x++) {
      const sum = [0, 0, 0];
      let n = 0;
      for (let v = Math.floor(y * sy); v < Math.min(picture.height, Math.ceil((y + 1) * sy)); v++) {
        for (let u = Math.floor(x * sx); u < Math.min(picture.width, Math.ceil((x + 1) * sx)); u++) {
          const i = 4 * (v * picture.width + u);
          for (let c = 0; c < 3; c++) sum[c] += picture.data[i + c];
          n++;
        }
      }
      const o = 4 * (y * 640 + x);
      for (let c = 0; c < 3; c++) out.data[o + c] = Math.round(sum[c] / n);
      out.data[o + 3] = 255;
    }
  }
  return out;
}

// The canvas's buffer, the size it shows at in device pixels, and the WebGL drawing buffer.
function sizes(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas');
    const r = c.getBoundingClientRect();
    return { buffer: [c.width, c.height], shown: [r.width * devicePixelRatio, r.height * devicePixelRatio],
      drawing: [Module.ctx.drawingBufferWidth, Module.ctx.drawingBufferHeight] };
  });
}

function assertOnePixelEach(s, what) {
  assert.deepStrictEqual(s.drawing, s.buffer, `${what}: WebGL draws into another size than the canvas's`);
  assert.ok(Math.abs(s.buffer[0] - s.shown[0]) <= 1 && Math.abs(s.buffer[1] - s.shown[1]) <= 1,
    `${what}: the buffer is ${s.buffer.join(' x ')} for ${s.shown.join(' x ')} device pixels`);
}

describe('the drawing buffer in chromium', () => {
  const site = chromiumOn(SITE);
  let ratio1;

  test('a desktop page at ratio 1 keeps 640 x 480', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { viewport: DESKTOP });
    await waitStarted(page);
    await waitPhase(page, 'sprint', 'title');
    assert.deepStrictEqual(await sizes(page), { buffer: [640, 480], shown: [640, 480], drawing: [640, 480] });
    ratio1 = await canvasShot(page);
    assert.deepStrictEqual(page.pudwigErrors, []);
    await page.close();
  });

  test('a phone at ratio 3: three times the buffer, the same frame, sharp edges; turned on its side', async () => {
    assert.ok(ratio1, 'the ratio-1 frame is needed first');
    const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { viewport: PHONE3 });
    await waitStarted(page);
    const frame = await waitPhase(page, 'sprint', 'title');
    fs.mkdirSync(path.join(SITE, 'phone'), { recursive: true });
    await page.screenshot({ path: path.join(SITE, 'phone', 'density-ratio3.png') });
    const upright = await sizes(page);
    assertOnePixelEach(upright, 'upright');
    assert.ok(upright.buffer[0] > 3 * 360, `the buffer is not three times a phone's width: ${upright.buffer}`);
    // (the screenshot rounds the canvas's half CSS pixel of height outwards)
    assert.ok(Math.abs(frame.width - upright.buffer[0]) <= 1 && Math.abs(frame.height - upright.buffer[1]) <= 1,
      `the canvas is not shown one buffer pixel a device pixel: ${frame.width} x ${frame.height} shown`);

    const same = compare(shrink(frame), ratio1, [PROMPT], 40);
    assert.ok(same.share > 0.97, `the ratio-3 frame shrunk to 640 x 480 agrees with the ratio-1 frame on ${(same.share * 100).toFixed(1)} % of its pixels`);
    const blended = blendedShare(frame);
    assert.ok(blended < 0.3, `${(blended * 100).toFixed(1)} % of the lettering's edges are blended`);

    await page.setViewport({ ...PHONE3, width: PHONE3.height, height: PHONE3.width });
    await page.waitForFunction((w) => document.getElementById('canvas').width !== w, { polling: 50, timeout: 10000 }, upright.buffer[0]);
    const side = await sizes(page);
    assertOnePixelEach(side, 'on its side');
    // (its sharpness is not judged here: on its side the canvas is 450.66 CSS
    // pixels wide, which an emulated ratio cannot place on whole device pixels)
    await waitPhase(page, 'sprint', 'title');
    assert.deepStrictEqual(page.pudwigErrors, []);
    await page.close();
  });

  test('a whole race at ratio 3, played with both thumbs', async () => {
    const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { viewport: PHONE3 });
    await waitStarted(page);
    await waitPhase(page, 'sprint', 'title');
    const hand = fingers(page);
    const game = await boxOf(page, '#canvas');
    await hand.tap(1, game.x, game.y);
    await waitPhase(page, 'sprint', 'running', 15000);
    const z = await boxOf(page, '.side-left .thumb');
    const x = await boxOf(page, '.side-right .thumb');
    let waiting = true;
    const done = waitPhase(page, 'sprint', 'result', 120000).finally(() => { waiting = false; });
    while (waiting) {
      await hand.tap(1, z.x, z.y);
      await hand.tap(2, x.x, x.y);
    }
    await done;
    assertOnePixelEach(await sizes(page), 'after the race');
    assert.deepStrictEqual(page.pudwigErrors, []);
    await page.close();
  });
});
