// The browser build's budgets, measured in Debian's headless chromium as a phone runs it (412x915 at density
// 2, touch; CPU and network slowed through the DevTools protocol), the site served as a host serves it
// (tools/web/serve_site.mjs: brotli, caching allowed), each figure the median of 5 runs with a fresh profile:
//   bytes before the first frame   what the browser received up to the first frame: at most 1.5 MB
//   first frame                    navigation to the first frame on the screen (the first WebGL draw, once
//                                  painted): at most 1 s from localhost at CPU x6, 2 s on 10 Mbit/s with a
//                                  40 ms round trip at CPU x4, 6 s on 1.6 Mbit/s with 150 ms (and, for the
//                                  record, the same at CPU x4)
//   question screen                one frame of the question screen on the main thread at CPU x4: a steady
//                                  frame (the game's step; nothing to draw) and the same frame drawn whole
//                                  (the step and its drawing, as when something moves): at most 16.7 ms
//   still screen                   WebGL draw calls a second and the page's main-thread busy share on the
//                                  still cuisines screen (at most 0 draw calls) and on the animated start screen
//   write-back                     a pass's frame to its save in IndexedDB (the data folder's write-back
//                                  finished): at most 1 s
// Also, for the record: the whole download, the later pictures' arrival and a warm visit's first frame.
// Usage: node bench/web_budgets.mjs [--markdown] (after make web web-node; make bench-web does both).
// CQ_WEB_SITE names another site folder (an older build, for figures before a change). Exits 1 when a
// budget is exceeded.
//   node bench/web_budgets.mjs --vs DIR   only the first-frame figures and the bytes before them, this site's
//                                         and DIR's (another build's site) side by side: their visits taken
//                                         in turn, so that both see the same machine (CQ_BENCH_ONLY=TEXT:
//                                         only the conditions whose label holds TEXT, e.g. "localhost")
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';

import { benchPhone, launch, openGame, play, serveSite, signalFirstDrawn, site, watchDrawing, whenFirstDrawn } from '../tests/web/harness.mjs';
import { siteHandler } from '../tools/web/serve_site.mjs';

const runs = Number(process.env.CQ_BENCH_RUNS || 5);  // fewer for a quick look
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const networks = {
  local: null,
  '10 Mbit/s': { latency: 40, downloadThroughput: 10e6 / 8, uploadThroughput: 5e6 / 8 },
  '1.6 Mbit/s': { latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 },
};

async function openPhone(browser, { cpu = 1, network = null } = {}) {
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  if (cpu > 1) await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  if (network) {
    await cdp.send('Network.enable');
    await cdp.send('Network.emulateNetworkConditions', { offline: false, ...network });
  }
  await cdp.send('Performance.enable');
  page.cdp = cdp;
  return page;
}

async function withPhone(fn) {
  const browser = await launch({ contextOptions: benchPhone });
  try {
    await browser.context.addInitScript(watchDrawing);
    await browser.context.addInitScript(signalFirstDrawn);
    return await fn(browser);
  } finally {
    await browser.close();
  }
}

// One cold visit (and, with warm, a second one in the same profile): first frame, bytes before it.
async function visit(server, options, { warm = false } = {}) {
  return withPhone(async (browser) => {
    const load = async () => {
      const page = await openPhone(browser, options);
      const drawn = whenFirstDrawn(page);
      await page.goto(`${server.origin}/?seed=1`);
      await drawn;
      return page;
    };
    let page = await load();
    const figures = await page.evaluate(() => {
      const first = window.cqFirstDrawnMs;
      const entries = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
      const before = entries.filter((e) => e.responseEnd <= first).reduce((n, e) => n + e.transferSize, 0);
      return { first, before, pageFirst: window.cuisineQuiz.firstFrameMs };
    });
    if (options.laterPictures) {
      await page.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 180000 })
        .catch(() => {});
      Object.assign(figures, await page.evaluate(() => {
        const all = [...performance.getEntriesByType('navigation'), ...performance.getEntriesByType('resource')];
        return { later: window.cuisineQuiz.laterPicturesMs, total: all.reduce((n, e) => n + e.transferSize, 0) };
      }));
    }
    if (warm) {
      await page.close();
      page = await load();
      figures.warm = await page.evaluate(() => window.cqFirstDrawnMs);
    }
    return figures;
  });
}

const kToTheCuisines = ['adverts no-fill interstitial', 'frames 100', 'tap Tutorial/Button_Close',
  'tap Tutorial/Button_Next', 'tap Tutorial/Button_Next', 'tap Tutorial/Button_Next', 'tap Tutorial/Button_Close',
  'frames 5', 'tap StartMenu/Button_Play', 'frames 60'];

// Draw calls a second and the main thread's busy share over `seconds` of live frames.
async function liveCost(page, seconds) {
  const busy = async () => (await page.cdp.send('Performance.getMetrics')).metrics.find((m) => m.name === 'TaskDuration').value;
  const calls0 = await page.evaluate(() => window.cqDrawCalls), busy0 = await busy();
  await page.waitForTimeout(seconds * 1000);
  const calls1 = await page.evaluate(() => window.cqDrawCalls), busy1 = await busy();
  return { calls: (calls1 - calls0) / seconds, busy: (100 * (busy1 - busy0)) / seconds };
}

