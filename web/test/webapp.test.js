// webapp.test.js -- the site as an installable web app, in headless chromium
//
// Needs web/build.sh (the site in build-web/).
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { PNG } = require('pngjs');
const { serve, launch, open } = require('./lib/browser');

const SITE = path.join(__dirname, '../../build-web');
const PAGES = ['index.html', 'pudwig100m.html', 'pudwig1line.html'];

let browser;

before(async () => {
  browser = await launch();
});

after(async () => {
  if (browser) await browser.close();
});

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
        /<meta name="theme-color" content="#[0-9a-f]{6}">/, /<link rel="apple-touch-icon" href="[^"]+\.png">/]) {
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
    const server = await serve(SITE);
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
