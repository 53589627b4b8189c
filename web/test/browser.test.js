// browser.test.js -- both games' pages in headless chromium, in firefox-esr and in WebKitGTK, frame by frame against the desktop build
//
// Needs web/build.sh --tests (the pages, the staged-frame pages and their
// desktop twins in build-web/) and the desktop games in build/ (or in
// PUDWIG_BUILD_DIR). The desktop game plays once; the three browsers play the
// same play and are compared with it. Side-by-side pictures of every compared
// phase (browser left, desktop right, masks outlined) are written to
// build-web/compare/, Firefox's with the prefix firefox-, WebKit's with webkit-.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { serve, launch, launchFirefox, open: openPage, waitStarted, canvasShot, nextFrames, sleep } = require('./lib/browser');
const { startX, run, startGame } = require('./lib/desktop');
const { compare, readPicture, saveSideBySide } = require('./lib/image');
const { playSprint, playPuzzle, pageDriver, desktopDriver } = require('./lib/play');
const { launchWebKit, openWebKit } = require('./lib/webkit');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web');
const DESKTOP = path.resolve(process.env.PUDWIG_BUILD_DIR || path.join(ROOT, 'build'));
const COMPARE = path.join(SITE, 'compare');
const SHARE = 0.98; // of the pixels outside the masks, each channel within 3/255

let server;
let x;
let firefoxX; // Firefox's own X server: its window stays out of the desktop game's screenshots
let webkitX; // and WebKit's
const browsers = {};
// Chromium keeps the names the comparisons have always had.
const ENGINES = [{ name: 'chromium', prefix: '' }, { name: 'firefox', prefix: 'firefox-' },
  { name: 'webkit', prefix: 'webkit-' }];
const open = (browser, url) => (browser === browsers.webkit ? openWebKit(browser, url) : openPage(browser, url));

before(async () => {
  fs.mkdirSync(COMPARE, { recursive: true });
  server = await serve(SITE);
  x = await startX();
  firefoxX = await startX();
  webkitX = await startX();
  browsers.chromium = await launch();
  browsers.firefox = await launchFirefox(firefoxX.env);
  browsers.webkit = await launchWebKit(webkitX.env);
});

after(async () => {
  for (const browser of Object.values(browsers)) await browser.close();
  if (server) await server.close();
  if (x) x.close();
  if (firefoxX) firefoxX.close();
  if (webkitX) webkitX.close();
});

// Compares a browser frame with the desktop's, prints the figures, keeps the
// side-by-side picture; returns a line saying what went wrong, or ''.
function judge(name, page, desktop, masks) {
  const result = compare(page, desktop, masks);
  saveSideBySide(path.join(COMPARE, `${name}.png`), page, desktop, masks);
  const share = (100 * result.share).toFixed(2);
  console.log(`  ${name}: ${share} % of pixels within 3/255, largest difference ${result.maxDiff}/255`);
  return result.share >= SHARE ? '' : `${name} differs from the desktop's frame: only ${share} % of pixels agree`;
}

// Emscripten's GLUT gives the page's status line nothing to say while the game runs.
const statusLine = (page) => page.$eval('#status', (s) => s.textContent);

