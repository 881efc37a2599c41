// What the page costs a phone: a still screen draws nothing and a hidden page runs no frame; the first frame
// comes before the later cuisines' pictures, which a cuisine opened early shows once they have come; the
// site served as a host serves it (precompressed copies, types, caching) so that a second visit fetches
// none of the game's files; and a script's `adverts no-fill interstitial` holds in a game that ran before it.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import zlib from 'node:zlib';

import {
  kTestTimeoutMs, launch, openGame, play, press, repo, serveSite, shownColours, site, siteFiles, watchDrawing,
} from './harness.mjs';
import { unpackFiles } from '../../tools/web/site_files.mjs';

const counts = (page) => page.evaluate(() => ({
  draws: window.cqDrawCalls, presents: window.cuisineQuiz.presents, frames: window.cuisineQuiz.frames,
}));
const nextFrames = (page) =>
  page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
const setVisibility = (page, state) => page.evaluate((s) => {
  Object.defineProperty(document, 'visibilityState', { value: s, configurable: true });
  document.dispatchEvent(new Event('visibilitychange'));
}, state);

const kTutorialAndPlay = ['adverts no-fill interstitial', 'frames 100', 'tap Tutorial/Button_Close',
  'tap Tutorial/Button_Next', 'tap Tutorial/Button_Next', 'tap Tutorial/Button_Next', 'tap Tutorial/Button_Close',
  'frames 5', 'tap StartMenu/Button_Play', 'frames 5'];

// World Classics' six dishes (3, 2, 1, 0, 3 and 3 stars: the silver keys make a gold key), each result
// checked with no interstitial over it, then the gold key spent on the Turkish cuisine and its first dish opened.
const kToTheTurkishDish = [...kTutorialAndPlay, 'tap Category_BASIC', 'frames 5', 'tap CategoryMenu_BASIC/Question_0',
  'frames 40',
  'tap Option1', 'tap Option2', 'tap Option4', 'frames 42', 'expect ThreeStars active', 'expect AdOverlay inactive',
  'tap ThreeStars/Button_Next', 'frames 30',
  'tap Option1', 'tap Option0', 'tap Option2', 'tap Option4', 'frames 42', 'expect TwoStars active',
  'expect AdOverlay inactive', 'tap TwoStars/Button_Next', 'frames 30',
  'tap Option0', 'tap Option1', 'tap Option2', 'tap Option3', 'tap Option5', 'frames 42', 'expect OneStars active',
  'expect AdOverlay inactive', 'tap OneStars/Button_Next', 'frames 30',
  'tap Option0', 'tap Option1', 'tap Option2', 'frames 42', 'expect NoStars active', 'expect AdOverlay inactive',
  'tap NoStars/Button_Next', 'frames 30',
  'tap Option0', 'tap Option4', 'tap Option5', 'frames 2', 'expect AdOverlay inactive', 'tap ThreeStars/Button_Next',
  'frames 30',
  'tap Option0', 'tap Option1', 'tap Option2', 'frames 2', 'expect AdOverlay inactive', 'tap ThreeStars/Button_Close',
  'frames 5', 'tap CategoryMenu_BASIC/Button_Back', 'tap MainMenu/Category_TURKISH/KeyButton', 'frames 20',
  'tap SpendGoldKey/Button_Confirm', 'frames 5', 'tap Category_TURKISH', 'frames 5',
  'tap CategoryMenu_TURKISH/Question_0', 'frames 60', 'expect QuestionImage active'].join('\n');

// The CSS pixels of an object on the page.
async function box(page, name) {
  const [x, y, width, height] = (await play(page, `where ${name}`)).trim().split('\n').pop().split(/\s+/).map(Number);
  return { x, y, width, height };
}

