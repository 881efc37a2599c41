// A gamepad in the browser, as the page's Gamepad API shows one (navigator.getGamepads with the standard
// mapping, and its connected and disconnected events): the D-pad and the left stick move the focus, A presses,
// B is the back key, whether the pad was there when the page opened or is plugged in during play; one pulled
// out presses nothing, and plugged in again plays on.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { kTestTimeoutMs, launch, openGame, play, serveSite } from './harness.mjs';

// For the page's init script: a standard-mapping pad that window.cqPad plugs in, pulls out, and presses.
function fakePad(pluggedAtStart) {
  const pad = {
    id: 'Test pad (STANDARD GAMEPAD)', index: 0, mapping: 'standard', connected: true, timestamp: 1,
    axes: [0, 0, 0, 0], buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
  };
  let plugged = pluggedAtStart;
  Navigator.prototype.getGamepads = function () { return [plugged ? pad : null, null, null, null]; };
  const tell = (type) => {
    const e = new Event(type);
    e.gamepad = pad;
    window.dispatchEvent(e);
  };
  window.cqPad = {
    plug() { plugged = true; pad.connected = true; tell('gamepadconnected'); },
    pull() { plugged = false; pad.connected = false; tell('gamepaddisconnected'); },
    button(i, down) { pad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 }; pad.timestamp += 1; },
    axis(i, value) { pad.axes[i] = value; pad.timestamp += 1; },
  };
}

// The standard mapping's buttons and axes.
const kA = 0, kB = 1, kDpadDown = 13, kDpadUp = 12, kLeftStickY = 1;

function liveFrames(page, n) {
  return page.evaluate((count) => new Promise((resolve) => {
    let seen = 0;
    const next = () => (++seen >= count ? resolve() : requestAnimationFrame(next));
    requestAnimationFrame(next);
  }), n);
}

async function pressPad(page, button) {
  await page.evaluate((b) => window.cqPad.button(b, true), button);
  await liveFrames(page, 4);
  await page.evaluate((b) => window.cqPad.button(b, false), button);
  await liveFrames(page, 4);
}

async function focused(page) {
  const line = (await play(page, 'focus-order')).split('\n').find((l) => l.startsWith('* '));
  return line ? line.slice(2).split(' ')[0] : null;
}

describe('a gamepad in the browser', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  for (const pluggedAtStart of [true, false]) {
    test(`the D-pad, the stick, A and B play, with the pad ${pluggedAtStart ? 'there at the start' : 'plugged in during play'}; pulled out it does nothing`, { timeout: kTestTimeoutMs }, async () => {
      const browser = await launch();
      try {
        await browser.context.addInitScript(fakePad, pluggedAtStart);
        const page = await openGame(browser.context, server.origin);
        await play(page, 'adverts no-fill interstitial\nframes 100\ntap Tutorial/Button_Skip\n' +
                         'wait StartMenu/Button_Play interactable\nframes 30');
        if (!pluggedAtStart) {
          await page.evaluate(() => window.cqPad.plug());
          await liveFrames(page, 5);
        }
        // The first press shows where the focus starts, the next moves it.
        await pressPad(page, kDpadDown);
        assert.equal(await focused(page), 'Canvas/StartMenu/Button_Play', 'the D-pad showed the focus');
        await pressPad(page, kDpadDown);
        assert.equal(await focused(page), 'Canvas/StartMenu/Button_Settings', 'the D-pad moved the focus down');
        await pressPad(page, kA);
        await play(page, 'frames 5\nexpect SettingsMenu active');
        await pressPad(page, kB);
        await play(page, 'frames 5\nexpect SettingsMenu inactive\nexpect StartMenu active');
        await pressPad(page, kDpadDown);
        assert.equal(await focused(page), 'Canvas/StartMenu/Button_Settings');
        // The stick, pushed up and let go, moves the focus once. A real stick at rest reads a little off the
        // middle, and SDL takes the first reading it gets as where the stick rests: that reading comes first.
        await page.evaluate((a) => window.cqPad.axis(a, 0.004), kLeftStickY);
        await liveFrames(page, 4);
        await page.evaluate((a) => window.cqPad.axis(a, -1), kLeftStickY);
        await liveFrames(page, 4);
        await page.evaluate((a) => window.cqPad.axis(a, 0), kLeftStickY);
        await liveFrames(page, 4);
        assert.equal(await focused(page), 'Canvas/StartMenu/Button_Play', 'the stick moved the focus up');

        await page.evaluate(() => window.cqPad.pull());
        await liveFrames(page, 5);
        await pressPad(page, kA);
        await play(page, 'frames 5\nexpect StartMenu active\nexpect MainMenu inactive');
        await page.evaluate(() => window.cqPad.plug());
        await liveFrames(page, 5);
        await pressPad(page, kDpadUp);
        await pressPad(page, kA);
        await play(page, 'frames 5\nexpect MainMenu active');
      } finally {
        await browser.close();
      }
    });
  }
});