for (const game of [
  { name: 'pudwig100m', kind: 'sprint', title: 'PUDWIG 100M', stage: 'stage_sprint', play: playSprint, console: 'sprint_console.txt' },
  { name: 'pudwig1line', kind: 'puzzle', title: 'PUDWIG 1LINE', stage: 'stage_puzzle', play: playPuzzle, console: 'puzzle_console.txt' },
]) {
  describe(game.name, () => {
    const expected = fs.readFileSync(path.join(ROOT, 'tests/e2e', game.console), 'utf8');
    let onDesktop = null; // the desktop's play, which both browsers are compared with

    test('the desktop game plays, writes the console text and ends with status 0 on ESC', async () => {
      // The desktop game alone on the machine, before any page plays.
      const desktop = await startGame(x, path.join(DESKTOP, game.name), game.title, path.join(ROOT, 'dxf'));
      const played = desktopDriver(desktop, game.kind);
      try {
        await game.play(played);
        desktop.key(['Escape']);
        assert.strictEqual(await desktop.exited(5000), 0, 'the desktop game did not end with status 0 on ESC');
      } finally {
        desktop.close();
      }
      assert.strictEqual(desktop.stdout(), expected, "the desktop game's UTF-8 console text is not the kept one");
      onDesktop = played;
    });

    for (const engine of ENGINES) {
      test(`${engine.name}: staged frames of every phase draw as the desktop draws them`, async () => {
        const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-staged-'));
        try {
          const written = run(x, path.join(SITE, 'native', game.stage),
            [folder, path.join(ROOT, 'tests/e2e/solutions.txt')]).trim().split('\n');
          const page = await open(browsers[engine.name], `${server.url}/test/${game.stage}.html`);
          await waitStarted(page);
          const count = await page.evaluate(() => Module._stageTotal());
          assert.strictEqual(count, written.length, 'the page stages another number of frames than the desktop');
          const failures = [];
          for (let i = 0; i < count; i++) {
            const label = await page.evaluate((n) => UTF8ToString(Module._stageLabel(n)), i);
            const drawn = await page.evaluate(() => Module._stageDrawn());
            await page.evaluate((n) => Module._stagePick(n), i);
            await page.waitForFunction((earlier) => Module._stageDrawn() > earlier, { polling: 'raf' }, drawn);
            await nextFrames(page);
            const desktop = readPicture(path.join(folder, `${game.name}-${label}.ppm`));
            failures.push(judge(`${engine.prefix}staged-${game.name}-${label}`, await canvasShot(page), desktop, []));
          }
          assert.deepStrictEqual(page.pudwigErrors, [], 'the staged page threw');
          await page.close();
          assert.deepStrictEqual(failures.filter(Boolean), []);
        } finally {
          fs.rmSync(folder, { recursive: true, force: true });
        }
      });

      test(`${engine.name}: a whole play looks as on the desktop, the panel holds the console text, ESC ends it`, async () => {
        assert.ok(onDesktop, 'the desktop game did not play, so there is nothing to compare with');
        const page = await open(browsers[engine.name], `${server.url}/${game.name}.html`);
        await waitStarted(page);
        const opened = await page.evaluate(() => ({
          focused: document.activeElement && document.activeElement.id,
          width: document.getElementById('canvas').width,
          height: document.getElementById('canvas').height,
          title: document.title,
        }));
        assert.deepStrictEqual(opened, { focused: 'canvas', width: 640, height: 480, title: game.title },
          'the page did not open with its 640 x 480 canvas focused');
        assert.strictEqual(await statusLine(page), '');

        const onPage = pageDriver(page, game.kind);
        await game.play(onPage);
        const phases = Object.keys(onDesktop.shots);
        const failures = phases.map((phase) => {
          const [mine, theirs] = [onPage.shots[phase], onDesktop.shots[phase]];
          if (mine.late || theirs.late) {
            console.log(`  ${engine.prefix}${game.name}-${phase}: not compared, its screenshot came too late on the ${mine.late ? 'page' : 'desktop'}`);
            return '';
          }
          return judge(`${engine.prefix}${game.name}-${phase}`, mine.picture, theirs.picture, theirs.masks);
        });
        const countdown = phases.filter((p) => p.startsWith('countdown-'));
        assert.ok(countdown.length === 0 || countdown.some((p) => !onPage.shots[p].late && !onDesktop.shots[p].late),
          'no count-down digit was caught in time on both sides');

        const panel = await page.$eval('#console', (p) => p.textContent);
        assert.strictEqual(panel, expected, "the console panel does not hold the desktop's UTF-8 text");

        await page.keyboard.press('Escape');
        await sleep(300);
        assert.strictEqual(await statusLine(page), 'The game has ended. Reload the page to play again.');
        const ended = await canvasShot(page);
        await page.keyboard.press('Enter'); // nothing may answer any more
        await sleep(500);
        await nextFrames(page);
        assert.strictEqual(compare(ended, await canvasShot(page)).maxDiff, 0, 'the game went on after ESC');
        assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
        await page.close();
        assert.deepStrictEqual(failures.filter(Boolean), []);
      });
    }
  });
}
