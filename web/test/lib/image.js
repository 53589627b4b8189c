// image.js -- pictures for the browser tests: read PNG and PPM, compare two frames, save them side by side
'use strict';

const fs = require('fs');
const { PNG } = require('pngjs');

// A picture: { width, height, data } with 4 bytes (RGBA) a pixel, top row first.
function fromPng(buffer) {
  const png = PNG.sync.read(buffer);
  return { width: png.width, height: png.height, data: png.data };
}

// A binary PPM (P6, maxval 255) as the desktop's staged frames are written.
function fromPpm(buffer) {
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(buffer.toString('latin1', 0, 64));
  if (!header) throw new Error('not a P6 PPM with maxval 255');
  const width = Number(header[1]);
  const height = Number(header[2]);
  const rgb = buffer.subarray(header[0].length);
  const data = Buffer.alloc(width * height * 4);
  for (let i = 0; i < width * height; i++) {
    data[4 * i] = rgb[3 * i];
    data[4 * i + 1] = rgb[3 * i + 1];
    data[4 * i + 2] = rgb[3 * i + 2];
    data[4 * i + 3] = 255;
  }
  return { width, height, data };
}

function readPicture(path) {
  const buffer = fs.readFileSync(path);
  return path.endsWith('.ppm') ? fromPpm(buffer) : fromPng(buffer);
}

function insideAny(x, y, masks) {
  return masks.some((m) => x >= m.x && x < m.x + m.w && y >= m.y && y < m.y + m.h);
}

// Compares two pictures of the same size outside the masks ({x, y, w, h}):
// share is the fraction of compared pixels whose every colour channel differs
// by at most tolerance, maxDiff the largest channel difference anywhere.
function compare(a, b, masks = [], tolerance = 3) {
  if (a.width !== b.width || a.height !== b.height) {
    throw new Error(`sizes differ: ${a.width}x${a.height} and ${b.width}x${b.height}`);
  }
  let compared = 0;
  let within = 0;
  let maxDiff = 0;
  for (let y = 0; y < a.height; y++) {
    for (let x = 0; x < a.width; x++) {
      if (insideAny(x, y, masks)) continue;
      const i = 4 * (y * a.width + x);
      const d = Math.max(Math.abs(a.data[i] - b.data[i]), Math.abs(a.data[i + 1] - b.data[i + 1]),
        Math.abs(a.data[i + 2] - b.data[i + 2]));
      compared++;
      if (d <= tolerance) within++;
      if (d > maxDiff) maxDiff = d;
    }
  }
  return { share: compared ? within / compared : 0, maxDiff, compared };
}

// Saves left | right with a gap, the masks outlined in magenta on both.
function saveSideBySide(path, left, right, masks = []) {
  const gap = 8;
  const out = new PNG({ width: left.width + gap + right.width, height: Math.max(left.height, right.height) });
  out.data.fill(255);
  const blit = (picture, ox) => {
    for (let y = 0; y < picture.height; y++) {
      for (let x = 0; x < picture.width; x++) {
        const s = 4 * (y * picture.width + x);
        const d = 4 * (y * out.width + ox + x);
        const edge = masks.some((m) => insideAny(x, y, [m]) &&
          (x === m.x || y === m.y || x === m.x + m.w - 1 || y === m.y + m.h - 1));
        out.data[d] = edge ? 255 : picture.data[s];
        out.data[d + 1] = edge ? 0 : picture.data[s + 1];
        out.data[d + 2] = edge ? 255 : picture.data[s + 2];
        out.data[d + 3] = 255;
      }
    }
  };
  blit(left, 0);
  blit(right, left.width + gap);
  fs.writeFileSync(path, PNG.sync.write(out));
}

module.exports = { fromPng, fromPpm, readPicture, compare, saveSideBySide };
