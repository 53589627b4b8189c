// phases.js -- which phase a game shows, read from the colours of its frame: the way a test waits for a phase
'use strict';

const { canvasView, sleep } = require('./browser');

// Colours of the lettering as the pages draw it.
const SPRINT = { blue: [154, 154, 255], red: [255, 154, 154], green: [154, 255, 154], grey: [126, 126, 126] };
const PUZZLE = { blue: [166, 166, 255], red: [255, 167, 167], green: [166, 255, 166] };

// Where captions stand, in the game's 640 x 480 window pixels.
const WINDOW = { x: 0, y: 0, w: 640, h: 480 };
const DIGIT = { x: 240, y: 50, w: 160, h: 160 };   // the sprint's count-down
const CENTRE = { x: 150, y: 75, w: 340, h: 90 };   // START and FINISH
const TIME = { x: 0, y: 25, w: 260, h: 60 };       // the running time, top left
const RESULT = { x: 170, y: 95, w: 300, h: 110 };  // the finish time

// Pixels of a frame within 10/255 of a colour in every channel, inside a
// region of the window, counted as if the frame were 640 x 480 (a canvas
// shown smaller holds fewer pixels of everything).
function count(picture, colour, region) {
  const scale = picture.width / 640;
  const x0 = Math.floor(region.x * scale);
  const y0 = Math.floor(region.y * scale);
  const x1 = Math.min(picture.width, Math.ceil((region.x + region.w) * scale));
  const y1 = Math.min(picture.height, Math.ceil((region.y + region.h) * scale));
  let n = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = 4 * (y * picture.width + x);
      if (Math.abs(picture.data[i] - colour[0]) <= 10 && Math.abs(picture.data[i + 1] - colour[1]) <= 10 &&
          Math.abs(picture.data[i + 2] - colour[2]) <= 10) n++;
    }
  }
  return n / (scale * scale);
}

// Each phase as a test of a frame. The sprint's title is its blue lettering;
// the count-down its green digit; START and FINISH the grey caption in the
// middle; running the red time at the top left; the result the red finish
// time with no title over it. The puzzle's title has the green 1LINE under
// its blue lettering; the stage selection only blue lettering; a walk no
// lettering at all; a clear the blue CLEAR; a fall the red prompt, which blinks.
const PHASES = {
  sprint: {
    title: (f) => count(f, SPRINT.blue, WINDOW) >= 5000,
    countdown: (f) => count(f, SPRINT.green, DIGIT) >= 1500,
    start: (f) => count(f, SPRINT.grey, CENTRE) >= 5000,
    running: (f) => count(f, SPRINT.red, TIME) >= 300,
    result: (f) => count(f, SPRINT.red, RESULT) >= 2000 && count(f, SPRINT.blue, WINDOW) < 100,
  },
  puzzle: {
    title: (f) => count(f, PUZZLE.blue, WINDOW) >= 5000 && count(f, PUZZLE.green, WINDOW) >= 1000,
    stage: (f) => count(f, PUZZLE.blue, WINDOW) >= 5000 && count(f, PUZZLE.green, WINDOW) < 100 &&
      count(f, PUZZLE.red, WINDOW) < 100,
    walk: (f) => count(f, PUZZLE.blue, WINDOW) < 100 && count(f, PUZZLE.green, WINDOW) < 100 &&
      count(f, PUZZLE.red, WINDOW) < 100,
    clear: (f) => count(f, PUZZLE.blue, WINDOW) >= 5000 && count(f, PUZZLE.red, WINDOW) < 100,
    fall: (f) => count(f, PUZZLE.red, WINDOW) >= 1500 && count(f, PUZZLE.blue, WINDOW) < 100,
  },
};

// Takes frames (take() resolves to one) until one shows the phase; resolves
// to that frame. Fails, saying what did not show, after limit ms.
async function waitFrame(take, game, phase, limit = 30000) {
  const shows = PHASES[game][phase];
  const until = Date.now() + limit;
  for (;;) {
    const frame = await take();
    if (shows(frame)) return frame;
    if (Date.now() > until) throw new Error(`the ${game} did not show its ${phase} within ${limit / 1000} s`);
    await sleep(50);
  }
}

// Screenshots a page's canvas until it shows the phase.
function waitPhase(page, game, phase, limit = 30000) {
  return waitFrame(() => canvasView(page), game, phase, limit);
}

// Whether the canvas shows the phase now.
async function showsPhase(page, game, phase) {
  return PHASES[game][phase](await canvasView(page));
}

module.exports = { PHASES, waitFrame, waitPhase, showsPhase };
