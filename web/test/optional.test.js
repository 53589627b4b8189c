// optional.test.js -- both games' pages without each optional browser API: element full screen, gamepads, service workers, vibration, storage
//
// Needs web/build.sh (the site in build-web/). Runs in headless chromium. Each
// API is taken away before the page's own scripts run, one at a time and all
// together, as browsers without it have it: an iPhone has no element full
// screen, an iframe may forbid it, some browsers have no Gamepad API or no
// vibration, service workers may be missing, refused or forbidden to the
// page, storage missing or refused. Each page must still start, throw
// nothing, say no error in the console, draw its title and answer ENTER, and
// offer its Full screen button only where full screen can work.
'use strict';

const { describe, test } = require('node:test');
const assert = require('node:assert');
const path = require('path');
const { chromiumOn, waitStarted, canvasView, sleep } = require('./lib/browser');
const { PHASES, waitPhase } = require('./lib/phases');

const SITE = path.join(__dirname, '../../build-web');

// Each runs in the page before its scripts, and leaves the API as such a
// browser has it; gone() tells, in the page, that it did.
const REMOVALS = {
  // As on an iPhone: no requestFullscreen on elements, fullscreenEnabled undefined.
  fullscreen: {
    remove: () => {
      for (const name of ['requestFullscreen', 'webkitRequestFullscreen']) delete Element.prototype[name];
      for (const name of ['exitFullscreen', 'webkitExitFullscreen', 'fullscreenEnabled', 'webkitFullscreenEnabled']) {
        delete Document.prototype[name];
      }
    },
    gone: () => !document.documentElement.requestFullscreen && !document.fullscreenEnabled,
  },
  // The API is there, but full screen is not allowed (an iframe without allow="fullscreen").
  fullscreenRefused: {
    remove: () => {
      for (const name of ['fullscreenEnabled', 'webkitFullscreenEnabled']) {
        Object.defineProperty(Document.prototype, name, { get: () => false, configurable: true });
      }
    },
    gone: () => typeof document.documentElement.requestFullscreen === 'function' && document.fullscreenEnabled === false,
  },
  gamepad: {
    remove: () => {
      delete Navigator.prototype.getGamepads;
      delete Navigator.prototype.webkitGetGamepads;
    },
    gone: () => !('getGamepads' in navigator),
  },
  serviceWorker: {
    remove: () => { delete Navigator.prototype.serviceWorker; },
    gone: () => !('serviceWorker' in navigator),
  },
  // Registration refused (storage blocked, a private window in some browsers).
  serviceWorkerRefused: {
    remove: () => {
      ServiceWorkerContainer.prototype.register = () =>
        Promise.reject(new DOMException('The operation is insecure.', 'SecurityError'));
    },
    gone: () => navigator.serviceWorker.register('sw.js').then(() => false, (e) => e.name === 'SecurityError'),
  },
  // Forbidden to the page (a sandboxed iframe without allow-same-origin):
  // reading navigator.serviceWorker itself throws.
  serviceWorkerForbidden: {
    remove: () => {
      Object.defineProperty(Navigator.prototype, 'serviceWorker', { configurable: true, enumerable: true,
        get: () => { throw new DOMException('The document is sandboxed and lacks the allow-same-origin flag.', 'SecurityError'); } });
    },
    gone: () => {
      try {
        return !navigator.serviceWorker;
      } catch (error) {
        return error.name === 'SecurityError';
      }
    },
  },
  vibration: {
    remove: () => { delete Navigator.prototype.vibrate; },
    gone: () => !('vibrate' in navigator),
  },
  storage: {
    remove: () => {
      for (const name of ['localStorage', 'sessionStorage']) {
        delete window[name];
        delete Window.prototype[name];
      }
    },
    gone: () => !('localStorage' in window) && !('sessionStorage' in window),
  },
  // Storage refused (cookies blocked): reading it throws.
  storageRefused: {
    remove: () => {
      for (const name of ['localStorage', 'sessionStorage']) {
        const refuse = { configurable: true, get: () => { throw new DOMException('Access is denied for this document.', 'SecurityError'); } };
        Object.defineProperty(window, name, refuse);
      }
    },
    gone: () => {
      try {
        return !window.localStorage;
      } catch (error) {
        return error.name === 'SecurityError';
      }
    },
  },
};

