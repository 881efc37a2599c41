// What the browser tests share: the site served on a port of its own (port 0), Debian's chromium
// driven by playwright-core (it downloads no browser), and helpers that play the game through
// window.cuisineQuiz.run and real pointer or touch input at the `where` positions.
import { createRequire } from 'node:module';
import fs from 'node:fs';
import { execFileSync } from 'node:child_process';
import http from 'node:http';
import https from 'node:https';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

// A browser test that has not ended by then has hung: it fails rather than holding the run up.
export const kTestTimeoutMs = 240000;

export const repo = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
export const site = process.env.CQ_WEB_SITE || path.join(repo, 'build-web/site');
const require = createRequire(path.join(repo, 'build-web/node/package.json'));
const { chromium } = require('playwright-core');

const { siteHandler, kTypes } = await import(path.join(repo, 'tools/web/serve_site.mjs'));

// Serves the site as a host does (tools/web/serve_site.mjs: precompressed copies, caching allowed);
// `overrides` maps a path to a body served in its place (never cached). A path in `held` is answered only
// once release() is called (arrived() resolves when its request has come). requests lists the paths asked for.
// A path in `trickle` is sent plain, in 20 parts `trickle[path]` ms apart, as over a slow network. Paths may
// name the site's files by their plain names ('/cuisine-quiz.wasm'): they stand for their content names.
export async function serveSite({ overrides = {}, held = null, trickle = {} } = {}) {
  // A content name's plain name ('/cuisine-quiz.1a2b3c.wasm' -> '/cuisine-quiz.wasm'), looked up at each request:
  // a test may add overrides while the server runs.
  const named = fs.existsSync(path.join(site, 'site-files.json')) ? siteFiles() : {};
  const plainOf = Object.fromEntries(Object.entries(named).filter(([, v]) => typeof v === 'string')
    .map(([plain, content]) => ['/' + content, '/' + plain]));
  let release, arrived;
  const released = new Promise((resolve) => { release = resolve; });
  const came = new Promise((resolve) => { arrived = resolve; });
  const requests = [];
  const serve = siteHandler(site);
  const server = http.createServer(async (req, res) => {
    const url = new URL(req.url, 'http://localhost');
    let name = decodeURIComponent(url.pathname);
    if (name.endsWith('/')) name += 'index.html';
    requests.push({ name, at: Date.now() });
    const plain = plainOf[name] || name;
    if (name === held || plain === held || (held instanceof RegExp && held.test(name))) {
      arrived();
      await released;
    }
    if (name in overrides || plain in overrides) {
      res.writeHead(200, { 'Content-Type': kTypes[path.extname(name)] || 'text/plain', 'Cache-Control': 'no-store' });
      res.end(name in overrides ? overrides[name] : overrides[plain]);
      return;
    }
    const slow = name in trickle ? trickle[name] : trickle[plain];
    if (slow !== undefined) {
      fs.readFile(path.join(site, path.normalize(name)), (error, body) => {
        if (error) { res.writeHead(404); res.end(); return; }
        res.writeHead(200, { 'Content-Type': kTypes[path.extname(name)] || 'application/octet-stream',
          'Cache-Control': 'no-store', 'Content-Length': body.length });
        const part = Math.ceil(body.length / 20);
        (function send(at) {
          if (at >= body.length) { res.end(); return; }
          res.write(body.subarray(at, at + part));
          setTimeout(send, slow, at + part);
        })(0);
      });
      return;
    }
    serve(req, res);
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const origin = `http://127.0.0.1:${server.address().port}`;
  return {
    origin, release, arrived: () => came, requests,
    close: () => new Promise((resolve) => { server.closeAllConnections(); server.close(resolve); }),
  };
}

// The site's files by their plain names (site-files.json, which the build writes): {name: path}.
export function siteFiles() {
  const list = JSON.parse(fs.readFileSync(path.join(site, 'site-files.json'), 'utf8'));
  return Object.fromEntries(list.files.map((f) => [f.name, f.path]));
}

export function chromiumPath() {
  if (process.env.CQ_CHROMIUM) return process.env.CQ_CHROMIUM;
  for (const dir of (process.env.PATH || '').split(':')) {
    const candidate = path.join(dir, 'chromium');
    if (dir && fs.existsSync(candidate)) return candidate;
  }
  return '/usr/bin/chromium';
}

// A fresh browser with a user-data folder of its own (removed on close).
// contextOptions: playwright's (hasTouch, isMobile, viewport, offline...).
export async function launch({ extraArgs = [], contextOptions = {} } = {}) {
  const userData = fs.mkdtempSync(path.join(os.tmpdir(), 'cq-chromium-'));
  const args = ['--enable-unsafe-swiftshader', '--disable-background-networking', '--disable-component-update',
    '--disable-sync', '--no-first-run', '--mute-audio', ...extraArgs];
  const context = await chromium.launchPersistentContext(userData, {
    executablePath: chromiumPath(), headless: true, args,
    chromiumSandbox: process.getuid && process.getuid() !== 0,
    viewport: { width: 540, height: 960 }, ...contextOptions,
  });
  return {
    context,
    async close() { await context.close(); fs.rmSync(userData, { recursive: true, force: true }); },
  };
}

// Opens the game and waits until it runs (or the page says why not). A tab opened by playwright has an
// entry before the game's in its history (about:blank); with `history: false` the game's tab is opened as a
// link opens a new tab, with none.
export async function openGame(context, origin, query = 'seed=1', { wait = 'running', history = true } = {}) {
  let page;
  if (history) {
    page = await context.newPage();
    watchLog(page);
    await page.goto(`${origin}/?${query}`);
  } else {
    const opener = await context.newPage();
    await opener.goto(`${origin}/settings.json`);
    [page] = await Promise.all([context.waitForEvent('page'),
      opener.evaluate((url) => window.open(url, '_blank', 'noopener'), `${origin}/?${query}`)]);
    watchLog(page);
    await opener.close();
  }
  await waitState(page, wait);
  return page;
}

// Waits until the page's game runs, by its ready promise: a game that cannot start fails the wait at once,
// with the page's reason. A page that loads anew under the wait (taking a new build) is watched by its state.
// It returns as soon as run works, before the game's first live frame (openGame polls the state, which lets a
// frame or more go by first).
export async function waitReady(page) {
  let outcome;
  try {
    await page.waitForFunction(() => window.cuisineQuiz, null, { timeout: 60000 });  // a new tab may be blank still
    outcome = await page.evaluate(() => Promise.race([
      window.cuisineQuiz.ready.then(() => window.cuisineQuiz.state, (e) => e.message),
      new Promise((resolve) => setTimeout(() => resolve(`${window.cuisineQuiz.state} after 60 s`), 60000)),
    ]));
  } catch (e) {
    if (!/context was destroyed|navigat/i.test(e.message)) throw e;
    return waitState(page, 'running');
  }
  if (outcome !== 'running') throw new Error(`the game does not run: ${outcome}; its log:\n${page.cqLog.join('\n')}`);
}

function watchLog(page) {
  page.cqLog = [];
  page.on('console', (m) => page.cqLog.push(m.text()));
  page.on('pageerror', (e) => page.cqLog.push('page error: ' + e.message));
}

// A fresh browser with the game open (launch's options in `browser`, the address's in `query`), handed to
// fn; the browser is closed however fn ends.
export async function withGame(origin, { browser: options = {}, query = 'seed=1', history = true } = {}, fn) {
  const browser = await launch(options);
  try {
    return await fn(await openGame(browser.context, origin, query, { history }), browser);
  } finally {
    await browser.close();
  }
}

export async function waitState(page, state) {
  await page.waitForFunction((s) => window.cuisineQuiz && window.cuisineQuiz.state === s, state, { timeout: 60000 })
    .catch(async (e) => {
      const now = await page.evaluate(() => window.cuisineQuiz && window.cuisineQuiz.state).catch(() => '?');
      throw new Error(`the page is ${now}, not ${state}; its log:\n${page.cqLog.join('\n')}\n${e.message}`);
    });
}

// Runs driver commands; fails the test on any status but `expected`.
export async function play(page, script, expected = 0) {
  const result = await page.evaluate((text) => window.cuisineQuiz.run(text), script);
  if (result.status !== expected)
    throw new Error(`script status ${result.status} (expected ${expected}):\n${script}\noutput:\n${result.output}`);
  return result.output;
}

// The centre of an object on the page, in CSS pixels (the driver's `where`).
export async function centre(page, name) {
  const out = (await play(page, `where ${name}`)).trim().split('\n').pop();
  const [x, y, w, h] = out.split(/\s+/).map(Number);
  if (![x, y, w, h].every(Number.isFinite) || w <= 0 || h <= 0) throw new Error(`where ${name} said "${out}"`);
  return { x: x + w / 2, y: y + h / 2 };
}

// A real click (mouse) or tap (touch screen) on an object, then frames for it to land.
export async function press(page, name, { touch = false } = {}) {
  const { x, y } = await centre(page, name);
  if (touch) await page.touchscreen.tap(x, y);
  else await page.mouse.click(x, y);
  // The input event reaches the game's next live frame.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

export async function records(page) {
  const lines = (await play(page, 'dump records')).trim().split('\n');
  const out = {};
  for (const line of lines) {
    const space = line.indexOf(' ');
    if (space > 0) out[line.slice(0, space)] = JSON.parse(line.slice(space + 1));
  }
  return out;
}

// The page as the browser shows it (or the CSS pixels of `clip`, {x, y, width, height}): how many distinct
// colours (16 levels a channel) in a coarse sample.
export async function shownColours(page, clip = undefined) {
  const png = (await page.screenshot(clip ? { clip } : {})).toString('base64');
  return page.evaluate(async (data) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const copy = document.createElement('canvas');
    copy.width = 54; copy.height = 96;
    const g = copy.getContext('2d');
    g.drawImage(picture, 0, 0, copy.width, copy.height);
    const pixels = g.getImageData(0, 0, copy.width, copy.height).data;
    const seen = new Set();
    for (let i = 0; i < pixels.length; i += 4) seen.add((pixels[i] >> 4) << 8 | (pixels[i + 1] >> 4) << 4 | (pixels[i + 2] >> 4));
    return seen.size;
  }, png);
}

// A stand-in for the notification web service over HTTPS (a certificate made for the run; the browser is
// started with --ignore-certificate-errors for it). It answers every getNotifications with `answer`, and
// the others with {}; `cors` false leaves Access-Control-Allow-Origin out. requests lists the actions.
export async function notificationService({ answer, cors = true }) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cq-service-'));
  execFileSync('openssl', ['req', '-x509', '-newkey', 'rsa:2048', '-nodes', '-days', '1', '-subj', '/CN=127.0.0.1',
    '-addext', 'subjectAltName=IP:127.0.0.1', '-keyout', path.join(dir, 'key.pem'), '-out', path.join(dir, 'cert.pem')],
  { stdio: 'ignore' });
  const requests = [];
  const server = https.createServer({
    key: fs.readFileSync(path.join(dir, 'key.pem')), cert: fs.readFileSync(path.join(dir, 'cert.pem')),
  }, (req, res) => {
    const url = new URL(req.url, 'https://localhost');
    requests.push({ path: url.pathname, action: url.searchParams.get('action'), origin: req.headers.origin });
    const headers = { 'Content-Type': 'application/json' };
    if (cors) headers['Access-Control-Allow-Origin'] = req.headers.origin || '*';
    res.writeHead(200, headers);
    res.end(url.searchParams.get('action') === 'getNotifications' ? answer : '{}');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    host: `127.0.0.1:${server.address().port}`, requests,
    close: () => new Promise((resolve) => {
      server.closeAllConnections();
      server.close(() => { fs.rmSync(dir, { recursive: true, force: true }); resolve(); });
    }),
  };
}

// A file of the page's data folder, or null.
export async function dataFile(page, name) {
  return page.evaluate((n) => {
    try { return Module.FS.readFile('/data/' + n, { encoding: 'utf8' }); } catch (e) { return null; }
  }, name);
}

// For a page's init script (context.addInitScript): counts its WebGL draw calls (clears included) in
// window.cqDrawCalls, and sets window.cqFirstDrawnMs once the frame of its first draw has been painted
// (independent of the page's own figures, so that older builds are measured the same way).
export function watchDrawing() {
  window.cqDrawCalls = 0;
  window.cqFirstDrawnMs = null;
  let drawing = false;
  for (const kind of [window.WebGLRenderingContext, window.WebGL2RenderingContext]) {
    if (!kind) continue;
    for (const name of ['drawElements', 'drawArrays', 'clear']) {
      const original = kind.prototype[name];
      kind.prototype[name] = function (...args) {
        window.cqDrawCalls++;
        if (name !== 'clear' && !drawing) {
          drawing = true;
          setTimeout(() => { window.cqFirstDrawnMs = performance.now(); }, 0);
        }
        return original.apply(this, args);
      };
    }
  }
}

// The phone the browser build's budgets are measured on (bench/): 412 x 915 CSS pixels at density 2, touch.
export const benchPhone = { hasTouch: true, isMobile: true, deviceScaleFactor: 2, viewport: { width: 412, height: 915 } };

// Says on the console when watchDrawing has seen the first frame painted, so that a visit waits for it
// without evaluating anything in the page meanwhile: Playwright's waitForFunction first installs its own
// script in the page, 25 ms of the main thread at CPU x6 in the middle of the game's start.
export function signalFirstDrawn() {
  let value = window.cqFirstDrawnMs;
  Object.defineProperty(window, 'cqFirstDrawnMs', {
    configurable: true,
    get: () => value,
    set: (v) => { value = v; if (v !== null) console.debug('cq-first-drawn'); },
  });
}

// Resolves once the page says the first frame is painted (with watchDrawing and signalFirstDrawn as its
// init scripts); asked for before the page is opened.
export function whenFirstDrawn(page, timeout = 180000) {
  return page.waitForEvent('console', { predicate: (m) => m.text() === 'cq-first-drawn', timeout });
}
