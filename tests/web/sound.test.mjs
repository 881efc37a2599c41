// The game's sound in Debian's chromium, measured where the page's audio meets its speakers: the browser
// lets a page make sound only after the player's first tap, click or key, so before it the game is silent
// (and has not failed); after it a button's click and a right answer's sound are heard; the settings'
// volume scales them, and at 0 (also when stored and applied at the next start) nothing is heard.
import assert from 'node:assert/strict';
import { after, before, describe, test } from 'node:test';

import { kTestTimeoutMs, launch, play, press, serveSite, waitState } from './harness.mjs';

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// An init script: whatever the page connects to an AudioContext's speakers goes through a recorder first
// (an audio worklet, so that the recording itself adds no buffering of the main thread), which keeps, for
// every 1024 frames, the context's time, the first channel's samples and the loudest sample of any channel.
function listenToSpeakers() {
  const contexts = [];
  const connect = AudioNode.prototype.connect;
  const recorder = URL.createObjectURL(new Blob([`registerProcessor('cq-recorder', class extends AudioWorkletProcessor {
    constructor() { super(); this.samples = new Float32Array(1024); this.filled = 0; this.peak = 0; }
    process(inputs, outputs) {
      const input = inputs[0], output = outputs[0];
      if (this.filled === 0) this.start = currentFrame;
      for (let c = 0; c < output.length; ++c) {
        if (!input[c]) continue;
        output[c].set(input[c]);
        for (const v of input[c]) this.peak = Math.max(this.peak, Math.abs(v));
      }
      if (input[0]) this.samples.set(input[0], this.filled);
      this.filled += 128;
      if (this.filled === this.samples.length) {
        this.port.postMessage({ frame: this.start, peak: this.peak, samples: this.samples });
        this.samples = new Float32Array(1024);
        this.filled = 0;
        this.peak = 0;
      }
      return true;
    }
  });`], { type: 'text/javascript' }));
  // Everything bound for the speakers meets in one inlet, led through the recorder once it is loaded.
  function inletOf(context) {
    if (!context.cqInlet) {
      context.cqInlet = context.createGain();
      connect.call(context.cqInlet, context.destination);
    }
    return context.cqInlet;
  }
  AudioNode.prototype.connect = function (target, ...rest) {
    if (target instanceof AudioDestinationNode && this !== this.context.cqInlet && this !== this.context.cqRecorder)
      return connect.call(this, inletOf(this.context), ...rest);
    return connect.call(this, target, ...rest);
  };
  const Original = window.AudioContext;
  window.AudioContext = function (...args) {
    const context = new Original(...args);
    contexts.push(context);
    context.cqBlocks = [];
    context.audioWorklet.addModule(recorder).then(() => {
      const node = new AudioWorkletNode(context, 'cq-recorder', { outputChannelCount: [2] });
      node.port.onmessage = (e) => context.cqBlocks.push({ time: e.data.frame / context.sampleRate, ...e.data });
      const inlet = inletOf(context);
      inlet.disconnect();
      connect.call(inlet, node);
      connect.call(node, context.destination);
      context.cqRecorder = node;
    });
    return context;
  };
  window.AudioContext.prototype = Original.prototype;
  window.cqSpeakers = {
    contexts,
    // What the speakers have had so far: each context's state, whether it is listened to, its blocks and
    // their loudest sample.
    summary() {
      return contexts.map((c) => ({
        state: c.state, listened: Boolean(c.cqRecorder), blocks: c.cqBlocks.length,
        peak: c.cqBlocks.reduce((m, b) => Math.max(m, b.peak), 0),
      }));
    },
  };
}

// playwright's page.evaluate counts as a user gesture (it asks the browser for one), which would let the
// page's audio start without any tap; until the player's first real tap the test looks at the page
// through the DevTools protocol without one.
async function gestureFree(page) {
  const session = await page.context().newCDPSession(page);
  const look = async (expression) => {
    const r = await session.send('Runtime.evaluate', { expression, returnByValue: true, awaitPromise: true });
    if (r.exceptionDetails) throw new Error(`${expression}: ${r.exceptionDetails.exception?.description || r.exceptionDetails.text}`);
    return r.result.value;
  };
  return {
    look,
    async state(wanted) {
      for (const end = Date.now() + 60000; Date.now() < end;) {
        if (await look('window.cuisineQuiz && window.cuisineQuiz.state') === wanted) return;
        await pause(100);
      }
      throw new Error(`the page is not ${wanted}; its log:\n${page.cqLog.join('\n')}`);
    },
    async play(script) {
      const r = await look(`window.cuisineQuiz.run(${JSON.stringify(script)})`);
      if (r.status !== 0) throw new Error(`script status ${r.status}:\n${script}\noutput:\n${r.output}`);
      return r.output;
    },
    async centre(name) {
      const [x, y, w, h] = (await this.play(`where ${name}`)).trim().split('\n').pop().split(/\s+/).map(Number);
      return { x: x + w / 2, y: y + h / 2 };
    },
  };
}

