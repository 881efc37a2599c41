// The page around the game: its own texts in the player's language, the browser's Back on the start screen,
// one game per data folder (a second tab waits and starts by itself; a lease in IndexedDB where the Web
// Locks API is missing), and the game's files downloaded with progress and a Retry.
// With CQ_PAGE_SCREENS=DIR each page state is also written there as a screenshot.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { dataFile, kTestTimeoutMs, launch, openGame, play, serveSite, siteFiles, waitReady, waitState } from './harness.mjs';

const texts = {
  en: { title: 'Cuisine Quiz', ended: 'The game has ended.', playAgain: 'Play again', retry: 'Retry',
    waiting: /^Cuisine Quiz is open in another tab .* It starts here by itself once it is closed there\.$/,
    taken: /^Cuisine Quiz was opened in another tab .* so it stopped here\./,
    downloadFailed: 'The game could not be downloaded. Check the connection and try again.', loading: /^Loading the game/ },
  tr: { title: 'Mutfak Bilmecesi', ended: 'Oyun sona erdi.', playAgain: 'Yeniden oyna', retry: 'Yeniden dene',
    waiting: /^Mutfak Bilmecesi bu tarayıcının başka bir sekmesinde .* burada kendiliğinden başlar\.$/,
    taken: /^Mutfak Bilmecesi bu tarayıcının başka bir sekmesinde .* burada durdu\./,
    downloadFailed: 'Oyun indirilemedi. Bağlantını kontrol et ve yeniden dene.', loading: /^Oyun yükleniyor/ },
};

// A phone at density 1, 2 or 3 (390x844 CSS px; 360x640 at density 2), touch screen.
const phones = {
  1: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 1, hasTouch: true, isMobile: true },
  2: { viewport: { width: 360, height: 640 }, deviceScaleFactor: 2, hasTouch: true, isMobile: true },
  3: { viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, hasTouch: true, isMobile: true },
};

const kLocksGone = 'delete Navigator.prototype.locks;';

// The page's message as the player sees it: its text, its button's (or null), and the page's language.
async function message(page) {
  return page.evaluate(() => {
    const box = document.getElementById('message'), button = document.getElementById('message-button');
    const shown = (e) => getComputedStyle(e).display !== 'none';
    return {
      shown: shown(box),
      text: document.getElementById('message-text').textContent,
      button: shown(button) ? button.textContent : null,
      buttonBox: shown(button) ? (({ width, height }) => ({ width, height }))(button.getBoundingClientRect()) : null,
      lang: document.documentElement.lang,
      canvasShown: getComputedStyle(document.getElementById('canvas')).visibility !== 'hidden',
    };
  });
}

async function screenshot(page, name) {
  const dir = process.env.CQ_PAGE_SCREENS;
  if (!dir) return;
  fs.mkdirSync(dir, { recursive: true });
  await page.screenshot({ path: path.join(dir, `${name}.png`) });
}

// The tutorial that the first start shows, closed by the back key: the start screen.
async function toStartScreen(page) {
  await play(page, 'frames 100\nexpect Tutorial active');
  await page.keyboard.press('Escape');
  await play(page, 'frames 10\nexpect Tutorial inactive\nexpect StartMenu active');
}

// The browser's Back button, on a page whose game answers it (a same-page history step).
async function browserBack(page) {
  await page.evaluate(() => history.back());
}

// The page going hidden and shown again: the saving moment; then its write-back has finished.
async function saveAndFlush(page) {
  await page.evaluate(() => {
    for (const state of ['hidden', 'visible']) {
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    }
  });
  await page.evaluate(() => window.cuisineQuiz.flushed());
}

async function tapButton(page) {
  const box = await page.locator('#message-button').boundingBox();
  await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
}

