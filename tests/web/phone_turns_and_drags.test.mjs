// The game on phones of density 1, 2 and 3, by touch: turned to landscape and back, with WebGL and with
// the software renderer (a browser that blocks WebGL), the canvas fills the window either way (the game
// lays itself out for the shape), drawn at device pixels, and taps land on what is drawn; a
// dish list dragged by a finger or the mouse stays under it at any pace, and glides on when let go moving.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import { after, before, describe, test } from 'node:test';

import { centre, kTestTimeoutMs, play, press, serveSite, withGame } from './harness.mjs';


const kPortrait = { width: 390, height: 844 };
const kLandscape = { width: 844, height: 390 };
const densities = [1, 2, 3];
// Screenshots of the turned phone at density 3 go here when CQ_SCREENS_DIR names a folder.
const screensDir = process.env.CQ_SCREENS_DIR;
if (screensDir) fs.mkdirSync(screensDir, { recursive: true });

function phone(density, { webgl = true } = {}) {
  return {
    extraArgs: webgl ? [] : ['--disable-webgl', '--disable-3d-apis'],
    contextOptions: { hasTouch: true, isMobile: true, deviceScaleFactor: density, viewport: kPortrait },
  };
}

async function nextFrames(page) {
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

async function turn(page, viewport) {
  await page.setViewportSize(viewport);
  await nextFrames(page);
  await play(page, 'frames 2');
}

// The canvas: its box on the page (CSS pixels) and its drawing buffer.
function canvasNow(page) {
  return page.evaluate(() => {
    const c = document.getElementById('canvas'), b = c.getBoundingClientRect();
    return { box: [b.left, b.top, b.width, b.height].map(Math.round), pixels: [c.width, c.height] };
  });
}

// Where the game fills the window: all of it, upright or turned.
function expectedCanvas({ width, height }, density) {
  return { box: [0, 0, width, height], pixels: [Math.round(width * density), Math.round(height * density)] };
}

// The colour the page shows at a CSS pixel (from a screenshot, at device pixels).
async function shownAt(page, { x, y }, density) {
  const png = (await page.screenshot()).toString('base64');
  return page.evaluate(async ([data, px, py]) => {
    const picture = new Image();
    picture.src = 'data:image/png;base64,' + data;
    await picture.decode();
    const copy = document.createElement('canvas');
    copy.width = picture.width; copy.height = picture.height;
    const g = copy.getContext('2d');
    g.drawImage(picture, 0, 0);
    return Array.from(g.getImageData(Math.round(px), Math.round(py), 1, 1).data.slice(0, 3));
  }, [png, x * density, y * density]);
}

// The start menu's Play button is drawn in its orange brown where `where` puts it (beside its label).
async function assertPlayDrawnWhereItIs(page, density, when) {
  await play(page, 'frames 60');  // the screen settles after the turn before its picture is read
  const [x, y, w, h] = (await play(page, 'where StartMenu/Button_Play')).trim().split(/\s+/).map(Number);
  const [r, g, b] = await shownAt(page, { x: x + w * 0.12, y: y + h / 2 }, density);
  assert.ok(r > 140 && g < 120 && b < 80, `${when}: the Play button is drawn where the game says it is (shown there: ${r},${g},${b})`);
}

async function startMenuReady(page) {
  await play(page, 'adverts no-fill interstitial\nwait Tutorial/Button_Next interactable\n' +
                   'tap Tutorial/Button_Next\nframes 20\n'.repeat(3) +
                   'wait Tutorial/Button_Close interactable\ntap Tutorial/Button_Close\n' +
                   'wait StartMenu/Button_Play interactable\nframes 90');
}

async function assertCanvasFits(page, viewport, density, when) {
  const now = await canvasNow(page);
  assert.deepEqual(now, expectedCanvas(viewport, density), `${when}: the canvas's box and drawing buffer`);
  // The picture keeps its shape: the drawing buffer is as wide for its height as the box it is shown in.
  const buffer = now.pixels[0] / now.pixels[1], box = now.box[2] / now.box[3];
  assert.ok(Math.abs(buffer / box - 1) < 0.01, `${when}: the picture is not stretched (${buffer} against ${box})`);
}

describe('a phone turned, at every density, with and without WebGL', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  for (const density of densities) {
    for (const webgl of [true, false]) {
      const renderer = webgl ? 'WebGL' : 'the software renderer';
      test(`density ${density}, ${renderer}: both turns fit the canvas, and a tap on Play opens the cuisines`, { timeout: kTestTimeoutMs }, async () => {
        await withGame(server.origin, { browser: phone(density, { webgl }) }, async (page) => {
          const drawnBy = page.cqLog.find((line) => line.includes('renderer '));
          assert.match(drawnBy || '', webgl ? /renderer opengles2/ : /renderer software/);
          await startMenuReady(page);
          await assertCanvasFits(page, kPortrait, density, 'portrait');
          await assertPlayDrawnWhereItIs(page, density, 'portrait');
          await press(page, 'StartMenu/Button_Play', { touch: true });
          await play(page, 'wait MainMenu active\nexpect StartMenu inactive');
          await play(page, 'back\nwait StartMenu/Button_Play interactable\nframes 30');

          await turn(page, kLandscape);
          await assertCanvasFits(page, kLandscape, density, 'turned to landscape');
          await assertPlayDrawnWhereItIs(page, density, 'turned to landscape');
          await press(page, 'StartMenu/Button_Play', { touch: true });
          await play(page, 'wait MainMenu active\nexpect StartMenu inactive');
          await play(page, 'back\nwait StartMenu/Button_Play interactable\nframes 30');

          await turn(page, kPortrait);
          await assertCanvasFits(page, kPortrait, density, 'turned back to portrait');
          await assertPlayDrawnWhereItIs(page, density, 'turned back to portrait');
          await press(page, 'StartMenu/Button_Play', { touch: true });
          await play(page, 'wait MainMenu active\nexpect StartMenu inactive');
        });
      });
    }
  }

  // Density 3 turned to landscape and back to portrait on the cuisines, in both languages, for a look.
  for (const lang of ['en', 'tr']) {
    test(`density 3 in ${lang === 'en' ? 'English' : 'Turkish'}: the turned phone's screens`, { timeout: kTestTimeoutMs }, async () => {
      await withGame(server.origin, { browser: phone(3), query: `seed=1&lang=${lang}` }, async (page) => {
        await startMenuReady(page);
        await turn(page, kLandscape);
        await assertCanvasFits(page, kLandscape, 3, 'turned to landscape');
        if (screensDir) await page.screenshot({ path: `${screensDir}/start_landscape_${lang}.png` });
        // The screens laid out for the turned phone, reached by touch.
        await press(page, 'StartMenu/Button_Settings', { touch: true });
        await play(page, 'wait SettingsMenu active\nframes 30');
        if (screensDir) await page.screenshot({ path: `${screensDir}/settings_landscape_${lang}.png` });
        await press(page, 'SettingsMenu/Button_Back', { touch: true });
        await play(page, 'wait StartMenu/Button_Play interactable\nframes 30');
        await press(page, 'StartMenu/Button_Play', { touch: true });
        await play(page, 'wait MainMenu active\nframes 60');
        if (screensDir) await page.screenshot({ path: `${screensDir}/cuisines_landscape_${lang}.png` });
        await press(page, 'MainMenu/Button_Shop', { touch: true });
        await play(page, 'wait ShopMenu active\nframes 60');
        if (screensDir) await page.screenshot({ path: `${screensDir}/shop_landscape_${lang}.png` });
        await press(page, 'ShopMenu/Button_Back', { touch: true });
        await play(page, 'wait MainMenu active\nframes 30');
        await turn(page, kPortrait);
        await assertCanvasFits(page, kPortrait, 3, 'turned back to portrait');
        await play(page, 'frames 30');
        if (screensDir) await page.screenshot({ path: `${screensDir}/cuisines_portrait_${lang}.png` });
        await press(page, 'Category_BASIC', { touch: true });
        await play(page, 'wait CategoryMenu_BASIC active\nframes 60');
        if (screensDir) await page.screenshot({ path: `${screensDir}/dishes_portrait_${lang}.png` });
      });
    });
  }
});