// A fresh browser with the speakers listened to and the game's page opened without a gesture.
async function openListening(origin, contextOptions = {}) {
  const browser = await launch({ contextOptions });
  await browser.context.addInitScript(listenToSpeakers);
  const page = await browser.context.newPage();
  page.cqLog = [];
  page.on('console', (m) => page.cqLog.push(m.text()));
  page.on('pageerror', (e) => page.cqLog.push('page error: ' + e.message));
  const quiet = await gestureFree(page);
  await page.goto(`${origin}/?seed=1`);
  await quiet.state('running');
  return { browser, page, quiet };
}

function assertNoErrors(page) {
  const errors = page.cqLog.filter((line) => line.startsWith('[error]') || line.startsWith('page error:'));
  assert.deepEqual(errors, [], `the game's log:\n${page.cqLog.join('\n')}`);
}

// The context time now: what comes after it is what a tap about to be made causes.
const now = (page) => page.evaluate(() => window.cqSpeakers.contexts.at(-1).currentTime);

// What the speakers played from `since` (context time) for as long as the clip lasts and half a second more,
// against the clip of the game's assets as the browser decodes it: where the whole clip best matches the
// recording (normalised cross-correlation, 1 for the very samples), how well, at what scale (1: the clip as
// it is) and how long after `since` it began; and the loudest sample of the whole stretch. Waits until the
// context has played that far: a context that does not run hears nothing.
async function heard(page, clip, since) {
  return page.evaluate(async ({ clip, since }) => {
    const context = window.cqSpeakers.contexts.at(-1);
    const reference = (await context.decodeAudioData(Module.FS.readFile('/assets/' + clip).slice().buffer)).getChannelData(0);
    const seconds = reference.length / context.sampleRate + 0.5;
    for (const end = performance.now() + 4000; context.currentTime < since + seconds + 0.2 && performance.now() < end;)
      await new Promise((resolve) => setTimeout(resolve, 50));
    const blocks = context.cqBlocks.filter((b) => b.time >= since && b.time < since + seconds);
    const out = { state: context.state, peak: blocks.reduce((m, b) => Math.max(m, b.peak), 0), match: 0 };
    if (!blocks.length || out.peak === 0) return out;
    const recorded = new Float32Array(blocks.length * blocks[0].samples.length);
    blocks.forEach((b, i) => recorded.set(b.samples, i * b.samples.length));
    let referenceEnergy = 0;
    for (const v of reference) referenceEnergy += v * v;
    for (let lag = 0; lag + reference.length <= recorded.length; ++lag) {
      let dot = 0, energy = 0;
      for (let k = 0; k < reference.length; ++k) {
        dot += recorded[lag + k] * reference[k];
        energy += recorded[lag + k] * recorded[lag + k];
      }
      const match = energy > 0 ? dot / Math.sqrt(energy * referenceEnergy) : 0;
      if (match > out.match) {
        out.match = match;
        out.scale = dot / referenceEnergy;
        out.delay = blocks[0].time + lag / context.sampleRate - since;
      }
    }
    return out;
  }, { clip, since });
}

// The clip was heard at `scale`, beginning soon after the moment measured from.
function assertHeard(h, clip, scale = 1) {
  const said = `${clip}: ${JSON.stringify(h)}`;
  assert.ok(h.match > 0.9, `the speakers played ${said}`);
  assert.ok(h.delay >= 0 && h.delay < 0.5, `soon after the tap: ${said}`);
  assert.ok(Math.abs(h.scale - scale) < 0.1 * scale, `at the volume ${scale}: ${said}`);
}

// The audio runs, and nothing at all came out of it.
function assertSilent(h, when) {
  assert.deepEqual([h.state, h.peak], ['running', 0], `nothing is heard ${when}: ${JSON.stringify(h)}`);
}

