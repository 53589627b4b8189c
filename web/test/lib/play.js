// play.js -- one play of each game, written once and played on the page and on the desktop alike
'use strict';

const fs = require('fs');
const path = require('path');
const { afterTicks, canvasShot, sleep } = require('./browser');
const { compare } = require('./image');
const { PHASES, waitFrame } = require('./phases');

// Places of the captions that change between two screenshots of the same
// phase, in window pixels: the blinking prompts and the finish time.
const MASK = {
  promptLow: { x: 140, y: 346, w: 366, h: 64 },  // PUSH ENTER on the titles
  promptMid: { x: 138, y: 274, w: 356, h: 62 },  // PUSH ENTER after a result, a clear or a fall
  finishTime: { x: 110, y: 88, w: 420, h: 124 }, // the sprint's result time, as wide as 99.99
};

const SOLUTIONS = fs.readFileSync(path.join(__dirname, '../../../tests/e2e/solutions.txt'), 'utf8')
  .split('\n');
const ARROW = { L: 'Left', U: 'Up', R: 'Right', D: 'Down' };
const BACK = { L: 'R', R: 'L', U: 'D', D: 'U' };

// Whether two frames differ in more than a few hundred pixels by more than
// a faint shade: another count-down digit, not a frame drawn again.
const anotherFrame = (a, b) => (1 - compare(a, b, [], 48).share) * a.width * a.height >= 300;

// The sprint: the title, ENTER, the count-down's 3, 2 and 1, START, z and x
// in turn to the finish, the result, ENTER back to the title. Each count-down
// shot is a frame that shows its digit: the first digit after ENTER is 3, and
// each later one the first digit frame unlike the shot before, so a page or
// window that shows the game's seconds late under load is waited for rather
// than taken a digit behind. One that shows no new digit within its second
// (or START within its own) is kept as late and not compared: a busy machine
// may take longer than that for a screenshot.
async function playSprint(d) {
  await d.see('title', 1000);
  await d.shot('title', [MASK.promptLow]);
  const enter = await d.keys(['Return']);
  let before = null; // the last digit caught in time
  for (const digit of [3, 2, 1]) {
    const second = enter + (4 - digit) * 1000;
    await d.until(second + 200);
    const earlier = before;
    const name = `countdown-${digit}`;
    // after a digit missed, the next digit unlike the last one caught may be the missed one
    const deadline = digit === 3 || earlier ? second + 1000 : -Infinity;
    const picture = await d.shotOnce(name, [], deadline,
      (f) => PHASES.sprint.countdown(f) && (!earlier || anotherFrame(f, earlier)));
    before = d.shots[name].late ? null : picture;
  }
  await d.until(enter + 4200);
  await d.shotOnce('start', [], enter + 5000, PHASES.sprint.start);
  await d.mash(['z', 'x'], 300, 20);
  await d.see('result', 2500);
  await d.shot('result', [MASK.finishTime, MASK.promptMid]);
  await d.keys(['Return']);
  await d.see('title', 600);
  await d.shot('title-again', [MASK.promptLow]);
}

// Walks a path of arrow letters, each key once the step before has ended
// (0.4 s on the desktop): a key pressed while the figure still steps would be
// ignored, and a busy machine stretches a step's five ticks.
async function walk(d, letters) {
  for (const letter of letters) {
    await d.keys([ARROW[letter]]);
    await d.stepped(400);
  }
}

// The puzzle: the title, stage 3 chosen and walked to its clear, ENTER back
// to the title, stage 3 again, two steps and one back onto a visited tile: the fall.
async function playPuzzle(d) {
  const stage3 = SOLUTIONS[2].trim();
  await d.see('title', 1000);
  await d.shot('title', [MASK.promptLow]);
  await d.keys(['Return', 'Right', 'Right']);
  await d.see('stage', 500);
  await d.shot('stage', []);
  await d.keys(['Return']);
  await d.see('walk', 500);
  await d.shot('walk-start', []);
  await walk(d, stage3);
  await d.see('clear', 1200);
  await d.shot('clear', [MASK.promptMid]);
  await d.keys(['Return']);
  await d.see('title', 500);
  await d.shot('title-walked', [MASK.promptLow]);
  await d.keys(['Return']);
  await d.see('stage', 300);
  await d.keys(['Return']);
  await d.see('walk', 300);
  await walk(d, stage3.slice(0, 2) + BACK[stage3[1]]);
  await d.see('fall', 3000);
  await d.shot('fall', [MASK.promptMid]);
}

// Key names as puppeteer knows them.
const PAGE_KEY = { Return: 'Enter', Escape: 'Escape', Left: 'ArrowLeft', Up: 'ArrowUp',
  Right: 'ArrowRight', Down: 'ArrowDown', z: 'z', x: 'x' };

// The shots of a play: { name: { picture, masks, late } } in the order taken;
// late marks a shot that ended after its deadline. see(phase, ms) waits ms
// after a key and then until the frame shows the phase (of game, 'sprint' or
// 'puzzle'); stepped(ms) waits for the end of a puzzle step.
function driver(press, pressMany, take, game, stepped) {
  const shots = {};
  return {
    shots,
    wait: sleep,
    see: async (phase, ms) => {
      await sleep(ms);
      await waitFrame(take, game, phase);
    },
    stepped,
    until: (time) => sleep(Math.max(0, time - Date.now())),
    // resolves to the time just before the first key went out
    keys: async (names) => { const before = Date.now(); await press(names); return before; },
    mash: (names, count, every) => pressMany(Array.from({ length: count }, (_, i) => names[i % names.length]), every),
    shot: async (name, masks, deadline = Infinity) => {
      const picture = await take();
      shots[name] = { picture, masks, late: Date.now() > deadline };
    },
    // Takes frames until one shows(); the shot is late when none did by the
    // deadline. Resolves to the last frame taken.
    shotOnce: async (name, masks, deadline, shows) => {
      for (;;) {
        const picture = await take();
        const late = Date.now() > deadline;
        if (shows(picture) || late) {
          shots[name] = { picture, masks, late };
          return picture;
        }
        await sleep(20);
      }
    },
  };
}

// Plays on a page of the game ('sprint' or 'puzzle'): key events and
// screenshots of the canvas. A step ends after seven of the game's ticks.
function pageDriver(page, game) {
  const press = async (names, every = 30) => {
    // WebKit's keys go as one chain of WebDriver actions, each key a round trip otherwise
    if (page.keyboard.pressAll) {
      await page.keyboard.pressAll(names.map((name) => PAGE_KEY[name]), every);
      return;
    }
    for (const name of names) {
      await page.keyboard.press(PAGE_KEY[name]);
      await sleep(every);
    }
  };
  // a screenshot waits for a fresh frame itself
  return driver(press, press, () => canvasShot(page), game, () => afterTicks(page, 7));
}

// Plays the desktop game ('sprint' or 'puzzle'): real key presses through
// xdotool and screenshots of the window. A step has ended once, after the
// time given, two screenshots in a row are the same.
function desktopDriver(desktop, game) {
  const take = async () => desktop.shot();
  const stepped = async (ms) => {
    await sleep(ms);
    const until = Date.now() + 30000;
    for (let last = await take(); ;) {
      const next = await take();
      if (compare(last, next).maxDiff === 0) return;
      if (Date.now() > until) throw new Error(`the ${game}'s step did not end within 30 s`);
      last = next;
    }
  };
  return driver(async (names) => desktop.key(names), async (names, every) => desktop.key(names, every),
    take, game, stepped);
}

module.exports = { MASK, playSprint, playPuzzle, pageDriver, desktopDriver };
