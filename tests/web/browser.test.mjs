// The game in Debian's chromium: the start screen, a question played with real clicks and taps, the
// data folder kept across reloads, one game per data folder, the network's coming and going, the
// language, a rewarded advert, and the notification service's pull from a page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  centre, dataFile, launch, withGame, notificationService, openGame, play, press, records, serveSite, shownColours, waitState,
  kTestTimeoutMs,
} from './harness.mjs';

// The tutorial's pages and its close button, then the start menu's play button, as a player clicks them
// (once the start screen's timeline has brought the tutorial in).
async function skipTutorialAndPlay(page, options) {
  await play(page, 'adverts no-fill interstitial\nframes 100');
  await play(page, 'wait Tutorial/Button_Next interactable');
  for (let i = 0; i < 3; ++i) {
    await press(page, 'Tutorial/Button_Next', options);
    await play(page, 'frames 20');
  }
  await play(page, 'wait Tutorial/Button_Close interactable');
  await press(page, 'Tutorial/Button_Close', options);
  await play(page, 'wait StartMenu/Button_Play interactable');
  await play(page, 'expect Tutorial inactive');
}

// The hamburger of World Classics, its three correct options (1, 2 and 4) clicked: three stars.
async function passHamburger(page, options) {
  await press(page, 'StartMenu/Button_Play', options);
  await play(page, 'wait Category_BASIC interactable');
  await press(page, 'Category_BASIC', options);
  await play(page, 'wait CategoryMenu_BASIC/Question_0 interactable');
  await press(page, 'CategoryMenu_BASIC/Question_0', options);
  for (const option of ['Option1', 'Option2', 'Option4']) {
    await play(page, `wait ${option} interactable`);
    await press(page, option, options);
    await play(page, 'frames 2');
  }
  await play(page, 'frames 60');
}

function assertHamburgerPassed(r) {
  const hamburger = r['QuestionData[0]'].questions[0];
  assert.equal(hamburger.isQuestionAnswered, true);
  assert.equal(hamburger.questionPoint, 3);
  assert.deepEqual(hamburger.clickedButtons, [false, true, true, false, true, false]);
  assert.equal(r.GameData.currentStars, 3);
}

// The page going hidden and shown again (another tab, the phone's home screen): the saving moment. Then
// the data folder's write-back to IndexedDB has finished.
async function saveAndFlush(page) {
  await page.evaluate(() => {
    const visibility = (state) => {
      Object.defineProperty(document, 'visibilityState', { value: state, configurable: true });
      document.dispatchEvent(new Event('visibilitychange'));
    };
    visibility('hidden');
    visibility('visible');
  });
  await page.evaluate(() => window.cuisineQuiz.flushed());
}