// A real click on the settings' reset button, and what the speakers made of its pop-up sound; the pop-up
// is closed again.
async function resetButtonSound(page) {
  await pause(800);  // what played before has ended
  const since = await now(page);
  await press(page, 'SettingsMenu/Button_Reset');
  const h = await heard(page, 'Sounds/popup.ogg', since);
  await play(page, 'tap ResetConfirm/Button_Close\nframes 30');
  return h;
}

describe('the game\'s sound in a browser', () => {
  let server;
  before(async () => { server = await serveSite(); });
  after(async () => { await server.close(); });

  for (const { input, touch, contextOptions } of [
    { input: 'mouse click', touch: false, contextOptions: {} },
    { input: 'tap on a touch screen', touch: true, contextOptions: { hasTouch: true, isMobile: true } },
  ]) {
    test(`silent before the first ${input}; after it the click and the right answers' sounds are heard`, { timeout: kTestTimeoutMs }, async () => {
      const { browser, page, quiet } = await openListening(server.origin, contextOptions);
      try {
        // The start screen's timeline brings the tutorial in, at the page's own pace.
        await quiet.play('adverts no-fill interstitial\nwait Tutorial/Button_Next interactable');
        await pause(1000);
        assert.equal(await quiet.look('navigator.userActivation.hasBeenActive'), false, 'nothing has been tapped yet');
        assert.deepEqual(await quiet.look('window.cqSpeakers.summary()'), [{ state: 'suspended', listened: true, blocks: 0, peak: 0 }],
          'the page\'s one audio context waits for the player');
        assertNoErrors(page);

        const next = await quiet.centre('Tutorial/Button_Next');
        if (touch) await page.touchscreen.tap(next.x, next.y);
        else await page.mouse.click(next.x, next.y);
        assertHeard(await heard(page, 'Sounds/click.ogg', 0), 'Sounds/click.ogg');
        assert.equal(await quiet.look('window.cqSpeakers.contexts[0].state'), 'running');

        await play(page, 'tap Tutorial/Button_Next\ntap Tutorial/Button_Next\ntap Tutorial/Button_Close\n' +
                         'wait StartMenu/Button_Play interactable\ntap StartMenu/Button_Play\n' +
                         'wait Category_BASIC interactable\ntap Category_BASIC\n' +
                         'wait CategoryMenu_BASIC/Question_0 interactable\ntap CategoryMenu_BASIC/Question_0\n' +
                         'wait Option1 interactable');
        // The hamburger's right options 1 and 2: one right answer, then two.
        for (const [option, clip] of [['Option1', 'Sounds/correct1.ogg'], ['Option2', 'Sounds/correct2.ogg']]) {
          await pause(600);  // the sounds before have ended
          const since = await now(page);
          await press(page, option, { touch });
          assertHeard(await heard(page, clip, since), clip);
        }
        assertNoErrors(page);
      } finally {
        await browser.close();
      }
    });
  }

  test('the settings\' volume scales the sounds; at 0 nothing is heard, also after a restart', { timeout: kTestTimeoutMs }, async () => {
    const { browser, page } = await openListening(server.origin);
    try {
      await play(page, 'adverts no-fill interstitial\nwait Tutorial/Button_Next interactable\ntap Tutorial/Button_Next\n' +
                       'tap Tutorial/Button_Next\ntap Tutorial/Button_Next\ntap Tutorial/Button_Close\n' +
                       'wait StartMenu/Button_Settings interactable');
      await press(page, 'StartMenu/Button_Settings');
      await play(page, 'wait SettingsMenu/Button_Reset interactable');
      for (const scale of [0.5, 1, 0]) {
        await play(page, `slide VolumeSlider ${scale}`);
        const h = await resetButtonSound(page);
        if (scale > 0) assertHeard(h, 'Sounds/popup.ogg', scale);
        else assertSilent(h, 'at volume 0');
      }

      // The volume is kept, and applied at the next start: the first tap after a reload is silent.
      await play(page, 'focus lost\nfocus gained');
      await page.evaluate(() => window.cuisineQuiz.flushed());
      await page.reload();
      await waitState(page, 'running');
      await play(page, 'wait StartMenu/Button_Settings interactable\nframes 60');  // the start screen has come in
      const since = await now(page);
      await press(page, 'StartMenu/Button_Settings');
      assertSilent(await heard(page, 'Sounds/click.ogg', since), 'after the restart');
      await play(page, 'wait SettingsMenu/Button_Reset interactable\nslide VolumeSlider 1');
      assertHeard(await resetButtonSound(page), 'Sounds/popup.ogg');
      assertNoErrors(page);
    } finally {
      await browser.close();
    }
  });
});
