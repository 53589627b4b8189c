// desktop.js -- the desktop build beside the page: a private Xvfb, the game in it, real key presses, screenshots
'use strict';

const { spawn, execFileSync } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');
const { fromPng } = require('./image');

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A private X server on a display number of its own choosing (-displayfd).
// Resolves to { env, close() }: env runs programs on it with Mesa's software renderer.
function startX() {
  return new Promise((resolve, reject) => {
    const xvfb = spawn('Xvfb', ['-displayfd', '3', '-screen', '0', '1024x768x24', '-nolisten', 'tcp'],
      { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] });
    let text = '';
    const timer = setTimeout(() => reject(new Error('no X server could be started')), 15000);
    xvfb.on('error', reject);
    xvfb.stdio[3].on('data', (chunk) => {
      text += chunk;
      if (!text.includes('\n')) return;
      clearTimeout(timer);
      const env = { ...process.env, DISPLAY: ':' + text.trim(), LIBGL_ALWAYS_SOFTWARE: '1' };
      resolve({ env, close: () => xvfb.kill() });
    });
  });
}

// Runs a program to its end on the X server; returns its standard output.
function run(x, program, args) {
  return execFileSync(program, args, { env: x.env, encoding: 'utf8', timeout: 60000 });
}

// Starts a game from a fresh folder holding the models, its console in UTF-8,
// and gives its window the keyboard. Resolves to { stdout(), exited(), key(), shot(), close() }.
async function startGame(x, program, title, models) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-desktop-'));
  fs.symlinkSync(models, path.join(folder, 'dxf'));
  const env = { ...x.env, LANG: 'C.UTF-8', LC_ALL: 'C.UTF-8' };
  const game = spawn(program, [], { cwd: folder, env, stdio: ['ignore', 'pipe', 'pipe'] });
  let stdout = '';
  let stderr = '';
  let status = null;
  game.stdout.on('data', (chunk) => { stdout += chunk; });
  game.stderr.on('data', (chunk) => { stderr += chunk; });
  // 'close' comes after the output has been read to its end, unlike 'exit'
  const ended = new Promise((done) => game.on('close', (code) => { status = code; done(code); }));

  let window = '';
  for (let i = 0; i < 100 && !window; i++) {
    try {
      window = execFileSync('xdotool', ['search', '--name', `^${title}$`], { env: x.env, encoding: 'utf8' })
        .trim().split('\n')[0];
    } catch (error) {
      await sleep(100); // not there yet
    }
  }
  if (!window) throw new Error(`no window titled "${title}" appeared`);
  execFileSync('xdotool', ['windowfocus', '--sync', window], { env: x.env });
  return {
    stdout: () => stdout,
    stderr: () => stderr,
    // Resolves to the exit status, or null when the game is still running after limit ms.
    exited: (limit) => Promise.race([ended, sleep(limit).then(() => status)]),
    key: (keys, delay = 30) => execFileSync('xdotool', ['key', '--delay', String(delay), ...keys], { env: x.env }),
    shot: () => fromPng(execFileSync('import', ['-window', 'root', '-crop', '640x480+0+0', '+repage', 'png:-'],
      { env: x.env, maxBuffer: 16 << 20 })),
    close: () => {
      if (status === null) game.kill();
      fs.rmSync(folder, { recursive: true, force: true });
    },
  };
}

module.exports = { startX, run, startGame };
