// touch.test.js -- the pages on phones: the layout upright and on its side, and both games played by touch, in headless chromium
//
// Needs web/build.sh --tests. Touch emulation is on before each phone page
// loads. Every wait for the game is a wait for what the frame shows or for so
// many of the game's ticks, never a fixed time alone. The phone layouts as a
// player sees them are saved in build-web/phone/.
'use strict';

const { describe, test, before } = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { chromiumOn, open, waitStarted, afterTicks, canvasView } = require('./lib/browser');
const { compare } = require('./lib/image');
const { waitPhase, showsPhase } = require('./lib/phases');
const { fingers, boxOf } = require('./lib/fingers');
const { touchScreen, touchScreens } = require('./lib/screens');

const ROOT = path.resolve(__dirname, '../..');
const SITE = path.join(ROOT, 'build-web');
const SHOTS = path.join(SITE, 'phone');
const SOLUTIONS = fs.readFileSync(path.join(ROOT, 'tests/e2e/solutions.txt'), 'utf8').split('\n').map((l) => l.trim());

const VIEWS = touchScreens({ ratio1: true });
const GAMES = [{ name: 'pudwig100m', kind: 'sprint' }, { name: 'pudwig1line', kind: 'puzzle' }];
const ARROW = { L: 'left', U: 'up', R: 'right', D: 'down' };
const SWIPE = { L: [-60, 0], U: [0, -60], R: [60, 0], D: [0, 60] };

before(() => fs.mkdirSync(SHOTS, { recursive: true }));
const site = chromiumOn(SITE);

async function openGame(game, viewport) {
  const page = await open(site.browser, `${site.server.url}/${game}.html`, { viewport });
  await waitStarted(page);
  return page;
}

// Where everything of a game's page stands in the viewport, in CSS pixels.
function measure() {
  const box = (element) => {
    if (!element || getComputedStyle(element).display === 'none') return null;
    const r = element.getBoundingClientRect();
    return r.width > 0 && r.height > 0 ? { left: r.left, top: r.top, right: r.right, bottom: r.bottom,
      width: r.width, height: r.height } : null;
  };
  const heading = document.querySelector('main h1');
  const text = document.createRange();
  text.selectNodeContents(heading);
  const panel = document.getElementById('console');
  return {
    width: innerWidth,
    height: innerHeight,
    pageWidth: document.documentElement.scrollWidth,
    canvas: box(document.getElementById('canvas')),
    buffer: [document.getElementById('canvas').width, document.getElementById('canvas').height],
    ratio: devicePixelRatio,
    z: box(document.querySelector('.side-left .thumb')),
    x: box(document.querySelector('.side-right .thumb')),
    arrows: [...document.querySelectorAll('.dpad .arrow')].map(box),
    heading: text.getBoundingClientRect().toJSON(),
    fullscreen: box(document.getElementById('fullscreen')),
    panel: box(panel),
    panelFont: parseFloat(getComputedStyle(panel).fontSize),
    panelOverflow: panel.scrollWidth - panel.clientWidth,
    // what keeps the browser's own gestures off the game and its controls
    guards: {
      gesturesOnTheGame: [document.getElementById('canvas'), ...document.querySelectorAll('.side button')]
        .every((e) => getComputedStyle(e).touchAction === 'none'),
      doubleTapZoom: getComputedStyle(document.documentElement).touchAction === 'manipulation',
      selection: getComputedStyle(document.getElementById('play')).userSelect === 'none',
      pullToRefresh: getComputedStyle(document.documentElement).overscrollBehaviorY === 'none',
      longPressMenu: !document.querySelector('.side button, #canvas')
        .dispatchEvent(new MouseEvent('contextmenu', { bubbles: true, cancelable: true })),
    },
  };
}

const inside = (b, m) => b.left >= 0 && b.top >= 0 && b.right <= m.width + 0.5 && b.bottom <= m.height + 0.5;
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;

