// The browser build against the desktop's: the same play leaves the same save files, byte for byte, and
// the screens look the same (within the tolerance below).
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';

import { kTestTimeoutMs, launch, openGame, play, repo, serveSite, waitState } from './harness.mjs';

const desktopGame = process.env.CQ_DESKTOP_GAME || path.join(repo, 'build/cuisine-quiz');

// Plays a script in the desktop's headless game on a fresh data folder; returns the folder.
function playOnDesktop(script, args = []) {
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'cq-desktop-'));
  const run = spawnSync(desktopGame, ['--headless', '--seed', '1', '--data-dir', dir, '--script', '-', ...args],
    { input: script, encoding: 'utf8', timeout: 120000 });
  assert.equal(run.status, 0, `the desktop game: ${run.stdout}\n${run.stderr}`);
  return dir;
}

// Every file below a folder of the data folder, by its path there.
function desktopFiles(dir, sub) {
  const out = {};
  const walk = (rel) => {
    for (const entry of fs.readdirSync(path.join(dir, rel), { withFileTypes: true })) {
      const name = path.posix.join(rel, entry.name);
      if (entry.isDirectory()) walk(name);
      else out[name] = fs.readFileSync(path.join(dir, name)).toString('base64');
    }
  };
  walk(sub);
  return out;
}
async function pageFiles(page, sub) {
  return page.evaluate((top) => {
    const out = {};
    const walk = (rel) => {
      for (const name of Module.FS.readdir('/data/' + rel)) {
        if (name === '.' || name === '..') continue;
        const p = rel + '/' + name;
        if (Module.FS.isDir(Module.FS.stat('/data/' + p).mode)) walk(p);
        else {
          const bytes = Module.FS.readFile('/data/' + p);
          let text = '';
          for (let i = 0; i < bytes.length; i += 4096) text += String.fromCharCode.apply(null, bytes.subarray(i, i + 4096));
          out[p] = btoa(text);
        }
      }
    };
    walk(top);
    return out;
  }, sub);
}

// The hamburger passed with one wrong tap (two stars), then the cheese fondue failed; a saving moment.
const samePlay = `adverts no-fill interstitial
frames 100
tap Tutorial/Button_Next
tap Tutorial/Button_Next
tap Tutorial/Button_Next
tap Tutorial/Button_Close
frames 5
tap StartMenu/Button_Play
frames 5
tap Category_BASIC
frames 5
tap CategoryMenu_BASIC/Question_0
frames 40
tap Option0
tap Option1
tap Option2
tap Option4
frames 60
focus lost
focus gained
`;

// The screens compared, each after its step has settled.
const screens = [
  ['start', 'frames 100\ntap Tutorial/Button_Next\ntap Tutorial/Button_Next\ntap Tutorial/Button_Next\n' +
            'tap Tutorial/Button_Close\nframes 60'],
  ['main', 'tap StartMenu/Button_Play\nframes 60'],
  ['question', 'tap Category_BASIC\nframes 30\ntap CategoryMenu_BASIC/Question_0\nframes 90'],
  ['result', 'tap Option1\ntap Option2\ntap Option4\nframes 120'],
];

// Tolerance: the two builds draw with different renderers (the browser's WebGL, the desktop's software
// renderer headless), so edges and scaled pictures differ a little. A screen matches when the mean
// difference is at most 6 of 255 a channel and at most 4 % of the pixels differ by more than 64 in a channel.
const kMeanLimit = 6;
const kFarShareLimit = 0.04;

