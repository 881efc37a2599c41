// What the player earns in a browser is kept: a pass followed a second later by a reload, or by the tab
// closed, is there at the next visit, with no saving moment of the page's own in between; and where
// IndexedDB refuses to open or to be written, the page says that progress cannot be kept on this device, in
// the player's language, while the game plays on.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { kTestTimeoutMs, launch, openGame, play, records, serveSite, waitState } from './harness.mjs';

// Past the tutorial to the hamburger of World Classics, whose correct options are 1, 2 and 4, played at a
// player's pace: three stars.
const kPassTheHamburger =
  'adverts no-fill interstitial\nframes 100\ntap Tutorial/Button_Skip\ntap Button_Play\ntap Category_BASIC\n' +
  'tap CategoryMenu_BASIC/Question_0\nframes 40\ntap Option1\nseconds 0.5\ntap Option2\nseconds 0.5\n' +
  'tap Option4\nframes 2\nexpect ThreeStars active';

function assertHamburgerPassed(r) {
  const hamburger = r['QuestionData[0]'].questions[0];
  assert.equal(hamburger.isQuestionAnswered, true);
  assert.equal(hamburger.questionPoint, 3);
  assert.equal(r.GameData.currentStars, 3);
}

const second = () => new Promise((resolve) => setTimeout(resolve, 1000));

// The page's notice as the player sees it: its text, or null while it is not shown.
function notice(page) {
  return page.evaluate(() => {
    const box = document.getElementById('storage-notice');
    return box.hidden || box.getBoundingClientRect().height === 0 ? null : box.textContent;
  });
}

// IndexedDB refused as a browser refuses it: opening fails (storage blocked for the site), or every write
// does (the quota is full).
const kRefuseOpening = () => {
  IDBFactory.prototype.open = function () { throw new DOMException('The user denied permission', 'SecurityError'); };
};
const kRefuseWriting = () => {
  IDBObjectStore.prototype.put = function () { throw new DOMException('The quota has been exceeded', 'QuotaExceededError'); };
};

describe('progress kept in a browser', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  for (const leave of ['reload', 'closed tab']) {
    test(`a pass followed a second later by a ${leave} is kept`, { timeout: kTestTimeoutMs }, async () => {
      const browser = await launch();
      try {
        let page = await openGame(browser.context, server.origin);
        await play(page, kPassTheHamburger);
        assertHamburgerPassed(await records(page));
        await second();
        if (leave === 'reload') {
          await page.reload();
          await waitState(page, 'running');
        } else {
          await page.close();
          page = await openGame(browser.context, server.origin);
        }
        assertHamburgerPassed(await records(page));
        assert.equal(await notice(page), null);
      } finally {
        await browser.close();
      }
    });
  }

  test('IndexedDB that cannot be opened: the notice in the browser\'s language, and the game plays', { timeout: kTestTimeoutMs }, async () => {
    for (const [lang, words] of [['en', 'cannot be kept on this device'], ['tr', 'bu cihazda saklanamıyor']]) {
      const browser = await launch();
      try {
        await browser.context.addInitScript(kRefuseOpening);
        const page = await openGame(browser.context, server.origin, `seed=1&lang=${lang}`);
        assert.match(await notice(page) || '(no notice)', new RegExp(words), lang);
        await play(page, kPassTheHamburger);
        assertHamburgerPassed(await records(page));
        // A tap puts the notice away; the game goes on under it.
        await page.click('#storage-notice');
        assert.equal(await notice(page), null);
        await play(page, 'frames 2\nexpect ThreeStars active');
      } finally {
        await browser.close();
      }
    }
  });

  test('IndexedDB that cannot be written: the notice follows the language the player chose', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch();
    try {
      await browser.context.addInitScript(kRefuseWriting);
      const page = await openGame(browser.context, server.origin, 'seed=1&lang=en');
      await play(page, 'frames 100');  // the first start's reset copy is written, and refused
      await page.evaluate(() => window.cuisineQuiz.flushed());
      assert.match(await notice(page) || '(no notice)', /cannot be kept on this device/);
      assert.ok(await page.evaluate(() => window.cuisineQuiz.storageRefused));
      await play(page, 'tap Tutorial/Button_Skip\ntap StartMenu/Button_Settings\nframes 5\n' +
                       'choose LanguageChooser 1\nframes 30\nexpect-text StartMenu/Button_Play/Text Oyna');
      await page.evaluate(() => window.cuisineQuiz.flushed());  // the choice's write-back, refused
      assert.match(await notice(page) || '(no notice)', /bu cihazda saklanamıyor/);
      await play(page, 'tap StartMenu/Button_Play\nexpect MainMenu active');
    } finally {
      await browser.close();
    }
  });
});
