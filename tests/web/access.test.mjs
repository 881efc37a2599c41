// The game by a screen reader: the page's accessible mirror names the question's six picture options by their
// ingredients in the player's language, a press on a mirror control presses the game's, the arrows on it move
// the game's focus, and the live region says the picks and the result.
import { describe, test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { serveSite, withGame, play, kTestTimeoutMs } from './harness.mjs';

const kToTheHamburger = `
adverts no-fill interstitial
frames 100
tap Tutorial/Button_Skip
frames 5
tap Button_Play
frames 5
tap Category_BASIC
frames 5
tap CategoryMenu_BASIC/Questions/Content/Row_0
frames 60
`;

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

describe('the game by a screen reader', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  const cases = [
    { lang: 'en', options: ['fish', 'beef', 'bread', 'carrot', 'tomato', 'aubergine'],
      beef: 'beef: right, 1/3 found', result: 'Perfect!' },
    { lang: 'tr', options: ['balık', 'sığır eti', 'ekmek', 'havuç', 'domates', 'patlıcan'],
      beef: 'sığır eti: doğru, 1/3 bulundu', result: 'Mükemmel!' },
  ];
  for (const c of cases) {
    test(`the question's options are read by their ingredients, pressed from the mirror, and the result is said (${c.lang})`,
      { timeout: kTestTimeoutMs }, async () => {
        await withGame(server.origin, {
          query: `seed=1&lang=${c.lang}`,
          browser: { contextOptions: { deviceScaleFactor: 2, viewport: { width: 390, height: 844 } } },
        }, async (page) => {
          await play(page, kToTheHamburger);
          await mirrorShows(page, c.options[5]);
          const buttons = await axButtons(page);
          for (const option of c.options) assert.ok(buttons.includes(option), `${option} among ${JSON.stringify(buttons)}`);
          // In the game's reading order: the six options one after another.
          const order = buttons.filter((b) => c.options.includes(b));
          assert.deepEqual(order, c.options);

          // The page's focus on the mirror's beef, then Enter: the game's beef is picked.
          await page.focus(`#access [aria-label="${c.options[1]}"]`);
          await page.keyboard.press('Enter');
          await liveSays(page, c.beef);
          // The arrows on the mirror move the game's focus; the page's focus follows it.
          await page.focus(`#access [aria-label="${c.options[0]}"]`);
          await page.keyboard.press('ArrowRight');
          await page.waitForFunction((n) => document.activeElement && document.activeElement.getAttribute('aria-label') === n,
            c.options[2], { timeout: 10000 });
          await page.keyboard.press('Space');
          await page.focus(`#access [aria-label="${c.options[4]}"]`);
          await page.keyboard.press('Enter');
          await liveSays(page, c.result);
          const out = await play(page, 'frames 30\nexpect ThreeStars active');
          assert.equal(out, '');
        });
      });
  }
});