describe('a still screen and a hidden page', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  test('a still screen issues no draw call and keeps its picture; a hidden page runs no frame', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch();
    try {
      await browser.context.addInitScript(watchDrawing);
      const page = await openGame(browser.context, server.origin);
      await play(page, [...kTutorialAndPlay, 'frames 60', 'expect MainMenu active'].join('\n'));
      // Pictures that come are drawn when they come: the still screen is the one after them.
      await page.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 60000 });
      await page.waitForTimeout(500);
      const still = await counts(page);
      await page.waitForTimeout(1000);
      const later = await counts(page);
      assert.ok(later.frames - still.frames >= 20, `the frame loop ran (${later.frames - still.frames} frames)`);
      assert.equal(later.draws - still.draws, 0, 'draw calls on a still screen');
      assert.equal(later.presents - still.presents, 0, 'frames presented on a still screen');
      assert.ok(await shownColours(page) > 8, 'the canvas still shows the cuisines');

      // Something changes: it is drawn.
      await press(page, 'MainMenu/Button_Shop');
      await nextFrames(page);
      const changed = await counts(page);
      assert.ok(changed.draws > later.draws && changed.presents > later.presents, 'a changed screen is drawn');

      await setVisibility(page, 'hidden');
      const hidden = await counts(page);
      await page.waitForTimeout(1000);
      assert.equal((await counts(page)).frames - hidden.frames, 0, 'frames while the page is hidden');
      await setVisibility(page, 'visible');
      await page.waitForTimeout(300);
      assert.ok((await counts(page)).frames > hidden.frames, 'the frame loop goes on once the page is shown');
      await play(page, 'frames 2\nexpect ShopMenu active');
    } finally {
      await browser.close();
    }
  });
});

describe('the later cuisines\' pictures', () => {
  test('come after the first frame; a cuisine opened before them shows them once they have come', { timeout: kTestTimeoutMs }, async () => {
    const server = await serveSite({ held: /^\/cuisine-quiz-pictures\./ });
    const browser = await launch();
    try {
      const page = await openGame(browser.context, server.origin);
      await Promise.race([server.arrived(), new Promise((_, reject) => setTimeout(
        () => reject(new Error('the later pictures were never asked for')), 30000))]);
      const firstFrameAt = await page.evaluate(() => window.cuisineQuiz.firstFrameMs === null ? null
        : performance.timeOrigin + window.cuisineQuiz.firstFrameMs);
      assert.ok(firstFrameAt !== null, 'the first frame was on the screen while the later pictures had not come');
      const asked = server.requests.find((r) => r.name.startsWith('/cuisine-quiz-pictures.'));
      assert.ok(asked.at >= Math.floor(firstFrameAt), 'the later pictures were asked for after the first frame');
      const names = server.requests.map((r) => r.name);
      const pictures = names.findIndex((n) => n.startsWith('/cuisine-quiz-pictures.'));
      for (const first of ['cuisine-quiz.wasm', 'cuisine-quiz.data', 'cuisine-quiz.js'])
        assert.ok(names.indexOf('/' + siteFiles()[first]) < pictures, `${first} before the later pictures`);

      await play(page, kToTheTurkishDish);
      const dish = await box(page, 'QuestionImage');
      const waiting = await shownColours(page, dish);
      const before = await counts(page);
      await page.waitForTimeout(500);
      assert.ok((await counts(page)).frames - before.frames >= 10, 'the frame loop runs while the pictures come');
      assert.equal(await page.evaluate(() => window.cuisineQuiz.laterPicturesMs), null);

      server.release();
      await page.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 30000 });
      await nextFrames(page);
      await nextFrames(page);
      const shown = await shownColours(page, dish);
      assert.ok(waiting <= 2, `nothing was drawn where the dish goes before it came (${waiting} colours)`);
      assert.ok(shown > 8, `the dish is shown once it has come (${shown} colours)`);
      const broken = page.cqLog.filter((line) => /cannot be loaded/.test(line));
      assert.deepEqual(broken, []);
    } finally {
      await browser.close();
      await server.close();
    }
  });
});

// A GET with the given request headers: status, headers and the body's bytes as sent.
function get(origin, name, headers = {}) {
  return new Promise((resolve, reject) => {
    http.get(origin + name, { headers }, (res) => {
      const parts = [];
      res.on('data', (d) => parts.push(d));
      res.on('end', () => resolve({ status: res.statusCode, headers: res.headers, body: Buffer.concat(parts) }));
    }).on('error', reject);
  });
}