describe('the page around the game', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  // The browser's language where the player has chosen none; the page's texts at the end of the game.
  for (const { name, locale, query, lang, density } of [
    { name: 'a browser in Turkish', locale: 'tr-TR', query: 'seed=1', lang: 'tr', density: 3 },
    { name: 'the address\'s lang=tr', locale: 'en-US', query: 'seed=1&lang=tr', lang: 'tr', density: 2 },
    { name: 'a browser in English', locale: 'en-US', query: 'seed=1', lang: 'en', density: 3 },
  ]) {
    test(`the page speaks the game's language: ${name}`, { timeout: kTestTimeoutMs }, async () => {
      const browser = await launch({ contextOptions: { ...phones[density], locale } });
      try {
        const page = await openGame(browser.context, server.origin, query, { history: false });
        assert.equal(await page.evaluate(() => document.documentElement.lang), lang);
        await toStartScreen(page);
        assert.equal(await page.title(), texts[lang].title);
        await browserBack(page);
        await waitState(page, 'ended');
        const shown = await message(page);
        assert.deepEqual([shown.shown, shown.canvasShown, shown.text, shown.button, shown.lang],
          [true, false, texts[lang].ended, texts[lang].playAgain, lang]);
        assert.ok(shown.buttonBox.width >= 44 && shown.buttonBox.height >= 44, `a thumb hits the button: ${JSON.stringify(shown.buttonBox)}`);
        // A screen reader finds no control of the game that has ended, only the page's own button.
        await page.waitForFunction(() => document.querySelectorAll('#access [aria-label]').length === 0, null,
          { timeout: 5000 }).catch(() => {});
        assert.equal(await page.evaluate(() => document.querySelectorAll('#access [aria-label]').length), 0);
        await screenshot(page, `ended-${lang}-density${density}`);
        await tapButton(page);
        await waitState(page, 'running');
        await play(page, 'frames 30\nexpect Tutorial inactive\nexpect StartMenu active');
      } finally {
        await browser.close();
      }
    });
  }

  test('the player\'s stored choice of language wins over the browser\'s, also before the game runs', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch({ contextOptions: { ...phones[3], locale: 'en-US' } });
    try {
      const first = await openGame(browser.context, server.origin, 'seed=1', { history: false });
      await toStartScreen(first);
      assert.equal(await first.evaluate(() => document.documentElement.lang), 'en');
      await play(first, 'tap StartMenu/Button_Settings\nframes 5\nchoose LanguageChooser 1\nframes 30\n' +
                        'expect-text StartMenu/Button_Play/Text Oyna');
      assert.equal(await first.evaluate(() => document.documentElement.lang), 'tr');
      // A second tab, its game not yet started, in the stored language.
      const second = await openGame(browser.context, server.origin, 'seed=2', { wait: 'waiting', history: false });
      const waiting = await message(second);
      assert.equal(waiting.lang, 'tr');
      assert.match(waiting.text, texts.tr.waiting);
      await screenshot(second, 'waiting-tr-density3');
      assert.equal(await second.title(), texts.tr.title);
      // Back to English: the page's texts follow.
      await play(first, 'tap StartMenu/Button_Settings\nframes 5\nchoose LanguageChooser 0\nframes 30\n' +
                        'expect-text StartMenu/Button_Play/Text Play');
      assert.equal(await first.evaluate(() => document.documentElement.lang), 'en');
      await second.reload();
      await waitState(second, 'waiting');
      assert.match((await message(second)).text, texts.en.waiting);
      await screenshot(second, 'waiting-en-density3');
    } finally {
      await browser.close();
    }
  });

  test('Back on the start screen saves, then goes back to the page before the game', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch({ contextOptions: phones[2] });
    try {
      const page = await browser.context.newPage();
      await page.goto(`${server.origin}/settings.json`);
      await page.goto(`${server.origin}/?seed=1`);
      page.cqLog = [];
      page.on('console', (m) => page.cqLog.push(m.text()));
      await waitState(page, 'running');
      await toStartScreen(page);  // the tutorial seen: kept only by the saving moment of the quit
      await browserBack(page);
      await page.waitForURL(`${server.origin}/settings.json`);
      // Forward again: a fresh game, on the saves the quit wrote.
      await page.goForward();
      await waitState(page, 'running');
      await play(page, 'frames 100\nexpect Tutorial inactive\nexpect StartMenu active');
      // Elsewhere than the start screen Back is the back key, and the page stays.
      await play(page, 'tap StartMenu/Button_Play\nframes 10\nexpect MainMenu active');
      await browserBack(page);
      await page.waitForFunction(() => history.state && history.state.cuisineQuiz === 'game');
      await play(page, 'frames 5\nexpect MainMenu inactive\nexpect StartMenu active');
      assert.equal(await page.evaluate(() => window.cuisineQuiz.state), 'running');
    } finally {
      await browser.close();
    }
  });

  test('Back on the start screen of a tab opened without history saves and offers to play again', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch({ contextOptions: phones[3] });
    try {
      const page = await openGame(browser.context, server.origin, 'seed=1', { history: false });
      await toStartScreen(page);
      await browserBack(page);
      await waitState(page, 'ended');
      assert.equal(page.url(), `${server.origin}/?seed=1`);
      assert.equal((await message(page)).button, texts.en.playAgain);
      await screenshot(page, 'ended-en-density3');
      await tapButton(page);
      await waitState(page, 'running');
      await play(page, 'frames 100\nexpect Tutorial inactive\nexpect StartMenu active');
    } finally {
      await browser.close();
    }
  });

  // The first tab's game closes (Back on its start screen, or the tab closed); the second starts by itself,
  // on the first one's saves. Without Web Locks the lease in IndexedDB does the same.
  for (const { locks, close } of [
    { locks: true, close: 'back' }, { locks: true, close: 'tab' },
    { locks: false, close: 'back' }, { locks: false, close: 'tab' },
  ]) {
    test(`a second tab waits and starts once the first one's game has closed (${close === 'back' ? 'Back' : 'tab closed'}, ${locks ? 'Web Locks' : 'no Web Locks'})`, { timeout: kTestTimeoutMs }, async () => {
      const browser = await launch({ contextOptions: phones[2] });
      try {
        if (!locks) await browser.context.addInitScript(kLocksGone);
        const first = await openGame(browser.context, server.origin, 'seed=1', { history: false });
        assert.equal(await first.evaluate(() => 'locks' in navigator), locks);
        await toStartScreen(first);
        await play(first, 'tap StartMenu/Button_Settings\nframes 5\nchoose LanguageChooser 1\nframes 30');
        await first.evaluate(() => window.cuisineQuiz.flushed());
        const second = await openGame(browser.context, server.origin, 'seed=2', { wait: 'waiting', history: false });
        assert.match((await message(second)).text, texts.tr.waiting);
        await screenshot(second, `waiting-tr-density2${locks ? '' : '-lease'}`);
        // It keeps waiting while the first one plays.
        await second.waitForTimeout(3000);
        assert.equal(await second.evaluate(() => window.cuisineQuiz.state), 'waiting');
        if (close === 'back') {
          await play(first, 'tap SettingsMenu/Button_Back\nframes 10\nexpect StartMenu active');
          await browserBack(first);
          await waitState(first, 'ended');
        } else {
          await first.close({ runBeforeUnload: true });
        }
        await waitReady(second);  // pending while it waited
        await play(second, 'frames 100\nexpect Tutorial inactive\nexpect-text StartMenu/Button_Play/Text Oyna');
      } finally {
        await browser.close();
      }
    });
  }

  test('a game that cannot start says why: its ready promise rejects with the reason, and run refuses', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch({ contextOptions: phones[2] });
    try {
      const page = await openGame(browser.context, server.origin, 'seed=1&screen=12x12', { wait: 'failed', history: false });
      const outcome = await page.evaluate(() => window.cuisineQuiz.ready.then(() => 'resolved', (e) => e.message));
      assert.equal(outcome, 'the game cannot start: --screen needs WxH between 100 and 8192, not 12x12');
      assert.equal(await page.evaluate(() => window.cuisineQuiz.run('frames 1').then(() => 'ran', (e) => e.message)),
        'the game is not running (failed)');
      assert.ok((await message(page)).shown);
      await assert.rejects(waitReady(page), /the game does not run: the game cannot start: --screen needs WxH/);
    } finally {
      await browser.close();
    }
  });

  test('Back on a tab that waits for the game leaves it, as on any page', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch({ contextOptions: phones[2] });
    try {
      await openGame(browser.context, server.origin, 'seed=1', { history: false });
      const second = await browser.context.newPage();
      await second.goto(`${server.origin}/settings.json`);
      await second.goto(`${server.origin}/?seed=2`);
      await waitState(second, 'waiting');
      await browserBack(second);
      await second.waitForURL(`${server.origin}/settings.json`);
    } finally {
      await browser.close();
    }
  });

  test('without Web Locks, the lease of a tab that died lapses and the waiting tab starts', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch({ contextOptions: phones[1] });
    try {
      await browser.context.addInitScript(kLocksGone);
      const first = await openGame(browser.context, server.origin, 'seed=1', { history: false });
      const second = await openGame(browser.context, server.origin, 'seed=2', { wait: 'waiting', history: false });
      const cdp = await browser.context.newCDPSession(first);
      cdp.send('Page.crash').catch(() => {});  // the renderer goes without its page's unload
      const crashedAt = Date.now();
      await waitState(second, 'running');
      const waited = Date.now() - crashedAt;
      assert.ok(waited > 1000, `the second tab waited for the lease to lapse (${waited} ms)`);
    } finally {
      await browser.close();
    }
  });

  for (const { lang, density } of [{ lang: 'tr', density: 3 }, { lang: 'en', density: 2 }]) {
    test(`without Web Locks, a tab whose lease another tab took stops, writes nothing more, and starts again once free (${lang}, density ${density})`, { timeout: kTestTimeoutMs }, async () => {
      const browser = await launch({ contextOptions: phones[density] });
      try {
        await browser.context.addInitScript(kLocksGone);
        const page = await openGame(browser.context, server.origin, `seed=1&lang=${lang}`, { history: false });
        await toStartScreen(page);
        await saveAndFlush(page);
        // What a tab that found this one's lease lapsed (this one frozen in the background) writes.
        const setLease = (record) => page.evaluate((r) => new Promise((resolve, reject) => {
          const open = indexedDB.open('cuisine-quiz-lease');
          open.onsuccess = () => {
            const tx = open.result.transaction('lease', 'readwrite');
            if (r) tx.objectStore('lease').put(r, 'data-folder'); else tx.objectStore('lease').delete('data-folder');
            tx.oncomplete = () => { open.result.close(); resolve(); };
            tx.onerror = () => reject(tx.error);
          };
          open.onerror = () => reject(open.error);
        }), record);
        await setLease({ owner: 'another tab', until: Date.now() + 60000 });
        await waitState(page, 'stopped');
        const shown = await message(page);
        assert.match(shown.text, texts[lang].taken);
        await screenshot(page, `taken-${lang}-density${density}`);
        // A file written now (as a frame of the game would) does not go to IndexedDB.
        const syncs = await page.evaluate(() => window.cuisineQuiz.syncs);
        await page.evaluate(() => {
          Module.FS.writeFile('/data/written-after-the-lease.txt', 'x');
          Module.cqAfterFrame(false);
          return window.cuisineQuiz.flushed();
        });
        assert.equal(await page.evaluate(() => window.cuisineQuiz.syncs), syncs, 'no write-back after the lease went');
        await setLease(null);
        await waitState(page, 'running');
        await play(page, 'frames 100\nexpect Tutorial inactive');
        assert.equal(await dataFile(page, 'written-after-the-lease.txt'), null);
      } finally {
        await browser.close();
      }
    });
  }

  // A phone's flaky network: each of the game's files failing once, in both languages and at every density.
  for (const { file, fail, lang, density } of [
    { file: 'cuisine-quiz.wasm', fail: 'abort', lang: 'en', density: 1 },
    { file: 'cuisine-quiz.wasm', fail: 'abort', lang: 'tr', density: 3 },
    { file: 'cuisine-quiz.data', fail: 503, lang: 'tr', density: 2 },
    { file: 'cuisine-quiz.data', fail: 'abort', lang: 'en', density: 3 },
    { file: 'cuisine-quiz.js', fail: 404, lang: 'en', density: 2 },
    { file: 'cuisine-quiz.wasm', fail: 'not a program', lang: 'tr', density: 2 },
  ]) {
    test(`a failed download of ${file} (${fail}) says so with a Retry that starts the game (${lang}, density ${density})`, { timeout: kTestTimeoutMs }, async () => {
      const browser = await launch({ contextOptions: { ...phones[density], locale: lang === 'tr' ? 'tr-TR' : 'en-US' } });
      try {
        let failures = 0;
        await browser.context.route(`**/${siteFiles()[file] || file}`, (route) => {
          if (failures++ > 0) return route.continue();
          if (fail === 'abort') return route.abort('internetdisconnected');
          if (fail === 'not a program') return route.fulfill({ status: 200, contentType: 'application/wasm', body: '<html>Wi-Fi login</html>' });
          return route.fulfill({ status: fail, body: '' });
        });
        const page = await openGame(browser.context, server.origin, 'seed=1', { wait: 'download-failed', history: false });
        const shown = await message(page);
        assert.deepEqual([shown.shown, shown.text, shown.button, shown.lang],
          [true, texts[lang].downloadFailed, texts[lang].retry, lang]);
        assert.ok(shown.buttonBox.width >= 44 && shown.buttonBox.height >= 44);
        await screenshot(page, `download-failed-${lang}-density${density}`);
        await tapButton(page);
        await waitState(page, 'running');
        assert.equal(failures, 2, `${file} was asked for again once`);
        assert.equal((await message(page)).shown, false);
        await play(page, 'frames 100\nexpect Tutorial active');
      } finally {
        await browser.close();
      }
    });
  }

  test('a slow download shows how far it has come', { timeout: kTestTimeoutMs }, async () => {
    const slow = await serveSite({ trickle: { '/cuisine-quiz.wasm': 100, '/cuisine-quiz.data': 100 } });
    for (const lang of ['en', 'tr']) {
      const browser = await launch({ contextOptions: { ...phones[3], locale: lang === 'tr' ? 'tr-TR' : 'en-US' } });
      try {
        const page = await browser.context.newPage();
        await page.goto(`${slow.origin}/?seed=1`, { waitUntil: 'commit' });
        const seen = [];
        while (await page.evaluate(() => window.cuisineQuiz && window.cuisineQuiz.state) !== 'running') {
          const progress = await page.evaluate(() => {
            const bar = document.querySelector('#message-progress > div');
            return bar && getComputedStyle(document.getElementById('message')).display !== 'none'
              ? { text: document.getElementById('message-text').textContent, width: parseFloat(bar.style.width) || 0 } : null;
          }).catch(() => null);
          if (progress && (seen.length === 0 || seen[seen.length - 1].text !== progress.text)) {
            seen.push(progress);
            if (seen.length === 4) await screenshot(page, `loading-${lang}-density3`);
          }
          await page.waitForTimeout(50);
        }
        const percents = seen.map((s) => /(\d+)%\)$/.exec(s.text)).filter(Boolean).map((m) => Number(m[1]));
        assert.ok(percents.length >= 5, `the progress moved on in steps: ${JSON.stringify(seen)}`);
        assert.deepEqual(percents, [...percents].sort((a, b) => a - b), 'the progress only goes forward');
        assert.ok(percents.some((p) => p > 0 && p < 100));
        assert.ok(seen.every((s) => texts[lang].loading.test(s.text)), JSON.stringify(seen));
        assert.ok(seen.some((s) => s.width > 0 && s.width < 100), 'the bar shows it too');
      } finally {
        await browser.close();
      }
    }
    await slow.close();
  });
});
