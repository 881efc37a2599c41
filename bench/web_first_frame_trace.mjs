// Where the browser's main thread spends the time to the first frame, from a DevTools trace of one cold visit
// as web_budgets.mjs makes it (412x915 at density 2, touch, CPU slowed x6 by default, localhost): the page
// before the game's program runs, the game's start (main), its first frame, and the program's functions
// compiled on the main thread the first time each is called (the browser compiles a function of the program
// only when it first runs).
// Usage: node bench/web_first_frame_trace.mjs [--trace FILE] (after make web web-node). CPU=N sets the
// slowdown, CQ_WEB_SITE another site folder. With a site linked with --profiling-funcs, the functions
// that took longest to compile are named.
import fs from 'node:fs';
import path from 'node:path';

import { benchPhone, launch, serveSite, signalFirstDrawn, site, watchDrawing, whenFirstDrawn } from '../tests/web/harness.mjs';

const cpu = Number(process.env.CPU || 6);
const traceArg = process.argv.indexOf('--trace');

// The function names of a program's name section, by index (empty without one).
function functionNames(wasmPath) {
  const b = fs.readFileSync(wasmPath), names = new Map();
  const leb = (i) => {
    let r = 0, s = 0, x;
    do { x = b[i++]; r |= (x & 0x7f) << s; s += 7; } while (x & 0x80);
    return [r >>> 0, i];
  };
  let i = 8;
  while (i < b.length) {
    const id = b[i++];
    let size;
    [size, i] = leb(i);
    const end = i + size;
    if (id === 0) {
      let [len, j] = leb(i);
      if (b.toString('utf8', j, j + len) === 'name') {
        j += len;
        while (j < end) {
          const sub = b[j++];
          let subSize;
          [subSize, j] = leb(j);
          const subEnd = j + subSize;
          if (sub === 1) {
            let n, index, l;
            [n, j] = leb(j);
            for (let k = 0; k < n; ++k) {
              [index, j] = leb(j);
              [l, j] = leb(j);
              names.set(index, b.toString('utf8', j, j + l));
              j += l;
            }
          }
          j = subEnd;
        }
      }
    }
    i = end;
  }
  return names;
}

const server = await serveSite();
const browser = await launch({ contextOptions: benchPhone });
let events = [];
try {
  await browser.context.addInitScript(watchDrawing);
  await browser.context.addInitScript(signalFirstDrawn);
  const page = await browser.context.newPage();
  const cdp = await browser.context.newCDPSession(page);
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: cpu });
  cdp.on('Tracing.dataCollected', (d) => events.push(...d.value));
  const done = new Promise((resolve) => cdp.once('Tracing.tracingComplete', resolve));
  await cdp.send('Tracing.start', { categories: 'devtools.timeline,v8,v8.wasm,blink.user_timing,loading,toplevel',
                                    transferMode: 'ReportEvents' });
  const drawn = whenFirstDrawn(page);
  await page.goto(`${server.origin}/?seed=1`);
  await drawn;
  const first = await page.evaluate(() => window.cqFirstDrawnMs);
  await cdp.send('Tracing.end');
  await done;
  if (traceArg > 0) fs.writeFileSync(process.argv[traceArg + 1], JSON.stringify({ traceEvents: events }));

  // The page's main thread: the one whose navigation started last (the blank page before it has one too).
  const navigation = events.filter((e) => e.name === 'navigationStart').sort((a, b) => b.ts - a.ts)[0];
  const onMain = (e) => e.pid === navigation.pid && e.tid === navigation.tid && e.ph === 'X';
  const start = navigation.ts;
  const ms = (us) => us / 1000;
  const tasks = events.filter((e) => onMain(e) && e.name === 'ThreadControllerImpl::RunTask').sort((a, b) => a.ts - b.ts);
  // The longest call into the program before the first frame is its main; the next long one, its first frame.
  const calls = events.filter((e) => onMain(e) && e.name === 'FunctionCall' && ms(e.ts - start) < first)
    .sort((a, b) => b.dur - a.dur).slice(0, 2).sort((a, b) => a.ts - b.ts);
  const busy = (from, to) => tasks.reduce((n, t) => n + Math.max(0, Math.min(t.ts + t.dur, to) - Math.max(t.ts, from)), 0);
  const compiled = events.filter((e) => onMain(e) && e.name === 'wasm.CompileLazy' && ms(e.ts - start) < first);
  const firstUs = start + first * 1000;
  const row = (label, from, to) => console.log(`| ${label} | ${ms(from - start).toFixed(0)} | ${ms(to - start).toFixed(0)} | ` +
                                              `${ms(busy(from, to)).toFixed(0)} |`);
  console.log(`First frame at ${first.toFixed(0)} ms (CPU x${cpu}, localhost)\n`);
  console.log('| main thread | from (ms) | to (ms) | busy (ms) |\n|---|---|---|---|');
  if (calls.length === 2) {
    row('the page, before the game starts', start, calls[0].ts);
    row('the game\'s start (main)', calls[0].ts, calls[0].ts + calls[0].dur);
    row('to the first frame on the screen', calls[0].ts + calls[0].dur, firstUs);
  } else {
    row('to the first frame on the screen', start, firstUs);
  }
  const compileUs = compiled.reduce((n, e) => n + e.dur, 0);
  console.log(`\nFunctions compiled at their first call before the first frame: ${compiled.length}, ` +
              `${ms(compileUs).toFixed(0)} ms of the main thread`);
  const wasm = fs.readdirSync(site).find((f) => /^cuisine-quiz\.[0-9a-f]+\.wasm$/.test(f));
  const names = functionNames(path.join(site, wasm));
  if (names.size > 0) {
    console.log('\n| compiled for (ms) | function |\n|---|---|');
    for (const e of [...compiled].sort((a, b) => b.dur - a.dur).slice(0, 15))
      console.log(`| ${ms(e.dur).toFixed(1)} | ${(names.get(e.args.func_index) || '?').slice(0, 100)} |`);
  }
} finally {
  await browser.close();
  await server.close();
}