describe('the site as a host serves it', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  test('lists its files, each content-named file under its content\'s hash, with the later pictures packed', () => {
    const list = JSON.parse(fs.readFileSync(path.join(site, 'site-files.json'), 'utf8'));
    for (const file of list.files) {
      const bytes = fs.readFileSync(path.join(site, file.path));
      assert.equal(bytes.length, file.bytes, file.path);
      if (file.cache === 'immutable') assert.ok(file.path.includes('.' + file.sha256.slice(0, 12) + '.'), file.path);
      for (const [encoding, suffix] of [['br', '.br'], ['gzip', '.gz']]) {
        if (!file.encodings.includes(encoding)) continue;
        const packed = fs.readFileSync(path.join(site, file.path + suffix));
        const unpacked = encoding === 'br' ? zlib.brotliDecompressSync(packed) : zlib.gunzipSync(packed);
        assert.ok(unpacked.equals(bytes), `${file.path}${suffix} holds the file`);
      }
    }
    assert.deepEqual(list.files.map((f) => f.name).sort(), ['LICENSES.txt', 'cuisine-quiz-first-pictures.data',
      'cuisine-quiz-pictures.data', 'cuisine-quiz-sounds.data', 'cuisine-quiz.data', 'cuisine-quiz.js',
      'cuisine-quiz.wasm', 'index.html', 'settings.json']);
    assert.ok(!fs.existsSync(path.join(site, 'settings.json.br')), 'settings.json is the host\'s: never precompressed');

    // The two picture packages hold every dish, ingredient and cook picture once, byte for byte: the first one
    // the first cuisine's, the shared ingredients and the cooks, the later one every other cuisine's.
    const named = siteFiles();
    const [first, later] = ['cuisine-quiz-first-pictures.data', 'cuisine-quiz-pictures.data']
      .map((name) => unpackFiles(fs.readFileSync(path.join(site, named[name]))));
    const assets = path.join(repo, 'assets');
    const pictures = ['Sprites/Dishes', 'Sprites/Ingredients', 'Sprites/Cooks'].flatMap((folder) =>
      fs.readdirSync(path.join(assets, folder), { recursive: true }).map((name) => `${folder}/${name}`))
      .filter((name) => fs.statSync(path.join(assets, name)).isFile());
    assert.deepEqual([...Object.keys(first), ...Object.keys(later)].sort(), pictures.sort());
    for (const [name, bytes] of [...Object.entries(first), ...Object.entries(later)])
      assert.ok(bytes.equals(fs.readFileSync(path.join(assets, name))), name);
    assert.ok(Object.keys(first).every((name) => !/\/(?!basic\/)[a-z]+\//.test(name.replace(/^Sprites\/\w+\//, ''))),
      'the first package holds no other cuisine\'s folder');
    assert.ok('Sprites/Dishes/turkish/menemen.webp' in later || Object.keys(later).some((n) => n.startsWith('Sprites/Dishes/turkish/')));
    assert.ok(Object.keys(later).every((name) => !name.includes('/basic/')));
    const sounds = unpackFiles(fs.readFileSync(path.join(site, named['cuisine-quiz-sounds.data'])));
    assert.deepEqual(Object.keys(sounds).sort(), fs.readdirSync(path.join(assets, 'Sounds')).map((n) => `Sounds/${n}`).sort());
  });

  test('sends the precompressed copies, the right types, and caches the named files for good', async () => {
    const named = siteFiles();
    const wasm = '/' + named['cuisine-quiz.wasm'];
    const plain = fs.readFileSync(path.join(site, named['cuisine-quiz.wasm']));
    const cases = [
      { ask: 'gzip, deflate, br', encoding: 'br', unpack: zlib.brotliDecompressSync },
      { ask: 'gzip', encoding: 'gzip', unpack: zlib.gunzipSync },
      { ask: 'br;q=0, gzip;q=0.5', encoding: 'gzip', unpack: zlib.gunzipSync },
      { ask: '', encoding: undefined, unpack: (b) => b },
    ];
    for (const { ask, encoding, unpack } of cases) {
      const r = await get(server.origin, wasm, ask ? { 'accept-encoding': ask } : {});
      assert.equal(r.status, 200, ask);
      assert.equal(r.headers['content-encoding'], encoding, ask);
      assert.equal(r.headers['content-type'], 'application/wasm');
      assert.equal(r.headers['cache-control'], 'public, max-age=31536000, immutable');
      assert.match(r.headers.vary, /Accept-Encoding/);
      assert.ok(unpack(r.body).equals(plain), `the body for "${ask}" is the file`);
    }
    const page = await get(server.origin, '/', { 'accept-encoding': 'br' });
    assert.equal(page.headers['content-type'], 'text/html; charset=utf-8');
    assert.equal(page.headers['cache-control'], 'no-cache');
    assert.ok(page.headers.etag);
    const again = await get(server.origin, '/', { 'accept-encoding': 'br', 'if-none-match': page.headers.etag });
    assert.equal(again.status, 304);
    const settings = await get(server.origin, '/settings.json', { 'accept-encoding': 'br, gzip' });
    assert.equal(settings.headers['content-encoding'], undefined);
    assert.equal((await get(server.origin, '/cuisine-quiz.wasm')).status, 404, 'only the content names are served');
    assert.equal((await get(server.origin, '/../Makefile')).status, 404);
  });

  test('a second visit fetches none of the game\'s files', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch();
    try {
      const first = await openGame(browser.context, server.origin);
      await first.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 60000 });
      await first.close();
      const from = server.requests.length;
      const second = await openGame(browser.context, server.origin);
      await second.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 60000 });
      const fetched = server.requests.slice(from).map((r) => r.name);
      assert.deepEqual(fetched.filter((n) => /\.[0-9a-f]{12}\./.test(n)), [], 'content-named files fetched again');
      const resources = await second.evaluate(() => performance.getEntriesByType('resource')
        .filter((e) => /\.[0-9a-f]{12}\./.test(e.name)).map((e) => e.transferSize));
      assert.ok(resources.length >= 3 && resources.every((size) => size === 0), `from the cache: ${resources}`);
    } finally {
      await browser.close();
    }
  });
});

