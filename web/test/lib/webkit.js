// webkit.js -- Debian's WebKitGTK in the browser tests: its WebKitWebDriver and MiniBrowser, driven over W3C WebDriver
//
// Plain HTTP to the driver, no client library. The driver keeps one session,
// one MiniBrowser window on the X server given, and shows one page at a time;
// a page offers what the tests use of a puppeteer page: evaluate,
// waitForFunction, $eval, screenshot, keyboard.press, close and pudwigErrors.
//
// WebDriver has no way to run a script before a page's own, so each page is
// opened through a small proxy of the test server that puts the tests'
// scripts (the tick counter, an error catcher, and any preload) at the top of
// every HTML page it passes on.
'use strict';

const { spawn } = require('child_process');
const fs = require('fs');
const http = require('http');
const net = require('net');
const { PNG } = require('pngjs');
const { countTicks } = require('./browser');

const DRIVER = process.env.PUDWIG_WEBKITDRIVER || '/usr/bin/WebKitWebDriver';

// The MiniBrowser that comes with Debian's WebKitGTK, in the library folder of
// the machine's architecture.
function miniBrowser() {
  if (process.env.PUDWIG_MINIBROWSER) return process.env.PUDWIG_MINIBROWSER;
  for (const folder of fs.readdirSync('/usr/lib')) {
    const program = `/usr/lib/${folder}/webkit2gtk-4.1/MiniBrowser`;
    if (fs.existsSync(program)) return program;
  }
  throw new Error('no MiniBrowser of WebKitGTK 4.1 is installed (tools/setup --web installs it)');
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// A TCP port free on 127.0.0.1 a moment ago.
function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on('error', reject);
    probe.listen(0, '127.0.0.1', () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// One WebDriver command; resolves to its value, rejects with the driver's error.
function command(port, method, route, body) {
  const text = body === undefined ? '' : JSON.stringify(body);
  return new Promise((resolve, reject) => {
    const ask = http.request({ host: '127.0.0.1', port, method, path: route,
      headers: { 'Content-Type': 'application/json; charset=utf-8', 'Content-Length': Buffer.byteLength(text) } },
    (answer) => {
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => {
        let parsed;
        try {
          parsed = JSON.parse(Buffer.concat(chunks).toString('utf8'));
        } catch {
          reject(new Error(`WebKitWebDriver answered ${method} ${route} with no JSON (HTTP ${answer.statusCode})`));
          return;
        }
        const value = parsed.value;
        if (answer.statusCode !== 200 || (value && value.error)) {
          reject(new Error(`WebKitWebDriver: ${method} ${route}: ${value && value.error}: ${value && value.message}`));
        } else {
          resolve(value);
        }
      });
    });
    ask.on('error', reject);
    ask.end(text);
  });
}

// Runs in the page before its own scripts: what the page throws and leaves
// unhandled is kept in window.pudwigThrown, as puppeteer's pageerror reports
// it. The page's own handlers run after this one, so whether one of them
// handled it (preventDefault) is looked at once they all have.
function catchErrors() {
  window.pudwigThrown = [];
  const keep = (event, thrown) => setTimeout(() => {
    if (!event.defaultPrevented) window.pudwigThrown.push(thrown && thrown.message ? thrown.message : String(thrown));
  }, 0);
  window.addEventListener('error', (event) => keep(event, event.error || event.message));
  window.addEventListener('unhandledrejection', (event) => keep(event, event.reason));
}

// A server in front of target (a URL's origin) that passes every request on
// and puts the scripts (functions, each run once) at the top of each HTML
// page. Resolves to { url, close() }.
function preloadingProxy(target, scripts) {
  const origin = new URL(target);
  const head = '<script>' + scripts.map((f) => `(${f.toString()})();`).join('\n') + '</script>';
  const proxy = http.createServer((request, response) => {
    const forward = http.request({ host: origin.hostname, port: origin.port, method: request.method,
      path: request.url, headers: request.headers }, (answer) => {
      const type = answer.headers['content-type'] || '';
      if (!type.startsWith('text/html')) {
        response.writeHead(answer.statusCode, answer.headers);
        answer.pipe(response);
        return;
      }
      const chunks = [];
      answer.on('data', (chunk) => chunks.push(chunk));
      answer.on('end', () => {
        const page = Buffer.concat(chunks).toString('utf8');
        const at = page.search(/<head[^>]*>/i);
        const body = at < 0 ? head + page
          : page.slice(0, at) + page.slice(at).replace(/<head[^>]*>/i, (tag) => tag + head);
        const headers = { ...answer.headers };
        delete headers['content-length'];
        delete headers['transfer-encoding'];
        response.writeHead(answer.statusCode, headers);
        response.end(body);
      });
    });
    forward.on('error', () => {
      response.writeHead(502);
      response.end();
    });
    request.pipe(forward);
  });
  return new Promise((resolve) => {
    proxy.listen(0, '127.0.0.1', () => resolve({
      url: `http://127.0.0.1:${proxy.address().port}`,
      close: () => new Promise((done) => {
        proxy.close(done);
        proxy.closeAllConnections();
      }),
    }));
  });
}

// WebDriver's codes of the keys the tests press, by puppeteer's names.
const KEYS = { Enter: '\uE007', Escape: '\uE00C', ArrowLeft: '\uE012', ArrowUp: '\uE013',
  ArrowRight: '\uE014', ArrowDown: '\uE015' };

// A script run in the page by Execute Async Script: the function (or an
// expression's text) applied to the arguments, its result awaited, and what
// the page has thrown so far sent along.
const RUN = `const done = arguments[arguments.length - 1];
const [source, args] = arguments;
const thrown = () => (window.pudwigThrown || []).slice();
Promise.resolve().then(() => {
  const run = (0, eval)('(' + source + ')');
  return typeof run === 'function' ? run(...args) : run;
}).then((value) => done({ value: value === undefined ? null : value, thrown: thrown() }),
  (error) => done({ error: String(error && error.message || error), thrown: thrown() }));`;

// A page: the session of the driver on port, with the proxy that serves it.
function makePage(port, session, proxy) {
  const route = `/session/${session}`;
  const page = {
    pudwigErrors: [],
    async evaluate(fn, ...args) {
      const source = typeof fn === 'function' ? fn.toString() : fn;
      const result = await command(port, 'POST', `${route}/execute/async`, { script: RUN, args: [source, args] });
      page.pudwigErrors = result.thrown;
      if (result.error !== undefined) throw new Error(`the page threw: ${result.error}`);
      return result.value;
    },
    async $eval(selector, fn, ...args) {
      return page.evaluate(`(selector, source, args) => (0, eval)('(' + source + ')')(document.querySelector(selector), ...args)`,
        selector, fn.toString(), args);
    },
    // Polls the function from here until it returns something true.
    async waitForFunction(fn, options = {}, ...args) {
      const limit = options.timeout === undefined ? 30000 : options.timeout;
      const every = typeof options.polling === 'number' ? options.polling : 20;
      const until = Date.now() + limit;
      for (;;) {
        const value = await page.evaluate(fn, ...args);
        if (value) return value;
        if (limit && Date.now() > until) throw new Error(`waiting for ${fn.toString().slice(0, 80)} failed: ${limit} ms passed`);
        await sleep(every);
      }
    },
    // The viewport as WebKit shows it, cropped to the clip (CSS pixels at 1:1), as a PNG.
    async screenshot({ clip } = {}) {
      const png = Buffer.from(await command(port, 'GET', `${route}/screenshot`), 'base64');
      if (!clip) return png;
      const whole = PNG.sync.read(png);
      if (clip.x < 0 || clip.y < 0 || clip.x + clip.width > whole.width || clip.y + clip.height > whole.height) {
        throw new Error(`the clip ${JSON.stringify(clip)} is not inside WebKit's ${whole.width} x ${whole.height} view`);
      }
      const cut = new PNG({ width: Math.round(clip.width), height: Math.round(clip.height) });
      PNG.bitblt(whole, cut, Math.round(clip.x), Math.round(clip.y), cut.width, cut.height, 0, 0);
      return PNG.sync.write(cut, { deflateLevel: 0, filterType: 0 }); // read again at once: quick beats small
    },
    // The canvas element's own screenshot, as a PNG.
    async elementScreenshot(selector) {
      const element = await command(port, 'POST', `${route}/element`, { using: 'css selector', value: selector });
      const id = Object.values(element)[0];
      return Buffer.from(await command(port, 'GET', `${route}/element/${id}/screenshot`), 'base64');
    },
    keyboard: {
      press: (name) => page.keyboard.pressAll([name], 0),
      // The keys pressed one after the other, every ms apart, in one chain of actions.
      async pressAll(names, every) {
        const actions = [];
        for (const name of names) {
          const value = KEYS[name] || name;
          if (actions.length && every) actions.push({ type: 'pause', duration: every });
          actions.push({ type: 'keyDown', value }, { type: 'keyUp', value });
        }
        await command(port, 'POST', `${route}/actions`, { actions: [{ type: 'key', id: 'keyboard', actions }] });
      },
    },
    async close() {
      try {
        await command(port, 'POST', `${route}/url`, { url: 'about:blank' });
      } finally {
        await proxy.close();
      }
    },
  };
  return page;
}

// Starts WebKitWebDriver for the X server whose environment is env, and its
// one session (the driver allows no more): a MiniBrowser window. Resolves to
// { newPage(url, scripts), close() }; close() ends the session and the
// driver, whatever state they are in.
async function launchWebKit(env) {
  const port = await freePort();
  // A process group of its own: the browsers it starts end with it.
  const driver = spawn(DRIVER, [`--port=${port}`, '--host=127.0.0.1'],
    { env, stdio: ['ignore', 'ignore', 'pipe'], detached: true });
  const kill = (signal) => {
    try {
      process.kill(-driver.pid, signal);
    } catch {
      // already gone
    }
  };
  const killOnExit = () => kill('SIGKILL'); // node ends without the tests' after()
  process.on('exit', killOnExit);
  let said = '';
  driver.stderr.on('data', (chunk) => { said = (said + chunk).slice(-2000); });
  const ended = new Promise((done) => driver.on('exit', done));
  const pages = new Set();
  const until = Date.now() + 20000;
  for (;;) {
    try {
      const status = await command(port, 'GET', '/status');
      if (status.ready) break;
    } catch (error) {
      if (driver.exitCode !== null || Date.now() > until) {
        kill('SIGKILL');
        process.removeListener('exit', killOnExit);
        throw new Error(`WebKitWebDriver did not start: ${said || error.message}`);
      }
    }
    await sleep(100);
  }
  let session;
  try {
    const created = await command(port, 'POST', '/session', { capabilities: { alwaysMatch: {
      'webkitgtk:browserOptions': { binary: miniBrowser(), args: ['--automation'] } } } });
    session = created.sessionId;
    // 1:1 pixels, the canvas whole in the view, and little else to screenshot
    await command(port, 'POST', `/session/${session}/window/rect`, { width: 700, height: 640 });
  } catch (error) {
    kill('SIGKILL');
    process.removeListener('exit', killOnExit);
    throw error;
  }
  return {
    // A page in the one window: a page still open is closed first.
    async newPage(url, scripts) {
      for (const page of [...pages]) await page.close();
      const proxy = await preloadingProxy(url, [catchErrors, ...scripts]);
      const page = makePage(port, session, proxy);
      pages.add(page);
      const close = page.close;
      page.close = async () => {
        pages.delete(page);
        await close();
      };
      const wanted = new URL(url);
      await command(port, 'POST', `/session/${session}/url`, { url: proxy.url + wanted.pathname + wanted.search });
      return page;
    },
    async close() {
      for (const page of [...pages]) await page.close().catch(() => {});
      await command(port, 'DELETE', `/session/${session}`).catch(() => {});
      kill('SIGTERM');
      await Promise.race([ended, sleep(5000)]);
      kill('SIGKILL'); // the group: any browser left behind too
      process.removeListener('exit', killOnExit);
    },
  };
}

// Opens a page in WebKit with the page's ticks counted (as open() in
// browser.js does), scripts in preload run before the page's own.
function openWebKit(webkit, url, { preload = [] } = {}) {
  return webkit.newPage(url, [countTicks, ...preload]);
}

module.exports = { launchWebKit, openWebKit };
