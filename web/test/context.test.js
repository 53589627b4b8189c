// context.test.js -- a game's page whose WebGL context is lost: it draws again when the context comes back, and asks for a reload when it does not
//
// Needs web/build.sh (the pages in build-web/). The context is lost and given
// back through WebGL's WEBGL_lose_context extension, as a GPU reset or a
// phone putting a background tab to sleep would.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { chromiumOn, open, waitStarted, canvasShot, nextFrames, sleep } = require('./lib/browser');
const { compare } = require('./lib/image');
const { MASK } = require('./lib/play');

const SITE = path.resolve(__dirname, '../../build-web');

const site = chromiumOn(SITE);

const statusLine = (page) => page.$eval('#status', (s) => s.textContent);

// The sprint's title, drawn; the extension is taken while the context is there.
async function title() {
  const page = await open(site.browser, `${site.server.url}/pudwig100m.html`);
  await waitStarted(page);
  await page.evaluate(() => { window.loseContext = Module.ctx.getExtension('WEBGL_lose_context'); });
  await sleep(500);
  await nextFrames(page);
  return page;
}

async function lose(page) {
  await page.evaluate(() => window.loseContext.loseContext());
  await page.waitForFunction(() => Module.ctx.isContextLost(), { polling: 50, timeout: 5000 });
  await nextFrames(page);
}

test('a lost context that comes back: the game draws again, and goes on', async () => {
  const page = await title();
  const drawn = await canvasShot(page);
  await lose(page);
  const blank = await canvasShot(page);
  assert.ok(compare(drawn, blank, [MASK.promptLow]).share < 0.5, 'the canvas still showed the game with its context lost');

  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !Module.ctx.isContextLost(), { polling: 50, timeout: 5000 });
  await nextFrames(page);
  await nextFrames(page);
  const back = compare(drawn, await canvasShot(page), [MASK.promptLow]);
  assert.strictEqual(back.share, 1, `the title came back otherwise: ${(100 * back.share).toFixed(2)} % of pixels as before`);
  assert.strictEqual(await statusLine(page), '', 'the page asked for a reload all the same');

  await page.keyboard.press('Enter'); // the count-down starts: the game plays on
  await sleep(1500);
  await nextFrames(page);
  assert.ok(compare(drawn, await canvasShot(page), [MASK.promptLow]).share < 0.99, 'ENTER changed nothing on the canvas');
  assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
  await page.close();
});

test('a context that stays lost: the page asks for a reload', async () => {
  const page = await title();
  await lose(page);
  await page.waitForFunction(() => /Reload the page/.test(document.getElementById('status').textContent),
    { polling: 100, timeout: 15000 });
  assert.match(await statusLine(page), /WebGL context was lost/);
  assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
  await page.close();
});

// Installed before the page's scripts: the game's context is lost the moment
// it is made, before the layer builds its shader, and is only signalled later,
// as a GPU reset at start-up does. The extension is kept for the test to
// give the context back.
function loseAtStart() {
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    const context = getContext.call(this, kind, ...rest);
    if (context && this.id === 'canvas' && /webgl/.test(kind) && !window.loseContext) {
      window.loseContext = context.getExtension('WEBGL_lose_context');
      window.loseContext.loseContext();
    }
    return context;
  };
}

// Installed before the page's scripts: every shader the game's context is
// given fails to compile, on a context that is there all along.
function shadersFail() {
  const shaderSource = WebGLRenderingContext.prototype.shaderSource;
  WebGLRenderingContext.prototype.shaderSource = function (shader) {
    return shaderSource.call(this, shader, 'this does not compile');
  };
}

test('a context lost while the game starts: once it is back the game draws, and no reload is asked for', async () => {
  const reference = await title();
  const drawn = await canvasShot(reference);
  await reference.close();

  const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { preload: [loseAtStart] });
  await waitStarted(page);
  assert.ok(await page.evaluate(() => Module.ctx.isContextLost()), 'the context was not lost at start');
  await sleep(1500);
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !Module.ctx.isContextLost(), { polling: 50, timeout: 5000 });
  await sleep(4500); // past the wait after which a context still lost asks for a reload
  await nextFrames(page);
  const back = compare(drawn, await canvasShot(page), [MASK.promptLow]);
  assert.strictEqual(back.share, 1, `the title is not drawn: ${(100 * back.share).toFixed(2)} % of pixels as it should be`);
  assert.strictEqual(await statusLine(page), '', 'the page asks for a reload');
  assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
  await page.close();
});

test('a shader that fails on a live context: the page asks for a reload, and the request stays', async () => {
  const page = await open(site.browser, `${site.server.url}/pudwig100m.html`, { preload: [shadersFail] });
  await waitStarted(page);
  await page.waitForFunction(() => /Reload the page/.test(document.getElementById('status').textContent),
    { polling: 100, timeout: 15000 });
  const asked = await statusLine(page);
  // a context lost and given back afterwards does not make the layer work
  await page.evaluate(() => { window.loseContext = Module.ctx.getExtension('WEBGL_lose_context'); });
  await lose(page);
  await page.evaluate(() => window.loseContext.restoreContext());
  await page.waitForFunction(() => !Module.ctx.isContextLost(), { polling: 50, timeout: 5000 });
  await nextFrames(page);
  await nextFrames(page);
  assert.strictEqual(await statusLine(page), asked, 'the request for a reload went away');
  await page.close();
});