describe('what comes before the first frame', () => {
  test('the program and its assets are asked for before the page\'s scripts run, and each of the game\'s files once', { timeout: kTestTimeoutMs }, async () => {
    // The page's first script held back: nothing of the page's own code runs until it comes.
    const server = await serveSite({ held: '/web_app.js' });
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      await page.goto(`${server.origin}/?seed=1`, { waitUntil: 'commit' });
      await server.arrived();
      const named = siteFiles();
      const program = ['cuisine-quiz.wasm', 'cuisine-quiz.data'].map((name) => '/' + named[name]);
      const deadline = Date.now() + 30000;
      while (!program.every((name) => server.requests.some((r) => r.name === name)) && Date.now() < deadline)
        await page.waitForTimeout(50);
      assert.deepEqual(program.filter((name) => !server.requests.some((r) => r.name === name)), [],
        'asked for while the page\'s scripts had not run');
      server.release();
      await page.waitForFunction(() => window.cuisineQuiz && window.cuisineQuiz.state === 'running', null, { timeout: 60000 });
      const asked = (name) => server.requests.filter((r) => r.name === name).length;
      for (const name of [...program, '/' + named['cuisine-quiz.js'], '/settings.json'])
        assert.equal(asked(name), 1, `${name} asked for once`);
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test('a host that names the program by another type still starts the game', { timeout: kTestTimeoutMs }, async () => {
    const server = await serveSite();
    const browser = await launch();
    try {
      const wasm = siteFiles()['cuisine-quiz.wasm'];
      await browser.context.route(`**/${wasm}`, (route) => route.fulfill({
        status: 200, contentType: 'application/octet-stream', body: fs.readFileSync(path.join(site, wasm)) }));
      const page = await openGame(browser.context, server.origin);
      await play(page, 'frames 100\nexpect Tutorial active');
    } finally {
      await browser.close();
      await server.close();
    }
  });

  test('the program\'s assets hold only what the game needs before its first frame in the browser', () => {
    // The list of the assets packed beside the program, as its script holds it.
    const script = fs.readFileSync(path.join(site, siteFiles()['cuisine-quiz.js']), 'utf8');
    const packed = JSON.parse(/loadPackage\((\{"files":.*?\})\)/.exec(script)[1]).files.map((f) => f.filename);
    assert.ok(packed.includes('/assets/fonts/DejaVuSans.ttf') && packed.includes('/assets/Languages/tr.txt'), packed.join(' '));
    // The icons only the desktop's window and notifications show, the sounds, the pictures of the later
    // packages and the oblique fonts.
    const later = packed.filter((name) => /^\/assets\/(icon|Sounds|Sprites\/(Dishes|Ingredients|Cooks))\/|Oblique/.test(name));
    assert.deepEqual(later, []);
  });
});
