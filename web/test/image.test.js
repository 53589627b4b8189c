// image.test.js -- the pixel comparer the browser tests judge every frame with
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { PNG } = require('pngjs');
const { fromPng, fromPpm, compare, saveSideBySide } = require('./lib/image');

// A 10 x 10 picture of one colour.
function plain(r, g, b) {
  const data = Buffer.alloc(10 * 10 * 4);
  for (let i = 0; i < 100; i++) data.set([r, g, b, 255], 4 * i);
  return { width: 10, height: 10, data };
}

// The same picture with the pixels of a box changed.
function withBox(picture, box, r, g, b) {
  const copy = { ...picture, data: Buffer.from(picture.data) };
  for (let y = box.y; y < box.y + box.h; y++) {
    for (let x = box.x; x < box.x + box.w; x++) copy.data.set([r, g, b, 255], 4 * (y * 10 + x));
  }
  return copy;
}

test('pixels count as agreeing up to 3/255 in every channel, and the largest difference is reported', () => {
  const base = plain(100, 150, 200);
  const cases = [
    { name: 'the same', other: base, share: 1, maxDiff: 0 },
    { name: '3 off in blue', other: plain(100, 150, 203), share: 1, maxDiff: 3 },
    { name: '4 off in red', other: plain(96, 150, 200), share: 0, maxDiff: 4 },
    { name: 'a 5 x 4 box far off', other: withBox(base, { x: 2, y: 3, w: 5, h: 4 }, 0, 0, 0), share: 0.8, maxDiff: 200 },
  ];
  for (const c of cases) {
    const result = compare(base, c.other);
    assert.strictEqual(result.share, c.share, c.name);
    assert.strictEqual(result.maxDiff, c.maxDiff, c.name);
    assert.strictEqual(result.compared, 100, c.name);
  }
});

test('masked pixels are left out of the comparison', () => {
  const base = plain(10, 10, 10);
  const box = { x: 2, y: 3, w: 5, h: 4 };
  const other = withBox(base, box, 255, 255, 255);
  assert.deepStrictEqual(compare(base, other, [box]), { share: 1, maxDiff: 0, compared: 80 });
  // a mask one pixel too narrow leaves a column of the box in
  const narrow = compare(base, other, [{ ...box, w: 4 }]);
  assert.strictEqual(narrow.compared, 84);
  assert.strictEqual(narrow.share, 80 / 84);
});

test('pictures of different sizes are not compared', () => {
  assert.throws(() => compare(plain(0, 0, 0), { width: 10, height: 9, data: Buffer.alloc(360) }), /sizes differ/);
});

test('a PPM from the desktop reads as the same pixels as a PNG, top row first', () => {
  const ppm = Buffer.concat([Buffer.from('P6\n2 2\n255\n'), Buffer.from([255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 9, 9])]);
  const png = new PNG({ width: 2, height: 2 });
  png.data = Buffer.from([255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255]);
  assert.deepStrictEqual(compare(fromPpm(ppm), fromPng(PNG.sync.write(png))), { share: 1, maxDiff: 0, compared: 4 });
  assert.throws(() => fromPpm(Buffer.from('P3\n2 2\n255\n')), /P6/);
});

test('the side-by-side picture holds the browser frame left and the desktop frame right', () => {
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-image-')), 'pair.png');
  saveSideBySide(file, plain(10, 20, 30), plain(40, 50, 60), [{ x: 0, y: 0, w: 3, h: 3 }]);
  const pair = fromPng(fs.readFileSync(file));
  const at = (x, y) => Array.from(pair.data.subarray(4 * (y * pair.width + x), 4 * (y * pair.width + x) + 3));
  assert.strictEqual(pair.width, 28);
  assert.deepStrictEqual(at(5, 5), [10, 20, 30]);
  assert.deepStrictEqual(at(23, 5), [40, 50, 60]);
  assert.deepStrictEqual(at(0, 0), [255, 0, 255]); // the mask's outline
  assert.deepStrictEqual(at(1, 1), [10, 20, 30]); // inside the mask the frame shows
  fs.rmSync(path.dirname(file), { recursive: true });
});
