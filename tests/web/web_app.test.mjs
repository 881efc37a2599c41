// The site as a home-screen app in Debian's chromium: its manifest and icons, installability, the worker
// that keeps the build (a second visit downloads nothing, the game starts offline, a new build is taken
// at the next start only), and the game's notifications shown through the worker.
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { dataFile, launch, notificationService, openGame, play, serveSite, site, waitState, kTestTimeoutMs } from './harness.mjs';

// The build's files as the worker lists them.
function workerSite(text = fs.readFileSync(path.join(site, 'sw.js'), 'utf8')) {
  const line = /^const kSite = (.*);$/m.exec(text);
  assert.ok(line, 'sw.js names the build\'s files');
  return JSON.parse(line[1]);
}

// Until the page is controlled by the site's worker (its build kept whole in the cache).
async function controlled(page) {
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null, null, { timeout: 60000 });
}

async function cachedBuilds(page) {
  return page.evaluate(async () => {
    const out = {};
    for (const name of await caches.keys()) {
      const cache = await caches.open(name);
      out[name] = (await cache.keys()).map((r) => new URL(r.url).pathname.slice(1)).sort();
    }
    return out;
  });
}

// The tutorial closed and the hamburger of World Classics passed with its three correct options; then its
// result closed.
const kStart = 'adverts no-fill interstitial\nframes 100';
const kCloseTutorial = [
  'wait Tutorial/Button_Next interactable',
  'tap Tutorial/Button_Next', 'frames 20', 'tap Tutorial/Button_Next', 'frames 20', 'tap Tutorial/Button_Next',
  'frames 20', 'wait Tutorial/Button_Close interactable', 'tap Tutorial/Button_Close',
].join('\n');
const kPlayDish = [
  'wait StartMenu/Button_Play interactable', 'tap StartMenu/Button_Play', 'wait Category_BASIC interactable',
  'tap Category_BASIC', 'wait CategoryMenu_BASIC/Question_0 interactable', 'tap CategoryMenu_BASIC/Question_0',
  'wait Option1 interactable', 'tap Option1', 'frames 2', 'wait Option2 interactable', 'tap Option2', 'frames 2',
  'wait Option4 interactable', 'tap Option4', 'frames 60', 'expect ThreeStars active',
].join('\n');
const kFinishDish = [kStart, kCloseTutorial, kPlayDish].join('\n');
const kCloseResult = 'wait ThreeStars/Button_Next interactable\ntap ThreeStars/Button_Next\nframes 30';

// The player clicks notification id (the worker's click handler): the open page starts the game again as
// opened through it, and the notification service hears of the click.
async function clickNotification(browser, page, service, id) {
  const [worker] = browser.context.serviceWorkers();
  const opened = page.waitForEvent('framenavigated', (frame) => new RegExp(`notification=${id}`).test(frame.url()));
  await worker.evaluate((n) => self.cqOpenThroughNotification(n), id);
  await opened;
  await waitState(page, 'running');
  await play(page, 'frames 2\nsettle\nframes 2');
  assert.ok(service.requests.some((r) => r.action === 'notificationClicked'),
    `the service heard of the click: ${JSON.stringify(service.requests)}`);
}