async function screens(server) {
  return withPhone(async (browser) => {
    const page = await openPhone(browser);
    await page.goto(`${server.origin}/?seed=1`);
    await page.waitForFunction(() => window.cuisineQuiz && window.cuisineQuiz.state === 'running', null, { timeout: 60000 });
    await page.waitForTimeout(1500);  // the start screen's timeline: its tutorial comes in and keeps moving
    const start = await liveCost(page, 3);
    await play(page, kToTheCuisines.join('\n'));
    if (laterPictures)  // pictures that come are drawn when they come: the still screen is the one after them
      await page.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 60000 });
    await page.waitForTimeout(1000);
    const still = await liveCost(page, 3);
    return { start, still };
  });
}

// Frames of the steady question screen stepped on the main thread at CPU x4: as they are (nothing changes,
// nothing is drawn), then each drawn whole.
async function questionFrames(server) {
  return withPhone(async (browser) => {
    const page = await openPhone(browser);
    await page.goto(`${server.origin}/?seed=1`);
    await page.waitForFunction(() => window.cuisineQuiz && window.cuisineQuiz.state === 'running', null, { timeout: 60000 });
    await play(page, [...kToTheCuisines, 'tap Category_BASIC', 'frames 5', 'frames 120'].join('\n'));
    await page.waitForFunction(() => window.cuisineQuiz.laterPicturesMs !== null, null, { timeout: 60000 }).catch(() => {});
    await page.cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
    return page.evaluate(() => {
      // The median of batches of 5 frames, each batch's time a frame (the page's clock is coarse).
      const time = (n) => {
        const times = [];
        for (let f = 0; f < n; f += 5) {
          const t = performance.now();
          for (let i = 0; i < 5; ++i) Module._cq_frame_step();
          times.push((performance.now() - t) / 5);
        }
        times.sort((a, b) => a - b);
        return times[Math.floor(times.length / 2)];
      };
      Module._cq_script_begin();  // live frames wait while these are timed
      const line = (text) => Module.ccall('cq_script_line', 'number', ['string', 'number'], [text, 1]);
      if (line('tap CategoryMenu_BASIC/Question_0') !== 0) throw new Error('the question could not be opened');
      line('frames 150');
      const steadyCalls0 = window.cqDrawCalls;
      const steady = time(300);
      const steadyCalls = (window.cqDrawCalls - steadyCalls0) / 300;
      window.cuisineQuiz.drawEveryFrame = true;  // the same frames, each drawn whole as when something moves
      const calls = window.cqDrawCalls;
      const drawn = time(300);
      const drawnCalls = (window.cqDrawCalls - calls) / 300;
      window.cuisineQuiz.drawEveryFrame = false;
      Module._cq_script_end();
      return { drawn, steady, drawnCalls, steadyCalls };
    });
  });
}

async function medians(label, n, fn) {
  const all = [];
  for (let i = 0; i < n; ++i) all.push(await fn());
  const out = {};
  for (const key of Object.keys(all[0])) {
    if (typeof all[0][key] === 'object' && all[0][key] !== null) {
      out[key] = {};
      for (const sub of Object.keys(all[0][key])) out[key][sub] = median(all.map((r) => r[key][sub]));
    } else {
      out[key] = median(all.map((r) => r[key] ?? NaN));
    }
  }
  process.stderr.write(`${label}: ${JSON.stringify(out)}\n`);
  return out;
}

const laterPictures = fs.existsSync(path.join(site, 'site-files.json'));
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
      const { ms: took, saved } = await page.evaluate(async () => {
        const syncs = window.cuisineQuiz.syncs, t = performance.now();
        await window.cuisineQuiz.run('tap Option4');
        await window.cuisineQuiz.flushed();
        return { ms: performance.now() - t, saved: window.cuisineQuiz.syncs > syncs };
      });
      if (!saved) throw new Error('the pass was not written back');
      values.push(took);
    } finally {
      await browser.close();
    }
  }
  return median(values);
}

// The first frame of this site and of `otherDir`'s, visit by visit in turn: {label: [this, other]} medians.
async function sideBySide(server, otherDir) {
  const handle = siteHandler(otherDir);
  const other = http.createServer((req, res) => handle(req, res));
  await new Promise((resolve) => other.listen(0, '127.0.0.1', resolve));
  const otherServer = { origin: `http://127.0.0.1:${other.address().port}` };
  const conditions = [['localhost, CPU x6', { cpu: 6 }], ['10 Mbit/s 40 ms, CPU x4', { cpu: 4, network: networks['10 Mbit/s'] }],
    ['1.6 Mbit/s 150 ms', { network: networks['1.6 Mbit/s'] }],
    ['1.6 Mbit/s 150 ms, CPU x4', { cpu: 4, network: networks['1.6 Mbit/s'] }]];
  const rows = [];
  const only = process.env.CQ_BENCH_ONLY;  // e.g. "localhost": only the conditions whose label has it
  try {
    for (const [label, options] of conditions.filter(([label]) => !only || label.includes(only))) {
      const mine = [], theirs = [];
      for (let i = 0; i < runs; ++i) {
        mine.push(await visit(server, options));
        theirs.push(await visit(otherServer, options));
      }
      const first = [median(mine.map((v) => v.first)), median(theirs.map((v) => v.first))];
      const before = [median(mine.map((v) => v.before)), median(theirs.map((v) => v.before))];
      process.stderr.write(`${label}: ${JSON.stringify({ first, before })}\n`);
      rows.push([label, first, before]);
    }
  } finally {
    other.closeAllConnections();
    await new Promise((resolve) => other.close(resolve));
  }
  return rows;
}