// The cases: each removal alone, and every API at once (both full-screen
// removals and all three of the service workers' cannot be had at once: the
// most thorough of each).
const CASES = [
  { name: 'nothing removed', removed: [] },
  ...Object.keys(REMOVALS).map((name) => ({ name: `without ${name}`, removed: [name] })),
  { name: 'without any of them', removed: ['fullscreen', 'gamepad', 'serviceWorkerForbidden', 'vibration', 'storageRefused'] },
];

// What ENTER on the title leads to: the sprint's count-down (or, on a machine
// slow to take screenshots, the START or the race after it), the puzzle's stage selection.
const GAMES = [
  { page: 'pudwig100m.html', kind: 'sprint', afterEnter: ['countdown', 'start', 'running'] },
  { page: 'pudwig1line.html', kind: 'puzzle', afterEnter: ['stage'] },
];

const site = chromiumOn(SITE);

// Opens a page in a fresh context (no worker or storage kept from another
// case) with the removals made before its scripts; what it throws and the
// errors its console shows are collected in page.problems.
async function openWithout(context, url, removed) {
  const page = await context.newPage();
  page.problems = [];
  page.on('pageerror', (error) => page.problems.push(`thrown: ${error.message}`));
  page.on('console', (message) => {
    if (message.type() === 'error') page.problems.push(`console: ${message.text()}`);
  });
  await page.setViewport({ width: 800, height: 1000, deviceScaleFactor: 1 });
  for (const name of removed) await page.evaluateOnNewDocument(REMOVALS[name].remove);
  await page.goto(url, { waitUntil: 'load' });
  return page;
}

// Screenshots the canvas until it shows one of the phases.
async function waitAnyPhase(page, kind, phases, limit) {
  const until = Date.now() + limit;
  for (;;) {
    const frame = await canvasView(page);
    if (phases.some((phase) => PHASES[kind][phase](frame))) return;
    if (Date.now() > until) throw new Error(`the ${kind} showed none of ${phases.join(', ')} within ${limit / 1000} s`);
    await sleep(50);
  }
}

for (const game of GAMES) {
  describe(game.page, () => {
    for (const { name, removed } of CASES) {
      test(`${name}: starts, throws nothing, draws its title, answers ENTER, full screen only where it works`, async () => {
        const context = await site.browser.createBrowserContext();
        try {
          const page = await openWithout(context, `${site.server.url}/${game.page}`, removed);
          // What the page threw and its status line go with any failure: they say why.
          const why = async (error) => {
            const status = await page.$eval('#status', (p) => p.textContent).catch(() => '(unreadable)');
            return new Error(`${error.message}; the page: ${JSON.stringify(page.problems)}, status line "${status}"`);
          };
          try {
            for (const removal of removed) {
              assert.ok(await page.evaluate(`(${REMOVALS[removal].gone.toString()})()`), `${removal} was not taken away`);
            }
            await waitStarted(page);
            await waitPhase(page, game.kind, 'title');
            await page.focus('#canvas');
            await page.keyboard.press('Enter');
            await waitAnyPhase(page, game.kind, game.afterEnter, 30000);
          } catch (error) {
            throw await why(error);
          }
          const fullscreenWorks = !removed.some((r) => r.startsWith('fullscreen'));
          assert.strictEqual(await page.$('#fullscreen') !== null, fullscreenWorks,
            fullscreenWorks ? 'no Full screen button where full screen works' : 'a Full screen button where full screen cannot work');
          assert.deepStrictEqual(page.problems, [], 'the page threw or its console showed an error');
          assert.strictEqual(await page.$eval('#status', (p) => p.textContent), '', 'the status line says something');
        } finally {
          await context.close();
        }
      });
    }
  });
}