describe('the site as an installed app', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  test('the manifest, the page\'s icons and Chromium\'s installability', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch();
    try {
      const page = await openGame(browser.context, server.origin);
      const head = await page.evaluate(() => ({
        manifest: document.querySelector('link[rel=manifest]')?.href,
        theme: document.querySelector('meta[name=theme-color]')?.content,
        icon: document.querySelector('link[rel=icon]')?.href,
        apple: document.querySelector('link[rel=apple-touch-icon]')?.href,
      }));
      assert.match(head.theme, /^#[0-9a-f]{6}$/);
      const manifest = await (await fetch(head.manifest)).json();
      for (const key of ['name', 'short_name', 'start_url', 'scope', 'lang', 'theme_color', 'background_color'])
        assert.ok(manifest[key], `the manifest has ${key}`);
      assert.equal(manifest.display, 'standalone');
      assert.equal(manifest.orientation, 'portrait');
      assert.equal(new URL(manifest.start_url, head.manifest).href, `${server.origin}/`);
      const wanted = ['192x192 any', '512x512 any', '192x192 maskable', '512x512 maskable'];
      assert.deepEqual(manifest.icons.map((i) => `${i.sizes} ${i.purpose}`).sort(), wanted.sort());
      // Every icon is a picture of the size it claims, opaque where it has to fill its square.
      const pictures = [...manifest.icons.map((i) => ({ src: new URL(i.src, head.manifest).href, sizes: i.sizes,
        opaque: i.purpose === 'maskable' })), { src: head.apple, sizes: '180x180', opaque: true },
      { src: head.icon, sizes: '32x32', opaque: false }];
      const looked = await page.evaluate(async (list) => Promise.all(list.map(async (p) => {
        const picture = new Image();
        picture.src = p.src;
        await picture.decode();
        const g = Object.assign(document.createElement('canvas'), { width: picture.width, height: picture.height })
          .getContext('2d');
        g.drawImage(picture, 0, 0);
        const corner = g.getImageData(0, 0, 1, 1).data[3];
        const centre = g.getImageData(picture.width >> 1, picture.height >> 1, 1, 1).data[3];
        return { src: p.src, sizes: `${picture.width}x${picture.height}`, corner, centre };
      })), pictures);
      for (const [i, p] of pictures.entries()) {
        assert.equal(looked[i].sizes, p.sizes, p.src);
        assert.equal(looked[i].centre, 255, `${p.src} has a picture in its middle`);
        if (p.opaque) assert.equal(looked[i].corner, 255, `${p.src} fills its corners`);
      }
      await controlled(page);
      const cdp = await browser.context.newCDPSession(page);
      const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
      assert.deepEqual(installabilityErrors, []);
    } finally {
      await browser.close();
    }
  });

  test('a second visit downloads none of the game\'s files, and offline the game starts with its pop-up', { timeout: kTestTimeoutMs }, async () => {
    const browser = await launch();
    try {
      const page = await openGame(browser.context, server.origin);
      await controlled(page);
      const build = workerSite();
      // What the worker keeps is the build's files and nothing else.
      assert.deepEqual(await cachedBuilds(page), { [`cuisine-quiz-${build.build}`]: Object.keys(build.files).sort() });
      server.requests.length = 0;
      await page.reload();
      await waitState(page, 'running');
      // Only the worker (is there a new build?) and the host's settings file (fresh at each start) are asked for.
      assert.deepEqual(server.requests.map((r) => r.name).filter((name) => name !== '/sw.js' && name !== '/settings.json'), []);
      await browser.context.setOffline(true);
      await page.reload();
      await waitState(page, 'running');
      await play(page, 'frames 30\nexpect InternetConnection active');
    } finally {
      await browser.context.setOffline(false).catch(() => {});
      await browser.close();
    }
  });

  test('a new build is fetched in the background and taken at the next start only', {
    timeout: kTestTimeoutMs,
  }, async () => {
    // The next build: another page (a mark in it) and the worker that lists it.
    const page1 = fs.readFileSync(path.join(site, 'index.html'), 'utf8')
      .replace('<title>', '<!-- the next build --><title>');
    const next = workerSite();
    next.files['index.html'] = crypto.createHash('sha256').update(page1).digest('hex');
    next.build = 'next' + next.build.slice(4);
    const worker = fs.readFileSync(path.join(site, 'sw.js'), 'utf8')
      .replace(/^const kSite = .*;$/m, () => `const kSite = ${JSON.stringify(next)};`);
    const overrides = {};
    const changing = await serveSite({ overrides });
    const browser = await launch();
    try {
      const page = await openGame(browser.context, changing.origin);
      await controlled(page);
      const first = workerSite().build;
      await play(page, 'adverts no-fill interstitial\nframes 100\nwait Tutorial/Button_Next interactable');
      // The new build comes out while the game runs: it is fetched and waits, the game goes on.
      Object.assign(overrides, { '/sw.js': worker, '/index.html': page1 });
      await page.evaluate(async () => {
        const registration = await navigator.serviceWorker.getRegistration();
        await registration.update();
        while (!registration.waiting) await new Promise((resolve) => setTimeout(resolve, 100));
      });
      assert.deepEqual(Object.keys(await cachedBuilds(page)).sort(), [`cuisine-quiz-${first}`, `cuisine-quiz-${next.build}`]);
      const served = await page.evaluate(async () => (await (await fetch('index.html')).text()).includes('the next build'));
      assert.equal(served, false, 'the running game is served the build it started with');
      await play(page, 'expect Tutorial active\ntap Tutorial/Button_Next\nframes 20');
      // The next start takes it: the page from the new build, the old build's cache gone.
      await page.reload();
      await waitState(page, 'running');
      assert.ok(await page.evaluate(() => document.documentElement.outerHTML.includes('the next build')),
        `the next start runs the new build; its log:\n${page.cqLog.join('\n')}`);
      assert.deepEqual(Object.keys(await cachedBuilds(page)), [`cuisine-quiz-${next.build}`]);
    } finally {
      await browser.close();
      await changing.close();
    }
  });

  // Installed (as a phone's "Add to Home screen" does) and started from its icon: the game runs in a window of its
  // own with the standalone display mode, plays a dish as in a tab, and a notification's click reaches it there.
  test('the installed app starts standalone and plays as in a tab', { timeout: kTestTimeoutMs }, async () => {
    const service = await notificationService({ answer: JSON.stringify({ result: [] }) });
    const settings = JSON.stringify({ notificationHost: service.host, applicationId: 'com.cuisinequiz.game' });
    const site2 = await serveSite({ overrides: { '/settings.json': settings } });
    const browser = await launch({ extraArgs: ['--ignore-certificate-errors'] });
    try {
      const tab = await openGame(browser.context, site2.origin);
      await controlled(tab);
      const manifestId = `${site2.origin}/`;
      const installer = await browser.context.newCDPSession(tab);
      await installer.send('PWA.install', { manifestId });
      // Installed through DevTools, Chromium opens the app in a tab until its own window is chosen, as the
      // install prompt chooses it.
      await installer.send('PWA.changeAppUserSettings', { manifestId, displayMode: 'standalone' });
      // The tab closes first: it holds the data folder, and a second game would wait for it. The tutorial
      // was seen there, and its saves are in.
      await play(tab, `${kStart}\n${kCloseTutorial}`);
      await tab.evaluate(() => window.cuisineQuiz.flushed());
      await tab.close();
      const cdp = await browser.context.newCDPSession(browser.context.pages()[0]);
      // Started at the start address, with the seed the dish's script is written for.
      const [app] = await Promise.all([browser.context.waitForEvent('page'),
        cdp.send('PWA.launch', { manifestId, url: `${site2.origin}/?seed=1` })]);
      app.cqLog = [];
      app.on('console', (m) => app.cqLog.push(m.text()));
      await waitState(app, 'running');
      assert.deepEqual(await app.evaluate(() => ['standalone', 'browser'].map((mode) => matchMedia(`(display-mode: ${mode})`).matches)),
        [true, false], 'the app runs in its own window, not in a tab');
      assert.equal(new URL(app.url()).pathname, '/');
      await play(app, kStart);
      await play(app, kPlayDish);
      await play(app, kCloseResult);
      // A click on one of its notifications: the app's window starts the game again through it.
      await clickNotification(browser, app, service, 7);
      assert.equal(await app.evaluate(() => matchMedia('(display-mode: standalone)').matches), true);
      assert.equal(browser.context.pages().filter((p) => p.url().startsWith(site2.origin)).length, 1,
        'the click opened no second window beside the app');
    } finally {
      await browser.close();
      await site2.close();
      await service.close();
    }
  });

  // A notification due two seconds after the service's answer, with the permission granted or refused.
  for (const granted of [true, false]) {
    test(`a due notification with the permission ${granted ? 'granted' : 'refused'}`, { timeout: kTestTimeoutMs }, async () => {
      const service = await notificationService({
        answer: JSON.stringify({ result: [{ id: 7, title_en: 'Lunch', desc_en: 'Ramen today', title_tr: 'Öğle',
          desc_tr: 'Bugün ramen', time_format: 'SECONDS', s_icon: 's', l_icon: 'l', time: 2, isDeletable: true }] }),
      });
      const settings = JSON.stringify({ notificationHost: service.host, applicationId: 'com.cuisinequiz.game' });
      const site2 = await serveSite({ overrides: { '/settings.json': settings } });
      const browser = await launch({ extraArgs: ['--ignore-certificate-errors'] });
      try {
        if (granted) await browser.context.grantPermissions(['notifications'], { origin: site2.origin });
        const page = await openGame(browser.context, site2.origin, 'seed=1&lang=tr');
        await controlled(page);
        const shown = () => page.evaluate(async () => {
          const registration = await navigator.serviceWorker.ready;
          return (await registration.getNotifications()).map((n) => `${n.title}: ${n.body} ${n.tag}`);
        });
        if (granted) {
          await play(page, 'frames 2\nsettle\nframes 2');
          await page.evaluate(async () => {
            const registration = await navigator.serviceWorker.ready;
            while ((await registration.getNotifications()).length === 0) await new Promise((r) => setTimeout(r, 200));
          });
          assert.deepEqual(await shown(), ['Öğle: Bugün ramen cuisine-quiz-7']);
          // Opened through it: the page starts the game again as opened through notification 7.
          await clickNotification(browser, page, service, 7);
          assert.doesNotMatch(page.url(), /notification=/, 'a reload is not opened through it again');
          return;
        }
        // Never asked at the first load, nor over a dish's result; asked in the player's language once the
        // result of a finished dish is closed.
        await play(page, 'frames 120');
        assert.equal(await page.evaluate(() => window.cqWebApp.asked), 0);
        await play(page, kFinishDish);
        await page.waitForTimeout(2000);  // past the page's wait before asking
        assert.equal(await page.evaluate(() => window.cqWebApp.asked), 0);
        await play(page, kCloseResult);
        const ask = page.locator('#notification-ask');
        await ask.waitFor({ timeout: 10000 });
        assert.match(await ask.textContent(), /Bildirimlere izin verilsin mi\?/);
        await page.getByRole('button', { name: 'Şimdi değil' }).click();
        await ask.waitFor({ state: 'detached' });
        // Refused: another finished dish and a reload in the same visit ask no more.
        await page.evaluate(() => Module.cqDishFinished('tr'));
        await page.waitForTimeout(2000);  // past the page's wait before asking
        assert.equal(await page.evaluate(() => window.cqWebApp.asked), 1);
        await page.reload();
        await waitState(page, 'running');
        await page.evaluate(() => Module.cqDishFinished('tr'));
        await play(page, 'frames 2\nsettle\nframes 2');
        await page.waitForTimeout(4000);  // past the notification's time and the page's wait before asking
        assert.match(await dataFile(page, 'notifications.json'), /Öğle/, 'the game scheduled it');
        assert.equal(await page.evaluate(() => window.cqWebApp.asked), 0);
        assert.equal(await page.locator('#notification-ask').count(), 0);
        assert.deepEqual(await shown(), []);
      } finally {
        await browser.close();
        await site2.close();
        await service.close();
      }
    });
  }
});