const server = await serveSite();
const vs = process.argv.indexOf('--vs');
if (vs > 0) {
  try {
    const otherDir = process.argv[vs + 1];
    const rows = await sideBySide(server, otherDir);
    console.log([`| first frame (median of ${runs}, in turn) | this site | ${otherDir} |`, '|---|---|---|',
      ...rows.map(([label, first]) => `| ${label} | ${first[0].toFixed(0)} ms | ${first[1].toFixed(0)} ms |`),
      `| bytes before the first frame (localhost) | ${(rows[0][2][0] / 1e6).toFixed(2)} MB | ${(rows[0][2][1] / 1e6).toFixed(2)} MB |`,
    ].join('\n'));
  } finally {
    await server.close();
  }
  process.exit();
}
try {
  const local = await medians('localhost, CPU x6', runs, () => visit(server, { cpu: 6, laterPictures }));
  const fast = await medians('10 Mbit/s, CPU x4', runs, () => visit(server, { cpu: 4, network: networks['10 Mbit/s'] },
    { warm: true }));
  const slow = await medians('1.6 Mbit/s', runs, () => visit(server, { network: networks['1.6 Mbit/s'], laterPictures }));
  const slowCpu = await medians('1.6 Mbit/s, CPU x4', runs, () => visit(server, { cpu: 4, network: networks['1.6 Mbit/s'] }));
  const screen = await medians('screens', runs, () => screens(server));
  const question = await medians('question screen', runs, () => questionFrames(server));
  const ms = (v) => `${v.toFixed(0)} ms`;
  const writeBack = await passWriteBack(server);
  const rows = [
    ['bytes before the first frame (localhost)', `${(local.before / 1e6).toFixed(2)} MB`, '1.5 MB', local.before <= 1.5e6],
    ['first frame, localhost, CPU x6', ms(local.first), '1000 ms', local.first <= 1000],
    ['first frame, 10 Mbit/s 40 ms, CPU x4', ms(fast.first), '2000 ms', fast.first <= 2000],
    ['first frame, 1.6 Mbit/s 150 ms', ms(slow.first), '6000 ms', slow.first <= 6000],
    ['first frame, 1.6 Mbit/s 150 ms, CPU x4', ms(slowCpu.first), '—', true],
    ['question screen, steady frame (step; nothing drawn), CPU x4', `${question.steady.toFixed(2)} ms`, '16.7 ms',
      question.steady <= 16.7],
    ['question screen, drawn frame (step and drawing), CPU x4', `${question.drawn.toFixed(2)} ms`, '16.7 ms',
      question.drawn <= 16.7],
    ['still cuisines screen: draw calls a second', screen.still.calls.toFixed(0), '0', screen.still.calls === 0],
    ['still cuisines screen: main thread busy', `${screen.still.busy.toFixed(1)} %`, '—', true],
    ['animated start screen: draw calls a second', screen.start.calls.toFixed(0), '—', true],
    ['animated start screen: main thread busy', `${screen.start.busy.toFixed(1)} %`, '—', true],
    ['a pass in IndexedDB, from its frame to the write-back\'s end', ms(writeBack), '1000 ms', writeBack <= 1000],
  ];
  const table = [`| figure | median of ${runs} | limit | met |`, '|---|---|---|---|',
    ...rows.map(([name, value, limit, ok]) => `| ${name} | ${value} | ${limit} | ${limit === '—' ? '—' : ok ? 'yes' : 'NO'} |`)];
  console.log(table.join('\n'));
  const notes = [
    `warm visit (same profile), 10 Mbit/s, CPU x4: first frame ${ms(fast.warm)}`,
    `the page's own firstFrameMs against the painted first draw: ${ms(local.pageFirst ?? NaN)} / ${ms(local.first)} (localhost)`,
    `question screen draw calls a frame: ${question.drawnCalls.toFixed(0)} drawn, ${question.steadyCalls.toFixed(1)} steady`,
  ];
  if (laterPictures) {
    notes.push(`the whole download ${(local.total / 1e6).toFixed(2)} MB; the later pictures in place at ` +
      `${ms(local.later)} (localhost), ${ms(slow.later)} (1.6 Mbit/s)`);
  }
  console.log('\n' + notes.map((n) => `- ${n}`).join('\n'));
  process.exitCode = rows.every((r) => r[3]) ? 0 : 1;
} finally {
  await server.close();
}