// A pointer of its own kind: the mouse, or one finger through the browser's touch events.
// Each event names its place when it is sent, and the browser takes them in the order sent: a move and a
// release sent together arrive together, with the release where the move went.
async function pointer(page, touch) {
  const cdp = await page.context().newCDPSession(page);
  let at = null;
  if (!touch) {
    const send = (type, p, buttons) =>
      cdp.send('Input.dispatchMouseEvent', { type, x: p.x, y: p.y, button: 'left', buttons, clickCount: 1 });
    return { down: (p) => send('mouseMoved', at = p, 0).then(() => send('mousePressed', at, 1)),
      move: (p) => send('mouseMoved', at = p, 1), up: () => send('mouseReleased', at, 0) };
  }
  const send = (type, points) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
  return { down: (p) => send('touchStart', [at = p]), move: (p) => send('touchMove', [at = p]), up: () => send('touchEnd', []) };
}

const wait = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Paces of a drag up the list, in CSS pixels: `pixels` a move, `ms` between moves (0: the next frame);
// `look`: where the list is, after every move (or, at frame speed, after the last). After the last move
// the pointer holds still for `stillMs`, then lets go. A flick's moves come at 60 a second of real time
// however long the game's frames take.
const paces = [
  { name: 'slow, 10 px every 120 ms', pixels: 10, ms: 120, moves: 8, look: true, stillMs: 300, glides: false },
  { name: 'at frame speed, 8 px a frame, down the list', pixels: -8, ms: 0, moves: 8, look: true, stillMs: 300, glides: false },
  { name: 'a flick, 25 px every 16 ms, let go moving', pixels: 25, ms: 16, moves: 5, look: false, stillMs: 0, glides: true },
];