// What a player would see go wrong in a measured layout; [] when nothing.
function layoutFaults(game, view, m) {
  const faults = [];
  const say = (text) => faults.push(`${game} ${view}: ${text}`);
  const portrait = m.height > m.width;
  if (m.pageWidth > m.width) say(`the page scrolls sideways (${m.pageWidth} px wide in ${m.width})`);
  if (m.canvas && (Math.abs(m.buffer[0] - m.canvas.width * m.ratio) > 1 || Math.abs(m.buffer[1] - m.canvas.height * m.ratio) > 1)) {
    say(`the game draws into ${m.buffer.join(' x ')} pixels, not one to each of the screen's pixels under the canvas`);
  }
  if (!m.canvas || !inside(m.canvas, m)) say('the canvas is not wholly on the screen');
  else {
    if (Math.abs(m.canvas.width * 3 - m.canvas.height * 4) > 4) say(`the canvas is not 4:3 (${m.canvas.width} x ${m.canvas.height})`);
    if (portrait && m.canvas.width < m.width - 40) say(`the canvas leaves the screen's width unused (${m.canvas.width} px)`);
    // on its side the game takes the height, unless the controls beside it need the width (a 4:3 tablet)
    if (!portrait && m.canvas.height < m.height - 80 && m.canvas.width < m.width * 0.6) say(`the canvas leaves the screen unused (${m.canvas.width} x ${m.canvas.height})`);
  }
  const controls = game === 'sprint' ? [m.z, m.x] : m.arrows;
  if (controls.length === 0 || controls.some((c) => !c)) {
    say('the touch controls do not show');
    return faults;
  }
  for (const c of controls) {
    if (!inside(c, m)) say('a touch control is off the screen');
    if (m.canvas && overlap(c, m.canvas)) say('a touch control covers the game');
    if (c.width < 44 || c.height < 44) say(`a touch control is smaller than a fingertip (${c.width} x ${c.height})`);
  }
  if (game === 'sprint' && portrait) {
    if (!(m.z.left < m.width / 2 && m.x.left >= m.width / 2)) say('Z is not bottom-left and X bottom-right');
    if (m.z.width < m.width / 4 || m.x.width < m.width / 4) say('a thumb button is narrower than a quarter of the screen');
    if (m.z.bottom < m.height - 24 || m.x.bottom < m.height - 24) say('the thumb buttons are not at the bottom of the screen');
  }
  if (game === 'sprint' && !portrait && m.canvas) {
    if (!(m.z.right <= m.canvas.left && m.x.left >= m.canvas.right)) say('Z and X are not beside the game');
  }
  if (game === 'puzzle' && m.canvas) {
    const beside = portrait ? controls.every((c) => c.top >= m.canvas.bottom) : controls.every((c) => c.left >= m.canvas.right);
    if (!beside) say(portrait ? 'the D-pad is not under the game' : 'the D-pad is not beside the game');
    if (controls.some((a, i) => controls.some((b, j) => i < j && overlap(a, b)))) say('the arrows overlap');
  }
  for (const [guard, kept] of Object.entries(m.guards)) if (!kept) say(`the browser's ${guard} is not kept off the game`);
  if (m.fullscreen && (!inside(m.fullscreen, m) || overlap(m.fullscreen, m.heading))) say('the full-screen button is off the screen or over the title');
  if (!m.panel || (m.canvas && m.panel.top < m.canvas.bottom)) say('the console panel is not under the game');
  else if (m.panel.right > m.width + 0.5 || m.panelOverflow > 1 || m.panelFont < 12) say('the console text is cut off or too small');
  return faults;
}