async function compareImages(page, aPng, bPng) {
  return page.evaluate(async ([a, b]) => {
    const load = async (data) => {
      const img = new Image();
      img.src = 'data:image/png;base64,' + data;
      await img.decode();
      return img;
    };
    const [ia, ib] = [await load(a), await load(b)];
    const w = ia.naturalWidth, h = ia.naturalHeight;
    if (w !== ib.naturalWidth || h !== ib.naturalHeight) return { size: `${w}x${h} against ${ib.naturalWidth}x${ib.naturalHeight}` };
    const pixels = (img) => {
      const c = document.createElement('canvas');
      c.width = w; c.height = h;
      const g = c.getContext('2d');
      g.drawImage(img, 0, 0);
      return g.getImageData(0, 0, w, h).data;
    };
    const pa = pixels(ia), pb = pixels(ib);
    let sum = 0, far = 0;
    for (let i = 0; i < pa.length; i += 4) {
      let worst = 0;
      for (let c = 0; c < 3; ++c) {
        const d = Math.abs(pa[i + c] - pb[i + c]);
        sum += d;
        worst = Math.max(worst, d);
      }
      if (worst > 64) far++;
    }
    return { mean: sum / (w * h * 3), farShare: far / (w * h) };
  }, [aPng, bPng]);
}

describe('the browser build against the desktop build', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  test('the same play leaves the same save files, byte for byte', { timeout: kTestTimeoutMs }, async () => {
    const dir = playOnDesktop(samePlay + 'quit\n');
    const browser = await launch();
    try {
      // Opened without history, the game that quits stays on its page (to read its files there).
      const page = await openGame(browser.context, server.origin, 'seed=1&lang=en', { history: false });
      await play(page, samePlay + 'quit\n');
      await waitState(page, 'ended');
      assert.match(await page.textContent('#message'), /has ended/);
      for (const folder of ['game_data', 'reset_data']) {
        const desktop = desktopFiles(dir, folder);
        assert.ok(Object.keys(desktop).length >= 3, `the desktop wrote its saves in ${folder}`);
        const browserFiles = await pageFiles(page, folder);
        assert.deepEqual(Object.keys(browserFiles).sort(), Object.keys(desktop).sort(), `the files of ${folder}`);
        const differing = Object.keys(desktop).filter((name) => browserFiles[name] !== desktop[name]);
        const show = (b64) => Buffer.from(b64, 'base64').toString('latin1').slice(0, 400);
        assert.deepEqual(differing, [], differing.map((name) =>
          `${name}\n  desktop: ${show(desktop[name])}\n  browser: ${show(browserFiles[name])}`).join('\n'));
      }
    } finally {
      await browser.close();
      fs.rmSync(dir, { recursive: true, force: true });
    }
  });

  for (const lang of ['en', 'tr']) {
    test(`the start, main, question and result screens look like the desktop's (${lang})`, { timeout: kTestTimeoutMs }, async (t) => {
      const shots = fs.mkdtempSync(path.join(os.tmpdir(), 'cq-shots-'));
      const desktopScript = 'adverts no-fill interstitial\n' +
        screens.map(([name, steps]) => `${steps}\nscreenshot ${shots}/${name}.png`).join('\n') + '\n';
      const dir = playOnDesktop(desktopScript, ['--system-language', lang, '--screen', '540x960']);
      const browser = await launch();
      try {
        const page = await openGame(browser.context, server.origin, `seed=1&lang=${lang}&screen=540x960`);
        await play(page, 'adverts no-fill interstitial');
        const keep = process.env.CQ_WEB_SCREENSHOTS;  // a folder to keep the browser's screenshots in
        for (const [name, steps] of screens) {
          await play(page, steps);
          const shot = await page.screenshot({ clip: { x: 0, y: 0, width: 540, height: 960 } });
          if (keep) fs.writeFileSync(path.join(keep, `${lang}_${name}.png`), shot);
          const desktop = fs.readFileSync(path.join(shots, `${name}.png`));
          const d = await compareImages(page, shot.toString('base64'), desktop.toString('base64'));
          assert.equal(d.size, undefined, `${name}: sizes differ (${d.size})`);
          t.diagnostic(`${lang} ${name}: mean difference ${d.mean.toFixed(2)}, ${(d.farShare * 100).toFixed(2)} % far`);
          assert.ok(d.mean <= kMeanLimit && d.farShare <= kFarShareLimit,
            `${name} (${lang}) differs from the desktop's: mean ${d.mean.toFixed(2)}, ${(d.farShare * 100).toFixed(2)} % far`);
        }
      } finally {
        await browser.close();
        fs.rmSync(dir, { recursive: true, force: true });
        fs.rmSync(shots, { recursive: true, force: true });
      }
    });
  }
});