describe('a dish list dragged by touch and by mouse, at every density', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  for (const density of densities) {
    for (const touch of [true, false]) {
      test(`density ${density}, ${touch ? 'touch' : 'mouse'}: the list stays under the pointer, and glides when flicked`, { timeout: kTestTimeoutMs }, async () => {
        await withGame(server.origin, { browser: phone(density) }, async (page) => {
          await startMenuReady(page);
          await play(page, 'tap StartMenu/Button_Play\nwait Category_BASIC interactable\ntap Category_BASIC\n' +
                           'wait CategoryMenu_BASIC/Question_1 interactable\nframes 60');
          const row = 'CategoryMenu_BASIC/Question_1';
          const p = await pointer(page, touch);
          const grab = await centre(page, row);  // every drag starts at this place on the screen
          for (const pace of paces) {
            const start = await centre(page, row);
            const finger = { x: grab.x, y: grab.y };
            const followed = async (when) => {
              const now = await centre(page, row);
              const moved = start.y - now.y, fingerMoved = grab.y - finger.y;
              assert.ok(Math.abs(moved - fingerMoved) <= 2,
                `${pace.name}, ${when}: the list moved ${moved.toFixed(1)} px with the pointer's ${fingerMoved} px`);
              assert.equal(now.x, start.x);
              return now;
            };
            await p.down(finger);
            await nextFrames(page);
            let released = false;
            for (let m = 1; m <= pace.moves; ++m) {
              finger.y -= pace.pixels;
              if (m === pace.moves && !pace.stillMs) {
                // Let go at once: the release is sent with the last move, so that a busy machine cannot put a
                // frame or two between them, which the game rightly takes for a finger held still.
                await Promise.all([p.move({ ...finger }), p.up()]);
                released = true;
                break;
              }
              await p.move({ ...finger });
              if (pace.ms) await wait(pace.ms);
              else await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(resolve)));
              if (pace.look && (pace.ms || m === pace.moves)) {
                if (!pace.ms) await nextFrames(page);
                await followed(`move ${m}`);
              }
            }
            let atRelease = null;
            if (pace.stillMs) {
              await wait(pace.stillMs);
              atRelease = await followed('held still');
            }
            if (!released) await p.up();
            await wait(600);
            await play(page, 'frames 120');  // any glide runs out
            const rest = await centre(page, row);
            if (pace.glides) {
              const fingerMoved = grab.y - finger.y, went = start.y - rest.y;
              assert.ok(went > fingerMoved + 3 * pace.pixels, `${pace.name}: the list glided on (${went.toFixed(1)} px for the pointer's ${fingerMoved})`);
            } else {
              assert.ok(Math.abs(rest.y - atRelease.y) <= 0.5, `${pace.name}: let go still, the list stays (${atRelease.y} -> ${rest.y})`);
            }
          }
          // A drag is no tap: no dish was opened.
          await play(page, 'expect CategoryMenu_BASIC active\nexpect QuestionMenu inactive');
          assert.deepEqual(await page.evaluate(() => [window.scrollX, window.scrollY]), [0, 0]);
        });
      });
    }
  }
});
