// cleanup.test.js -- a browser test process stopped from outside still ends its browsers and removes what it made
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const SITE = path.join(__dirname, '../../build-web');

// The child starts chromium and copies the site, says so, and waits to be stopped.
const CHILD = `
const { launch, siteCopy } = require(${JSON.stringify(path.join(__dirname, 'lib/browser'))});
(async () => {
  const browser = await launch();
  await (await browser.newPage()).goto('about:blank');
  siteCopy(${JSON.stringify(SITE)});
  console.log('ready ' + browser.process().pid);
  setInterval(() => {}, 1000);
})();
`;

for (const signal of ['SIGTERM', 'SIGINT']) {
  test(`stopped by ${signal}, the process leaves no browser running and nothing in the temporary folder`, async () => {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-cleanup-'));
    try {
      const child = spawn(process.execPath, ['-e', CHILD], { env: { ...process.env, TMPDIR: tmp },
        stdio: ['ignore', 'pipe', 'inherit'] });
      const pid = await new Promise((resolve, reject) => {
        let out = '';
        child.stdout.on('data', (chunk) => {
          out += chunk;
          const ready = /ready (\d+)/.exec(out);
          if (ready) resolve(Number(ready[1]));
        });
        child.on('exit', (code) => reject(new Error(`the child ended first (status ${code})`)));
      });
      assert.ok(fs.readdirSync(tmp).length >= 2, 'the child made no profile or site copy: this test proves nothing');
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill(signal);
      await ended;
      const alive = () => { try { process.kill(pid, 0); return true; } catch { return false; } };
      for (let i = 0; i < 50 && alive(); i++) await new Promise((done) => setTimeout(done, 100));
      assert.ok(!alive(), 'chromium still runs after its test process ended');
      assert.deepStrictEqual(fs.readdirSync(tmp), [], 'the stopped process left folders behind');
    } finally {
      fs.rmSync(tmp, { recursive: true, force: true });
    }
  });
}