describe('the game in a browser', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  test('draws the start screen, plays a question with clicks, and keeps it across a reload', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, {}, async (page) => {
      await play(page, 'frames 100\nexpect Tutorial active');
      assert.ok(await shownColours(page) > 8, 'the canvas shows a picture, not a plain colour');
      await skipTutorialAndPlay(page);
      await passHamburger(page);
      assertHamburgerPassed(await records(page));
      await saveAndFlush(page);
      await page.reload();
      await waitState(page, 'running');
      assertHamburgerPassed(await records(page));
      await play(page, 'frames 30\nexpect Tutorial inactive');
    });
  });

  test('plays with a touch screen of a phone, drawn at its device pixels', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, { browser: {
      contextOptions: { hasTouch: true, isMobile: true, deviceScaleFactor: 2, viewport: { width: 412, height: 915 } },
    } }, async (page) => {
      assert.ok(await page.evaluate(() => navigator.maxTouchPoints > 0), 'the page sees a touch screen');
      await play(page, 'frames 2');
      const canvas = await page.evaluate(() => {
        const c = document.getElementById('canvas'), box = c.getBoundingClientRect();
        return { width: c.width, height: c.height, cssWidth: box.width, cssHeight: box.height };
      });
      assert.deepEqual(canvas, { width: 824, height: 1830, cssWidth: 412, cssHeight: 915 });
      await skipTutorialAndPlay(page, { touch: true });
      await passHamburger(page, { touch: true });
      assertHamburgerPassed(await records(page));
    });
  });

  test('in landscape the game fills the window too, and follows a live resize', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, { browser: { contextOptions: { viewport: { width: 1280, height: 720 } } } }, async (page) => {
      const box = () => page.evaluate(() => {
        const b = document.getElementById('canvas').getBoundingClientRect();
        return [b.left, b.top, b.width, b.height].map(Math.round);
      });
      await play(page, 'frames 2');
      assert.deepEqual(await box(), [0, 0, 1280, 720]);
      await page.setViewportSize({ width: 600, height: 1000 });
      await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
      await play(page, 'frames 2');
      assert.deepEqual(await box(), [0, 0, 600, 1000]);
      // Clicks land where the resized screen shows the buttons.
      await skipTutorialAndPlay(page);
      await passHamburger(page);
      assertHamburgerPassed(await records(page));
    });
  });

  test('Escape and the browser\'s back button are the back key, and the page stays', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, {}, async (page) => {
      await skipTutorialAndPlay(page);
      const address = page.url();
      await press(page, 'StartMenu/Button_Settings');
      await play(page, 'wait SettingsMenu active');
      await page.keyboard.press('Escape');
      await play(page, 'frames 5\nexpect SettingsMenu inactive\nexpect StartMenu active');
      await press(page, 'StartMenu/Button_Play');
      await play(page, 'wait MainMenu active');
      await page.goBack();
      await page.waitForFunction(() => history.state && history.state.cuisineQuiz === 'game');
      await play(page, 'frames 5\nexpect MainMenu inactive\nexpect StartMenu active');
      assert.equal(page.url(), address);
      assert.equal(await page.evaluate(() => window.cuisineQuiz.state), 'running');
    });
  });

  test('a drag scrolls the cuisine\'s list of dishes, and the page itself does not scroll', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, {}, async (page) => {
      await skipTutorialAndPlay(page);
      await press(page, 'StartMenu/Button_Play');
      await play(page, 'wait Category_BASIC interactable');
      await press(page, 'Category_BASIC');
      await play(page, 'wait CategoryMenu_BASIC/Question_1 interactable\nframes 30');
      const before = await centre(page, 'CategoryMenu_BASIC/Question_1');
      await page.mouse.move(before.x, before.y);
      await page.mouse.down();
      for (let step = 1; step <= 10; ++step) {
        await page.mouse.move(before.x, before.y - step * 30);
        await play(page, 'frames 1');
      }
      await page.mouse.up();
      await play(page, 'frames 30');
      const after = await centre(page, 'CategoryMenu_BASIC/Question_1');
      assert.ok(after.y < before.y - 100, `the list moved up with the drag (${before.y} -> ${after.y})`);
      assert.equal(after.x, before.x);
      // A drag is no tap: no question was opened.
      await play(page, 'expect CategoryMenu_BASIC active\nexpect QuestionMenu inactive');
      assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
    });
  });

  test('a save damaged between visits is kept beside itself, and the next saving moment replaces it', { timeout: kTestTimeoutMs }, async () => {
    // Opened without history, the game that quits stays on its page (to write the damaged file there).
    await withGame(server.origin, { history: false }, async (page) => {
      await skipTutorialAndPlay(page);
      await passHamburger(page);
      await play(page, 'quit');
      await waitState(page, 'ended');
      const damaged = '{"currentStars": 3, "cut short by a full disk';
      await page.evaluate(async (bytes) => {
        Module.FS.writeFile('/data/game_data/game_saves/gamedata.txt', bytes);
        await new Promise((resolve, reject) => Module.FS.syncfs(false, (e) => (e ? reject(e) : resolve())));
      }, damaged);
      await page.reload();
      await waitState(page, 'running');
      assert.ok(page.cqLog.some((line) => line.includes('the file is kept as ') && line.includes('gamedata.txt.damaged')),
        `the log says where the damaged file is kept:\n${page.cqLog.join('\n')}`);
      await saveAndFlush(page);
      assert.equal(await dataFile(page, 'game_data/game_saves/gamedata.txt.damaged'), damaged);
      const replaced = await page.evaluate(() => new TextDecoder('latin1').decode(
        Module.FS.readFile('/data/game_data/game_saves/gamedata.txt')));  // a binary header, then the record
      assert.match(replaced, /"userId":"[0-9a-f-]{36}","currentStars":0,/, 'the damaged file is replaced by a whole record');
      const r = await records(page);
      assert.equal(r['QuestionData[0]'].questions[0].questionPoint, 3, 'the other files keep the dish played');
    });
  });

  test('the page names its licence page, which holds the licence of everything the site ships', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, {}, async (page) => {
      const text = await page.evaluate(async () => {
        const link = document.querySelector('link[rel=license]');
        return link ? (await fetch(link.href)).text() : '';
      });
      // Each part under its heading, in this order, with a line of its notice.
      const parts = [
        ['The DejaVu fonts', 'Bitstream'], ['The emoji pictures', 'Microsoft Corporation'],
        ['SDL2', 'Sam Lantinga'], ['FreeType', 'The FreeType Project LICENSE'], ['libwebp', 'Google Inc'],
        ['SDL2_ttf', 'zlib'], ['SDL2_image', 'zlib'], ['SDL2_mixer', 'zlib'], ['libmd', 'Guillem Jover'],
        ["Emscripten's runtime", 'musl']];
      const starts = parts.map(([heading]) => text.indexOf(`\n${heading}\n${'='.repeat(heading.length)}\n`));
      parts.forEach(([heading, notice], i) => {
        assert.ok(starts[i] >= 0 && (i === 0 || starts[i] > starts[i - 1]), `the licence page has a part for ${heading}`);
        const part = text.slice(starts[i], i + 1 < parts.length ? starts[i + 1] : undefined).toLowerCase();
        assert.ok(part.includes(notice.toLowerCase()), `${heading}'s part holds "${notice}"`);
      });
    });
  });

  test('offline at the start shows the connection pop-up, and the game starts when the network is back', { timeout: kTestTimeoutMs }, async () => {
    // The page's settings file is held back until the browser is offline: the game starts without network.
    const held = await serveSite({ held: '/settings.json' });
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      page.cqLog = [];
      page.on('console', (m) => page.cqLog.push(m.text()));
      await page.goto(`${held.origin}/?seed=1`, { waitUntil: 'commit' });
      await held.arrived();
      await browser.context.setOffline(true);
      held.release();
      await waitState(page, 'running');
      await play(page, 'frames 30\nexpect InternetConnection active\nexpect Tutorial inactive');
      await browser.context.setOffline(false);
      await page.waitForFunction(() => navigator.onLine);
      await play(page, 'frames 130\nexpect InternetConnection inactive\nexpect Tutorial active');
    } finally {
      await browser.close();
      await held.close();
    }
  });

  test('the address\'s options: offline=1, lang=tr and screen=WxH', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, { query: 'seed=3&offline=1&lang=tr&screen=360x640' }, async (page) => {
      await play(page, 'frames 30\nexpect InternetConnection active');
      const box = await page.evaluate(() => {
        const b = document.getElementById('canvas').getBoundingClientRect();
        return [b.width, b.height];
      });
      assert.deepEqual(box, [360, 640]);
      await play(page, 'network on\nframes 130\nexpect InternetConnection inactive\nexpect-text StartMenu/Button_Play/Text Oyna');
    });
  });

  test('the language switched to Turkish survives a reload', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, { query: 'seed=1&lang=en' }, async (page) => {
      await skipTutorialAndPlay(page);
      await play(page, 'expect-text StartMenu/Button_Play/Text Play\ntap StartMenu/Button_Settings\nframes 5\n' +
                       'choose LanguageChooser 1\nframes 30\nexpect-text StartMenu/Button_Play/Text Oyna');
      await saveAndFlush(page);
      await page.reload();
      await waitState(page, 'running');
      await play(page, 'frames 100\nexpect-text StartMenu/Button_Play/Text Oyna');
    });
  });

  test('a rewarded advert of the stand-in pays once it has run out', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, {}, async (page) => {
      await skipTutorialAndPlay(page);
      await play(page, 'tap StartMenu/Button_Play\nframes 5\ntap MainMenu/Button_Shop\nframes 40');
      const before = (await records(page)).GameData.currentSilverKey;
      await play(page, 'tap Offer_SilverKey/Button_Watch\nframes 2\nexpect AdOverlay active\nseconds 5');
      await press(page, 'AdOverlay/Button_Close');
      await play(page, 'frames 30\nexpect AdOverlay inactive');
      assert.equal((await records(page)).GameData.currentSilverKey, before + 1);
    });
  });

  test('a script line of only a form feed or a vertical tab is blank, and the game plays on', { timeout: kTestTimeoutMs }, async () => {
    await withGame(server.origin, {}, async (page) => {
      assert.equal(await play(page, '\f\n\v\n \t\f\v\r\nframes 2\nexpect StartMenu active'), '');
      const result = await page.evaluate(() => window.cuisineQuiz.run('seconds 1e18'));
      assert.equal(result.status, 2);
      assert.match(result.output, /line 1: syntax error in "seconds 1e18"/);
      await play(page, 'frames 2\nexpect StartMenu active');
      assert.equal(await page.evaluate(() => window.cuisineQuiz.state), 'running');
    });
  });

  // The service's answer reaches the game only when the service allows the page's origin.
  for (const { cors, scheduled } of [{ cors: true, scheduled: ['Lunch'] }, { cors: false, scheduled: [] }]) {
    test(`the notification pull from a service ${cors ? 'with' : 'without'} Access-Control-Allow-Origin`, { timeout: kTestTimeoutMs }, async () => {
      const service = await notificationService({
        cors,
        answer: JSON.stringify({ result: [{ id: 1, title_en: 'Lunch', desc_en: 'Ramen today', time_format: 'HOURS',
          s_icon: 's', l_icon: 'l', time: 2, isDeletable: true }] }),
      });
      const settings = JSON.stringify({ notificationHost: service.host, applicationId: 'com.cuisinequiz.game' });
      const site = await serveSite({ overrides: { '/settings.json': settings } });
      const browser = await launch({ extraArgs: ['--ignore-certificate-errors'] });
      try {
        const page = await openGame(browser.context, site.origin);
        await play(page, 'frames 2\nsettle\nframes 2');
        assert.ok(service.requests.some((r) => r.action === 'getNotifications' &&
                                              r.path === '/dishmaze/gameNotificationsAndroid.php'),
        `the service was asked for notifications: ${JSON.stringify(service.requests)}`);
        const file = await dataFile(page, 'notifications.json');
        const titles = file ? JSON.parse(file).notifications.map((n) => n.title) : [];
        assert.deepEqual(titles, scheduled);
      } finally {
        await browser.close();
        await site.close();
        await service.close();
      }
    });
  }
});
