// The game by a screen reader: through the page's accessible mirror alone a player finishes the tutorial, opens
// a cuisine and a dish, uses a hint and passes it; the options are named by their ingredients in the
// player's language, the arrows move the game's focus, and the live region says the pop-ups as they open,
// the picks and the result.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite, withGame, play, kTestTimeoutMs } from './harness.mjs';

// The names of the accessibility tree's buttons, as a screen reader gets them from the browser.
async function axButtons(page) {
  const cdp = await page.context().newCDPSession(page);
  const { nodes } = await cdp.send('Accessibility.getFullAXTree');
  await cdp.detach();
  return nodes.filter((n) => !n.ignored && n.role && n.role.value === 'button').map((n) => n.name && n.name.value);
}

async function mirrorShows(page, name) {
  await page.waitForFunction((n) => [...document.querySelectorAll('#access [aria-label]')]
    .some((e) => e.getAttribute('aria-label') === n), name, { timeout: 10000 });
}

async function liveSays(page, text) {
  await page.waitForFunction((t) => document.getElementById('access-live').textContent.includes(t), text,
    { timeout: 10000 }).catch(async (e) => {
    const now = await page.evaluate(() => document.getElementById('access-live').textContent);
    throw new Error(`the live region says "${now}", not "${text}": ${e.message}`);
  });
}

// Presses a control of the mirror as a screen reader's user does: its focus there, then Enter.
async function pressInMirror(page, label, { prefix = false } = {}) {
  const selector = prefix ? `#access [aria-label^="${label}"]` : `#access [aria-label="${label}"]`;
  await page.waitForSelector(selector, { state: 'attached', timeout: 10000 });
  await page.focus(selector);
  await page.keyboard.press('Enter');
}

describe('the game by a screen reader', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  const cases = [
    { lang: 'en', next: 'Next', letsPlay: "Let's play!", play: 'Play', cuisine: 'World Classics',
      dish: 'Hamburger, Tap to play', hint: 'Hint: show a right ingredient',
      options: ['fish', 'beef', 'bread', 'carrot', 'tomato', 'aubergine'],
      asked: 'Hamburger: find its 3 ingredients.', beef: 'beef: right, 1/3 found', result: 'Perfect!',
      pages: ['Pick a cuisine. Each cuisine', 'Find three ingredients. Every dish'] },
    { lang: 'tr', next: 'İleri', letsPlay: 'Hadi oynayalım!', play: 'Oyna', cuisine: 'Dünya Klasikleri',
      dish: 'Hamburger, Oynamak için dokun', hint: 'İpucu: doğru bir malzemeyi göster',
      options: ['balık', 'sığır eti', 'ekmek', 'havuç', 'domates', 'patlıcan'],
      asked: 'Hamburger: 3 malzemesini bul.', beef: 'sığır eti: doğru, 1/3 bulundu', result: 'Mükemmel!',
      pages: ['Bir mutfak seç. Her mutfağın', 'Üç malzemeyi bul. Her yemekte'] },
  ];
  for (const c of cases) {
    test(`the tutorial, a cuisine, a hint and a three-star dish by the mirror alone, the picks and the result heard (${c.lang})`,
      { timeout: kTestTimeoutMs }, async () => {
        await withGame(server.origin, {
          query: `seed=1&lang=${c.lang}`,
          browser: { contextOptions: { deviceScaleFactor: 2, viewport: { width: 390, height: 844 } } },
        }, async (page) => {
          await play(page, 'adverts no-fill interstitial\nframes 100');
          // The tutorial is said as it opens, and each page it turns to.
          await liveSays(page, c.pages[0]);
          await pressInMirror(page, c.next);
          await liveSays(page, c.pages[1]);
          for (let page_ = 1; page_ < 3; ++page_) await pressInMirror(page, c.next);
          await pressInMirror(page, c.letsPlay);
          await pressInMirror(page, c.play);
          await pressInMirror(page, c.cuisine);
          await pressInMirror(page, c.dish);
          await liveSays(page, c.asked);
          await mirrorShows(page, c.options[5]);
          const buttons = await axButtons(page);
          // The six options by their ingredients, in the game's reading order.
          assert.deepEqual(buttons.filter((b) => c.options.includes(b)), c.options);

          // The arrows on the mirror move the game's focus, and the page's focus follows it.
          await page.focus(`#access [aria-label="${c.options[0]}"]`);
          await page.keyboard.press('ArrowRight');
          await page.waitForFunction((n) => document.activeElement && document.activeElement.getAttribute('aria-label') === n,
            c.options[1], { timeout: 10000 });
          await page.keyboard.press('Space');
          await liveSays(page, c.beef);
          // The hint shows one of the two right ingredients left; the other is pressed.
          await pressInMirror(page, c.hint, { prefix: true });
          await play(page, 'frames 30');
          for (const option of [c.options[2], c.options[4]]) {
            const there = await page.$(`#access [aria-label="${option}"]`);
            if (there) { await pressInMirror(page, option); break; }
          }
          // An interstitial advert may come before the result: its close button is in the mirror too.
          for (let tries = 0; tries < 40; ++tries) {
            if (await page.evaluate((t) => document.getElementById('access-live').textContent.includes(t), c.result)) break;
            const advert = await page.$('#access [data-id^="Adverts/"]');
            if (advert) await pressInMirror(page, await advert.getAttribute('aria-label'));
            await page.waitForTimeout(250);
          }
          await liveSays(page, c.result);
          assert.equal(await play(page, 'frames 30\nexpect ThreeStars active'), '');
        });
      });
  }
});
