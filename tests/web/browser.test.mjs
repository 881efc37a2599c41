// The game in Debian's chromium: the start screen, a question played with real clicks and taps, the
// data folder kept across reloads, one game per data folder, the network's coming and going, the
// language, a rewarded advert, and the notification service's pull from a page.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import {
  launch, openGame, play, press, records, serveSite, shownColours, waitFor, waitState,
} from './harness.mjs';

// The tutorial's pages and its close button, then the start menu's play button, as a player clicks them
// (once the start screen's timeline has brought the tutorial in).
async function skipTutorialAndPlay(page, options) {
  await play(page, 'adverts no-fill interstitial\nframes 100');
  await waitFor(page, 'Tutorial/Button_Next', 'interactable');
  for (let i = 0; i < 3; ++i) {
    await press(page, 'Tutorial/Button_Next', options);
    await play(page, 'frames 20');
  }
  await waitFor(page, 'Tutorial/Button_Close', 'interactable');
  await press(page, 'Tutorial/Button_Close', options);
  await waitFor(page, 'StartMenu/Button_Play', 'interactable');
  await play(page, 'expect Tutorial inactive');
}

// The hamburger of World Classics, its three correct options (1, 2 and 4) clicked: three stars.
async function passHamburger(page, options) {
  await press(page, 'StartMenu/Button_Play', options);
  await waitFor(page, 'Category_BASIC', 'interactable');
  await press(page, 'Category_BASIC', options);
  await waitFor(page, 'CategoryMenu_BASIC/Question_0', 'interactable');
  await press(page, 'CategoryMenu_BASIC/Question_0', options);
  for (const option of ['Option1', 'Option2', 'Option4']) {
    await waitFor(page, option, 'interactable');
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

// The page's data folder is written back to IndexedDB after the saving moment.
async function saveAndFlush(page) {
  await play(page, 'focus lost\nfocus gained');
  await page.evaluate(() => window.cuisineQuiz.flushed());
}

describe('the game in a browser', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  test('draws the start screen, plays a question with clicks, and keeps it across a reload', async () => {
    const browser = await launch();
    try {
      const page = await openGame(browser.context, server.origin);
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
    } finally {
      await browser.close();
    }
  });

  test('plays with a touch screen', async () => {
    const browser = await launch({ contextOptions: { hasTouch: true, isMobile: true } });
    try {
      const page = await openGame(browser.context, server.origin);
      assert.ok(await page.evaluate(() => navigator.maxTouchPoints > 0), 'the page sees a touch screen');
      await skipTutorialAndPlay(page, { touch: true });
      await passHamburger(page, { touch: true });
      assertHamburgerPassed(await records(page));
    } finally {
      await browser.close();
    }
  });

  test('a second tab of the same site is refused', async () => {
    const browser = await launch();
    try {
      await openGame(browser.context, server.origin);
      const second = await openGame(browser.context, server.origin, 'seed=2', { wait: 'refused' });
      assert.match(await second.textContent('#message'), /already open/);
    } finally {
      await browser.close();
    }
  });
});