async function nextLayout(page) {
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

describe('layout', () => {
  test('on phones, upright and on their side, nothing scrolls sideways, the whole canvas shows and the controls sit under the thumbs', async () => {
    const faults = [];
    for (const game of GAMES) {
      const page = await openGame(game.name, VIEWS[0].viewport);
      for (const view of VIEWS) {
        await page.setViewport(view.viewport); // the same touch screen turned or swapped: no reload
        await nextLayout(page);
        faults.push(...layoutFaults(game.kind, view.name, await page.evaluate(measure)));
        await page.screenshot({ path: path.join(SHOTS, `${game.name}-${view.name}.png`) });
      }
      assert.deepStrictEqual(page.pudwigErrors, [], `the ${game.kind} page threw`);
      await page.close();
    }
    assert.deepStrictEqual(faults, []);
  });

  test('on a desktop without touch no controls show, the canvas is 640 x 480 and a click on it presses nothing', async () => {
    for (const game of GAMES) {
      const page = await openGame(game.name, undefined);
      await waitPhase(page, game.kind, 'title');
      const m = await page.evaluate(measure);
      assert.deepStrictEqual({ z: m.z, x: m.x, arrows: m.arrows.filter(Boolean) }, { z: null, x: null, arrows: [] },
        `touch controls show on the ${game.kind}'s desktop page`);
      assert.match(await page.$eval('#help', (p) => p.textContent), /^(Press ENTER|Enter every floor tile)/,
        `the ${game.kind}'s help on a desktop does not speak of its keys`);
      assert.deepStrictEqual([m.canvas.width, m.canvas.height], [640, 480]);
      assert.ok(m.fullscreen, 'no full-screen button on a desktop browser that has the Fullscreen API');
      await page.mouse.click(m.canvas.left + 320, m.canvas.top + 240);
      await afterTicks(page, 20);
      assert.ok(await showsPhase(page, game.kind, 'title'), `a mouse click on the ${game.kind} left the title`);
      await page.close();
    }
  });

  test('the full-screen button fills the screen with the page and gives it back, and is missing where the browser cannot', async () => {
    const page = await openGame('pudwig100m', undefined);
    const state = () => page.evaluate(() => ({
      full: document.fullscreenElement === document.documentElement,
      label: document.getElementById('fullscreen').textContent,
      focused: document.activeElement && document.activeElement.id,
    }));
    // the label follows the browser's fullscreenchange event, which comes after the change
    const settled = (full) => page.waitForFunction((f) => (document.fullscreenElement !== null) === f &&
      document.getElementById('fullscreen').textContent === (f ? 'Leave full screen' : 'Full screen'),
    { timeout: 10000 }, full).catch(() => {});
    await page.click('#fullscreen');
    await settled(true);
    assert.deepStrictEqual(await state(), { full: true, label: 'Leave full screen', focused: 'canvas' });
    await page.click('#fullscreen');
    await settled(false);
    assert.deepStrictEqual(await state(), { full: false, label: 'Full screen', focused: 'canvas' });
    await page.close();

    const without = await open(site.browser, `${site.server.url}/pudwig100m.html`, {
      preload: [() => {
        Object.defineProperty(Document.prototype, 'fullscreenEnabled', { get: () => false });
        Object.defineProperty(Document.prototype, 'webkitFullscreenEnabled', { get: () => false });
      }],
    });
    await waitStarted(without);
    assert.strictEqual(await without.$('#fullscreen'), null, 'a full-screen button where the browser has no full screen');
    await without.close();
  });
});

// ---- what each gesture presses, read at the game's own key entry points ----

// In the page: the game's touch entry points record the keys instead of
// pressing them, and touch(type, id, x, y) sends one touch event as a phone
// would (a touch goes on to the element it started on) and returns the keys
// pressed while the event was handled.
function recordPresses() {
  window.pressed = [];
  Module._touchKeyboard = (key) => window.pressed.push(`k${key}`);
  Module._touchSpecialKey = (key) => window.pressed.push(`s${key}`);
  const active = new Map();
  window.touch = (type, id, x, y) => {
    if (type === 'touchstart') active.set(id, { target: document.elementFromPoint(x, y) });
    const finger = active.get(id);
    Object.assign(finger, { x, y });
    const made = (i, f) => new Touch({ identifier: i, target: f.target, clientX: f.x, clientY: f.y });
    const changed = made(id, finger);
    if (type === 'touchend') active.delete(id);
    const touches = [...active].map(([i, f]) => made(i, f));
    const pressedBefore = window.pressed.length;
    finger.target.dispatchEvent(new TouchEvent(type, { touches, changedTouches: [changed],
      targetTouches: touches.filter((t) => t.target === finger.target), bubbles: true, cancelable: true }));
    return window.pressed.slice(pressedBefore);
  };
}

const GESTURES = {
  sprint: [
    { name: 'a tap on the game is ENTER, as the finger lifts',
      steps: [['touchstart', 1, 'game'], [], ['touchend', 1, 'game'], ['k13']] },
    { name: 'a finger that stays within 30 px is still a tap',
      steps: [['touchstart', 1, 'game'], [], ['touchmove', 1, 'game', 30, 0], [], ['touchmove', 1, 'game', -20, 25], [],
        ['touchend', 1, 'game', -20, 25], ['k13']] },
    { name: 'a finger that travels past 30 px on the game is no tap, and the sprint has no swipes',
      steps: [['touchstart', 1, 'game'], [], ['touchmove', 1, 'game', 31, 0], [], ['touchend', 1, 'game', 31, 0], []] },
    { name: 'a touch on Z is one z at once; holding, moving and sliding off onto X press nothing more',
      steps: [['touchstart', 1, 'z'], ['k122'], ['touchmove', 1, 'z', 10, 10], [], ['touchmove', 1, 'x'], [],
        ['touchend', 1, 'x'], []] },
    { name: 'two thumbs at once: each touch start is one press of its own button',
      steps: [['touchstart', 1, 'z'], ['k122'], ['touchstart', 2, 'x'], ['k120'], ['touchend', 1, 'z'], [],
        ['touchstart', 1, 'z'], ['k122'], ['touchstart', 3, 'z', 20, 0], ['k122'], ['touchend', 2, 'x'], [],
        ['touchend', 1, 'z'], [], ['touchend', 3, 'z', 20, 0], []] },
  ],
  puzzle: [
    { name: 'a tap on the game is ENTER',
      steps: [['touchstart', 1, 'game'], [], ['touchend', 1, 'game'], ['k13']] },
    { name: 'a swipe is one arrow as it passes 30 px, and no more however far it goes',
      steps: [['touchstart', 1, 'game'], [], ['touchmove', 1, 'game', 30, 10], [], ['touchmove', 1, 'game', 31, 10], ['s102'],
        ['touchmove', 1, 'game', 120, 10], [], ['touchmove', 1, 'game', 0, 100], [], ['touchend', 1, 'game', 0, 100], []] },
    { name: 'a swipe goes along its longer axis: up, left, down',
      steps: [['touchstart', 1, 'game'], [], ['touchmove', 1, 'game', -12, -40], ['s101'], ['touchend', 1, 'game', -12, -40], [],
        ['touchstart', 2, 'game'], [], ['touchmove', 2, 'game', -40, 25], ['s100'], ['touchend', 2, 'game', -40, 25], [],
        ['touchstart', 3, 'game'], [], ['touchmove', 3, 'game', 10, 45], ['s103'], ['touchend', 3, 'game', 10, 45], []] },
    { name: 'a finger lifted past 30 px with no move in between is a swipe, not a tap',
      steps: [['touchstart', 1, 'game'], [], ['touchend', 1, 'game', 0, 50], ['s103']] },
    { name: 'a D-pad arrow presses at the touch; sliding onto another arrow presses that one, off the arrows nothing',
      steps: [['touchstart', 1, 'up'], ['s101'], ['touchmove', 1, 'up', 3, 3], [], ['touchmove', 1, 'right'], ['s102'],
        ['touchmove', 1, 'centre'], [], ['touchmove', 1, 'right'], ['s102'], ['touchmove', 1, 'down'], ['s103'],
        ['touchend', 1, 'down'], []] },
    { name: 'a finger put down between the arrows presses the first arrow it slides onto',
      steps: [['touchstart', 1, 'centre'], [], ['touchmove', 1, 'left'], ['s100'], ['touchend', 1, 'left'], []] },
  ],
};

describe('touch presses', () => {
  test('every gesture presses its key within its own event, once, and nothing once the game has ended', async () => {
    const faults = [];
    for (const game of GAMES) {
      const page = await openGame(game.name, touchScreen(390, 844));
      await page.evaluate(recordPresses);
      const places = {
        game: await boxOf(page, '#canvas'), z: await boxOf(page, '.side-left .thumb'), x: await boxOf(page, '.side-right .thumb'),
        up: await boxOf(page, '.arrow-up'), down: await boxOf(page, '.arrow-down'), left: await boxOf(page, '.arrow-left'),
        right: await boxOf(page, '.arrow-right'),
      };
      if (places.up) places.centre = { x: places.up.x, y: (places.up.y + places.down.y) / 2 };
      const gestures = [...GESTURES[game.kind], { name: 'after ESC nothing presses', ended: true, steps: game.kind === 'sprint'
        ? [['touchstart', 1, 'z'], [], ['touchend', 1, 'z'], [], ['touchstart', 2, 'game'], [], ['touchend', 2, 'game'], []]
        : [['touchstart', 1, 'up'], [], ['touchend', 1, 'up'], [], ['touchstart', 2, 'game'], [], ['touchend', 2, 'game', 0, 50], []] }];
      for (const gesture of gestures) {
        if (gesture.ended) await page.keyboard.press('Escape');
        for (let i = 0; i < gesture.steps.length; i += 2) {
          const [type, id, place, dx = 0, dy = 0] = gesture.steps[i];
          const at = places[place];
          const got = await page.evaluate((...a) => window.touch(...a), type, id, at.x + dx, at.y + dy);
          if (JSON.stringify(got) !== JSON.stringify(gesture.steps[i + 1])) {
            faults.push(`${game.kind}: ${gesture.name}: ${type} of finger ${id} on ${place} pressed ` +
              `[${got}] instead of [${gesture.steps[i + 1]}]`);
          }
        }
      }
      assert.deepStrictEqual(page.pudwigErrors, [], `the ${game.kind} page threw`);
      await page.close();
    }
    assert.deepStrictEqual(faults, []);
  });
});

// ---- both games played with fingers ----

// Taps the game, swipes on it or taps an arrow, and gives a puzzle step the
// ticks it takes before the next.
async function step(page, f, how, letter) {
  const game = await boxOf(page, '#canvas');
  if (how === 'swipe') {
    await f.swipe(1, game.x, game.y, ...SWIPE[letter]);
  } else {
    const arrow = await boxOf(page, `.arrow-${ARROW[letter]}`);
    await f.tap(1, arrow.x, arrow.y);
  }
  await afterTicks(page, 7);
}

// From the puzzle's title: a tap, stage n chosen (right is one stage on), a tap to play.
async function chooseStage(page, f, n, how) {
  const game = await boxOf(page, '#canvas');
  await f.tap(1, game.x, game.y);
  await waitPhase(page, 'puzzle', 'stage');
  for (let i = 1; i < n; i++) await step(page, f, how, 'R');
  await f.tap(1, game.x, game.y);
  await waitPhase(page, 'puzzle', 'walk');
}

describe('playing by touch', () => {
  test('a whole race upright: a tap for ENTER, two thumbs in turn and at once to the finish, a tap back to the title', async () => {
    const page = await openGame('pudwig100m', touchScreen(390, 844));
    const f = fingers(page);
    await waitPhase(page, 'sprint', 'title');
    const game = await boxOf(page, '#canvas');
    const z = await boxOf(page, '.side-left .thumb');
    const x = await boxOf(page, '.side-right .thumb');
    await f.tap(1, game.x, game.y);
    await waitPhase(page, 'sprint', 'countdown');
    await waitPhase(page, 'sprint', 'running');
    // The left thumb on Z, the right one on X while the left is still down,
    // the left lifted and down again while the right is still down, and so on.
    await f.down(1, z.x, z.y);
    const until = Date.now() + 60000;
    for (let pairs = 1; ; pairs++) {
      await f.down(2, x.x, x.y);
      await f.up(1);
      await f.down(1, z.x, z.y);
      await f.up(2);
      if (pairs === 12) await page.screenshot({ path: path.join(SHOTS, 'pudwig100m-race-portrait.png') });
      if (pairs % 10 === 0 && await showsPhase(page, 'sprint', 'result')) break;
      assert.ok(Date.now() < until, 'the runner did not reach the result within a minute of thumbs');
    }
    await f.up(1);
    await f.tap(1, game.x, game.y);
    await waitPhase(page, 'sprint', 'title');
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });

  for (const play of [
    { how: 'swipe', stage: 2, viewport: touchScreen(390, 844), view: 'portrait' },
    { how: 'dpad', stage: 6, viewport: touchScreen(640, 360), view: 'landscape' },
  ]) {
    test(`stage ${play.stage} walked to its clear with ${play.how === 'swipe' ? 'swipes on the game' : 'the D-pad'}, ${play.view}`, async () => {
      const page = await openGame('pudwig1line', play.viewport);
      const f = fingers(page);
      await waitPhase(page, 'puzzle', 'title');
      await chooseStage(page, f, play.stage, play.how);
      const path_ = SOLUTIONS[play.stage - 1];
      for (let i = 0; i < path_.length; i++) {
        await step(page, f, play.how, path_[i]);
        if (i === Math.floor(path_.length / 2)) {
          await page.screenshot({ path: path.join(SHOTS, `pudwig1line-walk-${play.view}.png`) });
        }
      }
      await waitPhase(page, 'puzzle', 'clear', 10000);
      const game = await boxOf(page, '#canvas');
      await f.tap(1, game.x, game.y);
      await waitPhase(page, 'puzzle', 'title');
      assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
      await page.close();
    });
  }

  test('a held touch presses once: on the game one ENTER as it lifts, on an arrow one stage on', async () => {
    const page = await openGame('pudwig1line', touchScreen(360, 640));
    const f = fingers(page);
    await waitPhase(page, 'puzzle', 'title');
    const game = await boxOf(page, '#canvas');
    await f.down(1, game.x, game.y);
    await afterTicks(page, 30);
    assert.ok(await showsPhase(page, 'puzzle', 'title'), 'a finger held on the game pressed ENTER before it lifted');
    await f.up(1);
    await waitPhase(page, 'puzzle', 'stage');
    await afterTicks(page, 20);
    assert.ok(await showsPhase(page, 'puzzle', 'stage'), 'a finger held on the game pressed ENTER more than once');

    // Stages 1, 2 and 3 as the keys choose them, then back to stage 1.
    const shown = async (key) => {
      if (key) await page.keyboard.press(key);
      await afterTicks(page, 5);
      return canvasView(page);
    };
    const first = await shown(null);
    const second = await shown('ArrowRight');
    const third = await shown('ArrowRight');
    await page.keyboard.press('ArrowLeft');
    const back = await shown('ArrowLeft');
    assert.ok(compare(second, third).share < 0.99, 'stages 2 and 3 cannot be told apart, so the test shows nothing');
    assert.ok(compare(first, back).maxDiff <= 3, 'the left arrow key did not bring stage 1 back');

    const right = await boxOf(page, '.arrow-right');
    await f.down(1, right.x, right.y);
    await afterTicks(page, 30);
    await f.up(1);
    const held = await shown(null);
    assert.ok(compare(held, second).maxDiff <= 3, 'a finger held on the right arrow went on by more than one stage');
    assert.deepStrictEqual(page.pudwigErrors, [], 'the page threw');
    await page.close();
  });
});
