// The browser build's budgets, measured in Debian's headless chromium (medians of 5 runs):
//   download     .wasm + .js + packed assets + page as served compressed (gzip and brotli): at most 3 MB
//   first frame  navigation to the first drawn frame, from localhost: at most 1 s;
//                on a 10 Mbit/s link with a 40 ms round trip (DevTools network emulation): at most 4 s
//   steady frame one frame of the question screen on the main thread: at most 2 ms
//   write-back   a pass's frame to its save in IndexedDB (the data folder's write-back finished): at most 1 s
// Usage: node bench/web_budgets.mjs (after make web web-node; make bench-web does both). Prints a table and
// exits 1 when a budget is exceeded.
import fs from 'node:fs';
import path from 'node:path';
import zlib from 'node:zlib';

import { launch, openGame, play, serveSite, site } from '../tests/web/harness.mjs';

const runs = 5;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const mb = (bytes) => (bytes / 1e6).toFixed(2) + ' MB';

const files = ['index.html', 'cuisine-quiz.js', 'cuisine-quiz.wasm', 'cuisine-quiz.data'];
const sizes = { raw: 0, gzip: 0, brotli: 0 };
const wasm = {};
for (const name of files) {
  const body = fs.readFileSync(path.join(site, name));
  const gz = zlib.gzipSync(body, { level: 9 }).length;
  const br = zlib.brotliCompressSync(body, { params: { [zlib.constants.BROTLI_PARAM_QUALITY]: 11 } }).length;
  sizes.raw += body.length; sizes.gzip += gz; sizes.brotli += br;
  if (name.endsWith('.wasm')) Object.assign(wasm, { raw: body.length, gzip: gz, brotli: br });
}

async function firstFrame(server, emulate) {
  const values = [];
  for (let i = 0; i < runs; ++i) {
    const browser = await launch();
    try {
      const page = await browser.context.newPage();
      if (emulate) {
        const cdp = await browser.context.newCDPSession(page);
        await cdp.send('Network.enable');
        await cdp.send('Network.emulateNetworkConditions', {
          offline: false, latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 10e6 / 8,
        });
      }
      await page.goto(`${server.origin}/?seed=1`);
      await page.waitForFunction(() => window.cuisineQuiz && window.cuisineQuiz.firstFrameMs !== null,
        null, { timeout: 120000 });
      values.push(await page.evaluate(() => window.cuisineQuiz.firstFrameMs));
    } finally {
      await browser.close();
    }
  }
  return median(values);
}

async function steadyQuestionFrame(server) {
  const values = [];
  for (let i = 0; i < runs; ++i) {
    const browser = await launch();
    try {
      const page = await openGame(browser.context, server.origin);
      await play(page, ['adverts no-fill interstitial', 'frames 100', 'tap Tutorial/Button_Close',
        'tap Tutorial/Button_Next', 'tap Tutorial/Button_Next', 'tap Tutorial/Button_Next',
        'tap Tutorial/Button_Close', 'frames 5', 'tap StartMenu/Button_Play', 'frames 5', 'tap Category_BASIC',
        'frames 5', 'tap CategoryMenu_BASIC/Question_0', 'frames 120', 'expect Option1 interactable'].join('\n'));
      // Frames of the steady question screen, each timed on the main thread (drawing included).
      values.push(await page.evaluate(() => {
        const times = [];
        Module._cq_script_begin();  // live frames wait while these are timed
        for (let f = 0; f < 300; ++f) {
          const t = performance.now();
          Module._cq_frame_step();
          times.push(performance.now() - t);
        }
        Module._cq_script_end();
        times.sort((a, b) => a - b);
        return times[Math.floor(times.length / 2)];
      }));
    } finally {
      await browser.close();
    }
  }
  return median(values);
}

// The pass of the hamburger (its third correct option), from the frame that plays the tap to the end of the
// write-back that keeps it.
async function passWriteBack(server) {
  const values = [];
  for (let i = 0; i < runs; ++i) {
    const browser = await launch();
    try {
      const page = await openGame(browser.context, server.origin);
      await play(page, ['adverts no-fill interstitial', 'frames 100', 'tap Tutorial/Button_Skip',
        'tap StartMenu/Button_Play', 'tap Category_BASIC', 'tap CategoryMenu_BASIC/Question_0', 'frames 40',
        'tap Option1', 'seconds 0.5', 'tap Option2', 'seconds 0.5'].join('\n'));
      await page.evaluate(() => window.cuisineQuiz.flushed());
      const { ms, saved } = await page.evaluate(async () => {
        const syncs = window.cuisineQuiz.syncs, t = performance.now();
        await window.cuisineQuiz.run('tap Option4');
        await window.cuisineQuiz.flushed();
        return { ms: performance.now() - t, saved: window.cuisineQuiz.syncs > syncs };
      });
      if (!saved) throw new Error('the pass was not written back');
      values.push(ms);
    } finally {
      await browser.close();
    }
  }
  return median(values);
}

const server = await serveSite();
try {
  const local = await firstFrame(server, false);
  const slow = await firstFrame(server, true);
  const frame = await steadyQuestionFrame(server);
  const writeBack = await passWriteBack(server);
  const rows = [
    ['download, gzip (.wasm + .js + assets + page)', mb(sizes.gzip), '3 MB', sizes.gzip <= 3e6],
    ['download, brotli', mb(sizes.brotli), '3 MB', sizes.brotli <= 3e6],
    ['first frame, localhost', local.toFixed(0) + ' ms', '1000 ms', local <= 1000],
    ['first frame, 10 Mbit/s, 40 ms RTT', slow.toFixed(0) + ' ms', '4000 ms', slow <= 4000],
    ['steady question frame, main thread', frame.toFixed(2) + ' ms', '2 ms', frame <= 2],
    ['a pass in IndexedDB, from its frame to the write-back\'s end', writeBack.toFixed(0) + ' ms', '1000 ms',
      writeBack <= 1000],
  ];
  console.log('| budget | median of 5 | limit | met |\n|---|---|---|---|');
  for (const [name, value, limit, ok] of rows) console.log(`| ${name} | ${value} | ${limit} | ${ok ? 'yes' : 'NO'} |`);
  console.log(`\nraw total ${mb(sizes.raw)}; wasm ${mb(wasm.raw)} raw, ${mb(wasm.gzip)} gzip, ${mb(wasm.brotli)} brotli`);
  process.exitCode = rows.every((r) => r[3]) ? 0 : 1;
} finally {
  await server.close();
}
