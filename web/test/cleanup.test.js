// cleanup.test.js -- a browser test process stopped from outside still ends its browsers and removes what it made
'use strict';

const { test } = require('node:test');
const assert = require('node:assert');
const { spawn } = require('child_process');
const fs = require('fs');
const os = require('os');
const path = require('path');

const SITE = path.join(__dirname, '../../build-web');

// The processes of group pgid that have not ended (zombies aside), read from /proc.
function groupMembers(pgid) {
  return fs.readdirSync('/proc').filter((pid) => {
    try {
      const fields = fs.readFileSync(`/proc/${pid}/stat`, 'utf8').replace(/^.*\) /s, '').split(' ');
      return fields[2] === String(pgid) && fields[0] !== 'Z';
    } catch {
      return false; // not a process, or one that ended meanwhile
    }
  });
}

// The child starts chromium with the sprint running in it (so that its
// renderer and GPU processes are at work, as in every other test) and copies
// the site, says so, and waits to be stopped. Each folder it removes, it says
// how many of chromium's processes still ran as it did.
const CHILD = `
const fs = require('fs');
${groupMembers}
let chromium = 0;
const rmSync = fs.rmSync;
fs.rmSync = (folder, ...rest) => {
  fs.writeSync(1, 'removing with ' + groupMembers(chromium).length + ' running\\n');
  return rmSync(folder, ...rest);
};
const { serve, launch, open, waitStarted, siteCopy } = require(${JSON.stringify(path.join(__dirname, 'lib/browser'))});
(async () => {
  const server = await serve(${JSON.stringify(SITE)});
  const browser = await launch();
  await waitStarted(await open(browser, server.url + '/pudwig100m.html'));
  siteCopy(${JSON.stringify(SITE)});
  chromium = browser.process().pid;
  console.log('ready ' + chromium);
  setInterval(() => {}, 1000);
})();
`;

for (const signal of ['SIGTERM', 'SIGINT']) {
  test(`stopped by ${signal}, the process leaves no browser running and nothing in the temporary folder`, async () => {
    const tmp = fs.mkdtempSync(path.join(os.tmpdir(), 'pudwig-cleanup-'));
    let held = null;
    try {
      const child = spawn(process.execPath, ['-e', CHILD], { env: { ...process.env, TMPDIR: tmp },
        stdio: ['ignore', 'pipe', 'inherit'] });
      let out = '';
      const pid = await new Promise((resolve, reject) => {
        child.stdout.on('data', (chunk) => {
          out += chunk;
          const ready = /ready (\d+)/.exec(out);
          if (ready) resolve(Number(ready[1]));
        });
        child.on('exit', (code) => reject(new Error(`the child ended first (status ${code})`)));
      });
      assert.ok(fs.readdirSync(tmp).length >= 2, 'the child made no profile or site copy: this test proves nothing');
      // One of chromium's other processes held stopped, as a loaded machine
      // may hold it: it has to end all the same.
      held = groupMembers(pid).find((member) => member !== String(pid));
      assert.ok(held, 'chromium started no other process: this test proves nothing');
      process.kill(Number(held), 'SIGSTOP');
      const ended = new Promise((resolve) => child.on('exit', resolve));
      child.kill(signal);
      await ended;
      // chromium leads a process group of its own: none of it may run on when
      // its profile is removed, for its renderer and GPU processes write into
      // it as they end, and make it anew once it is gone
      const removals = [...out.matchAll(/removing with (\d+) running/g)].map((m) => Number(m[1]));
      assert.ok(removals.length >= 2, 'the profile and the site copy were not removed as the process ended');
      assert.deepStrictEqual(removals.filter((n) => n > 0), [], "folders removed while chromium's processes still ran");
      assert.deepStrictEqual(groupMembers(pid), [], "chromium's processes still run after their test process ended");
      await new Promise((done) => setTimeout(done, 500));
      assert.deepStrictEqual(fs.readdirSync(tmp), [], 'the stopped process left folders behind');
    } finally {
      if (held) {
        try {
          process.kill(Number(held), 'SIGKILL');
        } catch {
          // ended, as it should have
        }
      }
      fs.rmSync(tmp, { recursive: true, force: true });
    }
  });
}
