#!/usr/bin/env python3
"""Generates the game's short sound effects into assets/Sounds/.

Every sound is rendered as 16-bit PCM, mono, 44.1 kHz (the long prize-wheel whirr
22.05 kHz), and shipped as Ogg Vorbis (encoded by oggenc, Debian's vorbis-tools), made of a few soft sine-based notes and a little filtered noise. Each voice has
a short attack and a smooth release to silence, so no sound starts or ends with
a click. The output is deterministic: running the script again writes the same
bytes (the noise comes from seeded generators).

Levels are balanced by loudness, not by peak: each sound is scaled so that its
loudest tenth of a second, weighted the way the ear hears (low notes count
less), reaches the same target, shifted by the sound's own level in dB, and
never peaks above PEAK.

    python3 tools/make_sounds.py [output folder]

The standard library, and oggenc for the encoding.
"""

import math
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import wave
import zlib

RATE = 44100
PEAK = 0.7  # highest peak of any file, leaving headroom for mixing
TOP = 10000.0  # partials above this are left out: they only add hiss
QUALITY = 5  # oggenc's quality (0 to 10): transparent for these sounds
LOUDNESS = 0.2  # weighted short-term RMS that every sound is scaled to (before its own level)


def envelope(u, length, attack, decay, release):
    """Raised-cosine attack, optional exponential decay, raised-cosine release to exactly zero."""
    env = 1.0
    if u < attack:
        env *= 0.5 - 0.5 * math.cos(math.pi * u / attack)
    if decay:
        env *= math.exp(-u / decay)
    left = length - u
    if left < release:
        env *= 0.5 - 0.5 * math.cos(math.pi * max(left, 0.0) / release)
    return env


class Voice:
    """One sounding part of an effect, from `start` for `length` seconds."""

    def __init__(self, start, length, gain, attack, decay, release):
        self.start, self.length, self.gain = start, length, gain
        self.attack, self.decay = attack, decay
        # By default the release covers the last 40% of the voice (at least 15 ms).
        self.release = release if release is not None else max(0.015, 0.4 * length)

    def render(self, rate):
        count = int(round(self.length * rate))
        return [self.gain * envelope(i / rate, self.length, self.attack, self.decay, self.release) * self.wave(i / rate, rate)
                for i in range(count)]


class Tone(Voice):
    """A note: freq in Hz, glide (the frequency is multiplied by this over the note, 1: steady),
    harmonics as (multiple, level) pairs, vibrato as the depth of a 6 Hz wobble (a fraction of freq)."""

    def __init__(self, freq, start, length, *, gain=1.0, attack=0.006, harmonics=((1, 1.0),), glide=1.0, decay=None,
                 vibrato=0.0, release=None):
        super().__init__(start, length, gain, attack, decay, release)
        self.freq, self.harmonics, self.glide, self.vibrato = freq, harmonics, glide, vibrato

    def wave(self, u, rate):
        # Phase of a frequency that glides exponentially from freq to freq*glide.
        if self.glide == 1.0:
            phase = self.freq * u
        else:
            k = math.log(self.glide) / self.length
            phase = self.freq * (math.exp(k * u) - 1) / k
        if self.vibrato:
            phase += self.vibrato * self.freq / (2 * math.pi * 6) * math.sin(2 * math.pi * 6 * u)
        return sum(level * math.sin(2 * math.pi * mult * phase) for mult, level in self.harmonics
                   if mult * self.freq * max(1.0, self.glide) < min(TOP, rate / 2))


class Noise(Voice):
    """A band of seeded noise between a low and a high cut-off (Hz); the band's centre moves
    exponentially by `glide` over the voice: breath, paper, whirr and tick textures."""

    def __init__(self, start, length, *, low, high, seed, gain=1.0, attack=0.006, decay=None, glide=1.0, release=None):
        super().__init__(start, length, gain, attack, decay, release)
        self.low, self.high, self.glide = low, high, glide
        self.seed = seed

    def render(self, rate):
        self.rng = random.Random(self.seed)
        self.fast = [0.0, 0.0]
        self.slow = [0.0, 0.0]
        return super().render(rate)

    def wave(self, u, rate):
        shift = self.glide ** (u / self.length)
        x = self.rng.uniform(-1.0, 1.0)
        # Two two-pole low-passes; their difference keeps the band between the cut-offs.
        return 2.0 * (self.lowpass(self.fast, x, self.high * shift, rate) - self.lowpass(self.slow, x, self.low * shift, rate))

    @staticmethod
    def lowpass(state, x, cutoff, rate):
        k = 1 - math.exp(-2 * math.pi * min(cutoff, 0.45 * rate) / rate)
        state[0] += k * (x - state[0])
        state[1] += k * (state[0] - state[1])
        return state[1]


class Sound:
    """An effect: its length in seconds, its voices, its level in dB against the common
    loudness target (quiet ticks below 0) and its sample rate."""

    def __init__(self, length, voices, *, level=0.0, rate=RATE):
        self.length, self.voices, self.level, self.rate = length, voices, level, rate


BELL = ((1, 1.0), (2, 0.25), (3, 0.08))
SOFT = ((1, 1.0), (2, 0.12))
WARM = ((1, 1.0), (3, 0.18), (5, 0.05))
BRASS = ((1, 1.0), (2, 0.42), (3, 0.22), (4, 0.10), (5, 0.05))
GLASS = ((1, 1.0), (2.76, 0.12), (5.4, 0.03))  # a small glockenspiel bar
WOOD = ((1, 1.0), (2, 0.30), (3, 0.10))

C4, E4, G4 = 261.63, 329.63, 392.00
C5, E5, G5, A5, B5 = 523.25, 659.25, 783.99, 880.00, 987.77
C6, D6, E6, G6 = 1046.50, 1174.66, 1318.51, 1567.98
C7, E7 = 2093.00, 2637.02


def correct_step(grace, main, harmonics, sparkle):
    """A quick grace note rising into a bell note; a run of these climbs a chord."""
    voices = [Tone(grace, 0.000, 0.070, gain=0.55, harmonics=harmonics, attack=0.003, decay=0.05),
              Tone(main, 0.050, 0.270, harmonics=harmonics, attack=0.004, decay=0.11)]
    if sparkle:
        voices.append(Tone(main * 2, 0.090, 0.200, gain=0.22, harmonics=GLASS, attack=0.003, decay=0.06))
    return Sound(0.320, voices)


def wheel_spin():
    """A ratchet whose ticks slow down like a wheel losing speed while their pitch climbs
    towards the result, over a soft rising whirr, fading out before the wheel stops."""
    length, ticking = 3.40, 3.05
    voices = [
        Noise(0.0, length, low=250, high=900, glide=2.2, seed=7, gain=0.45, attack=0.30, release=0.70),
        Tone(110.0, 0.0, length, harmonics=WARM, glide=2.0, gain=0.10, attack=0.40, release=0.80),
    ]
    first, last = 15.0, 5.5  # ticks per second at the start and at the end
    t, k = 0.030, 0
    while t < ticking:
        fraction = t / ticking
        pitch = 1150.0 * 2.0 ** fraction
        fade = 1.0 if t < ticking - 0.45 else max(0.2, (ticking - t) / 0.45)
        voices.append(Tone(pitch, t, 0.030, harmonics=((1, 1.0), (1.5, 0.35)), attack=0.0008, decay=0.006,
                           gain=0.55 * fade, release=0.008))
        voices.append(Noise(t, 0.014, low=1500, high=5000, seed=100 + k, attack=0.001, decay=0.004,
                            gain=0.8 * fade, release=0.006))
        k += 1
        t += 1.0 / (first + (last - first) * fraction)
    return Sound(length, voices, level=-3.0, rate=22050)


SOUNDS = {
    # Click: an ordinary button press, a soft short tick.
    "click": Sound(0.060, [Tone(1760, 0, 0.060, harmonics=SOFT, attack=0.002, decay=0.018),
                           Tone(880, 0, 0.060, gain=0.35, attack=0.002, decay=0.020)], level=-4.0),
    # Click2: a back press, the same tick a little lower and falling.
    "click2": Sound(0.070, [Tone(1320, 0, 0.070, harmonics=SOFT, glide=0.8, attack=0.002, decay=0.020),
                            Tone(660, 0, 0.070, gain=0.35, glide=0.8, attack=0.002, decay=0.022)], level=-4.0),
    # Back: two falling notes, the back press of the menus.
    "back": Sound(0.160, [Tone(880, 0.000, 0.080, harmonics=SOFT, decay=0.05),
                          Tone(659.25, 0.070, 0.090, harmonics=SOFT, decay=0.05)], level=-3.0),
    # PopUp: a bubble gliding up, with a small chime as the window settles.
    "popup": Sound(0.170, [Tone(380, 0.000, 0.120, harmonics=SOFT, attack=0.003, glide=2.6, decay=0.040),
                           Tone(G6, 0.055, 0.115, gain=0.28, harmonics=SOFT, attack=0.003, decay=0.035)], level=-2.0),
    # AnswerPassed: a short brassy fanfare, ta-ta-ta-taaa, ending on a full major chord.
    "answerpassed": Sound(0.950, [Tone(C5, 0.000, 0.130, harmonics=BRASS, attack=0.012, decay=0.20),
                                  Tone(E5, 0.100, 0.130, harmonics=BRASS, attack=0.012, decay=0.20),
                                  Tone(G5, 0.200, 0.130, harmonics=BRASS, attack=0.012, decay=0.20),
                                  Tone(C6, 0.320, 0.630, harmonics=BRASS, attack=0.015, decay=0.40, vibrato=0.004),
                                  Tone(C5, 0.320, 0.600, gain=0.30, harmonics=SOFT, attack=0.020, decay=0.35),
                                  Tone(E5, 0.320, 0.600, gain=0.25, harmonics=SOFT, attack=0.020, decay=0.35),
                                  Tone(G5, 0.320, 0.600, gain=0.25, harmonics=SOFT, attack=0.020, decay=0.35),
                                  Tone(C7, 0.330, 0.300, gain=0.10, harmonics=GLASS, attack=0.003, decay=0.08)]),
    # AnswerFailed: a gentle, soft-edged fall of three notes, the last one sighing down a little.
    "answerfailed": Sound(0.950, [Tone(G4, 0.000, 0.240, harmonics=WARM, attack=0.025, decay=0.30),
                                  Tone(E4, 0.210, 0.240, harmonics=WARM, attack=0.025, decay=0.30),
                                  Tone(C4, 0.420, 0.530, harmonics=WARM, attack=0.030, decay=0.35, glide=0.96,
                                       vibrato=0.008),
                                  Tone(C5, 0.420, 0.450, gain=0.15, harmonics=SOFT, attack=0.030, decay=0.25)],
                          level=-2.0),
    # Correct: the reveal hint, a sparkle of quick glass notes running up a chord.
    "correct": Sound(0.380, [Tone(C6, 0.000, 0.200, gain=1.00, harmonics=GLASS, attack=0.002, decay=0.06),
                             Tone(E6, 0.040, 0.200, gain=0.90, harmonics=GLASS, attack=0.002, decay=0.06),
                             Tone(G6, 0.080, 0.200, gain=0.85, harmonics=GLASS, attack=0.002, decay=0.06),
                             Tone(C7, 0.120, 0.220, gain=0.75, harmonics=GLASS, attack=0.002, decay=0.07),
                             Tone(E7, 0.160, 0.220, gain=0.60, harmonics=GLASS, attack=0.002, decay=0.09),
                             Tone(C6, 0.160, 0.220, gain=0.35, harmonics=SOFT, attack=0.010, decay=0.10)],
                     level=-2.0),
    # Correct1..3: one correct answer found; each one higher and brighter, so three in a row climb.
    "correct1": correct_step(G5, C6, SOFT, False),
    "correct2": correct_step(C6, E6, BELL, False),
    "correct3": correct_step(E6, G6, ((1, 1.0), (2, 0.30), (3, 0.12), (4, 0.05)), True),
    # False: a wrong option or the wrong-answer hint, a soft low wooden bonk.
    "false": Sound(0.220, [Tone(250, 0, 0.220, harmonics=WOOD, attack=0.003, glide=0.70, decay=0.060),
                           Tone(740, 0, 0.060, gain=0.20, attack=0.002, decay=0.012)], level=-2.0),
    # InfoHint: a page turning over, then two soft chime notes.
    "infohint": Sound(0.560, [Noise(0.000, 0.160, low=900, high=3500, glide=1.8, seed=3, gain=0.35, attack=0.060),
                              Tone(A5, 0.090, 0.300, gain=0.80, harmonics=BELL, attack=0.008, decay=0.16),
                              Tone(D6, 0.180, 0.380, gain=0.70, harmonics=BELL, attack=0.008, decay=0.20)],
                      level=-2.0),
    # PrizeWheel: the wheel spinning.
    "prizewheel": wheel_spin(),
    # SoftBlip: the wheel has stopped on a prize, a round blip rising into a soft ding.
    "softblip": Sound(0.300, [Tone(B5, 0.000, 0.090, harmonics=SOFT, attack=0.004, glide=1.12, decay=0.05),
                              Tone(E6, 0.060, 0.240, gain=0.85, harmonics=SOFT, attack=0.004, decay=0.09)],
                      level=-1.0),
    # GoldKey: ten silver keys become a gold key, a jingle of small keys and a warm bell above it.
    "goldkey": Sound(0.620, [Noise(0.000, 0.090, low=4000, high=9000, seed=21, gain=0.30, attack=0.002, decay=0.03)]
                     + [Tone(f, t, length, gain=gain, harmonics=GLASS, attack=0.002, decay=decay)
                        for f, t, length, gain, decay in ((E6, 0.010, 0.160, 0.70, 0.05), (G6, 0.070, 0.160, 0.70, 0.05),
                                                          (C7, 0.130, 0.200, 0.60, 0.06))]
                     + [Tone(f, 0.180, 0.440, gain=gain, harmonics=BELL, attack=0.006, decay=0.22)
                        for f, gain in ((G5, 0.90), (C6, 0.60))],
                     level=-1.0),
    # CuisineOpened: a lock clicking open, then a chord rising as the doors swing wide.
    "cuisineopened": Sound(0.800, [Noise(0.000, 0.035, low=1200, high=4500, seed=31, gain=0.70, attack=0.001, decay=0.008),
                                   Tone(740, 0.000, 0.040, gain=0.30, harmonics=WOOD, attack=0.001, decay=0.010),
                                   Tone(C5, 0.080, 0.620, gain=0.80, harmonics=SOFT, attack=0.020, decay=0.35),
                                   Tone(E5, 0.160, 0.540, gain=0.75, harmonics=SOFT, attack=0.020, decay=0.32),
                                   Tone(G5, 0.240, 0.460, gain=0.70, harmonics=SOFT, attack=0.020, decay=0.30),
                                   Tone(C6, 0.320, 0.480, gain=0.55, harmonics=BELL, attack=0.010, decay=0.25)],
                           level=-1.0),
    # CuisineFinished: every dish of a cuisine passed, a longer fanfare climbing to a held chord with sparkles.
    "cuisinefinished": Sound(1.500, [Tone(f, 0.130 * i, 0.150, harmonics=BRASS, attack=0.012, decay=0.20)
                                     for i, f in enumerate((G4, C5, E5, G5))]
                             + [Tone(C6, 0.540, 0.940, harmonics=BRASS, attack=0.015, decay=0.55, vibrato=0.004)]
                             + [Tone(f, 0.540, 0.900, gain=0.30, harmonics=SOFT, attack=0.020, decay=0.50) for f in (E5, G5)]
                             + [Tone(f, t, length, gain=gain, harmonics=GLASS, attack=0.003, decay=0.08)
                                for f, t, length, gain in ((C7, 0.600, 0.250, 0.12), (E7, 0.720, 0.250, 0.10),
                                                           (C7, 0.840, 0.300, 0.10))]),
    # Reward: an advert's reward arriving, a bright coin-like double ding.
    "reward": Sound(0.450, [Tone(B5, 0.000, 0.120, harmonics=BELL, attack=0.003, decay=0.05),
                            Tone(E6, 0.080, 0.370, harmonics=BELL, attack=0.003, decay=0.14),
                            Tone(E7, 0.085, 0.200, gain=0.15, harmonics=GLASS, attack=0.002, decay=0.05)],
                    level=-1.0),
    # KeysFly: the silver keys of a result landing in the bar, three quick light ticks.
    "keysfly": Sound(0.300, [Tone(C7, 0.000, 0.080, gain=0.70, harmonics=GLASS, attack=0.002, decay=0.025),
                             Tone(E7, 0.080, 0.080, gain=0.70, harmonics=GLASS, attack=0.002, decay=0.025),
                             Tone(G6, 0.160, 0.140, gain=0.80, harmonics=GLASS, attack=0.002, decay=0.045)],
                     level=-4.0),
    # Pass and Wrong: the older answer sounds, still loaded by the sound device's tests.
    "pass": Sound(0.600, [Tone(C5, 0.000, 0.150, harmonics=BELL, decay=0.15),
                          Tone(E5, 0.110, 0.150, harmonics=BELL, decay=0.15),
                          Tone(G5, 0.220, 0.150, harmonics=BELL, decay=0.15),
                          Tone(C6, 0.330, 0.270, harmonics=BELL, decay=0.20),
                          Tone(C5, 0.330, 0.270, gain=0.35, harmonics=SOFT, decay=0.25)]),
    "wrong": Sound(0.340, [Tone(311.13, 0.000, 0.160, harmonics=WARM, vibrato=0.012, decay=0.20),
                           Tone(233.08, 0.140, 0.200, harmonics=WARM, vibrato=0.012, decay=0.20)], level=-2.0),
}


def weighted(samples, rate):
    """The samples as they are heard: a first-order high-pass at 300 Hz makes low notes count
    less, as they do to the ear at low volume and on a phone's small speaker."""
    rc = 1.0 / (2 * math.pi * 300.0)
    a = rc / (rc + 1.0 / rate)
    out, prev_x, prev_y = [], 0.0, 0.0
    for x in samples:
        prev_y = a * (prev_y + x - prev_x)
        prev_x = x
        out.append(prev_y)
    return out


def loudness(samples, rate):
    """The weighted RMS of the loudest 100 ms window (a shorter sound counts as if padded with silence)."""
    w = weighted(samples, rate)
    window, hop = int(0.1 * rate), int(0.01 * rate)
    squares = [s * s for s in w] + [0.0] * window
    best = 0.0
    for begin in range(0, max(1, len(w) - window + hop), hop):
        best = max(best, sum(squares[begin:begin + window]) / window)
    return math.sqrt(best)


def render(sound):
    rate = sound.rate
    count = int(round(sound.length * rate))
    mix = [0.0] * count
    for voice in sound.voices:
        offset = int(round(voice.start * rate))
        for i, s in enumerate(voice.render(rate)[:max(0, count - offset)]):
            mix[offset + i] += s
    peak = max(abs(s) for s in mix) or 1.0
    loud = loudness(mix, rate) or 1.0
    scale = min(LOUDNESS * 10 ** (sound.level / 20) / loud, PEAK / peak)
    out = [max(-32767, min(32767, int(round(s * scale * 32767)))) for s in mix]
    out[0] = out[-1] = 0
    return out


def write(path, samples, rate):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(rate)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def encode(wav, ogg, name):
    """Ogg Vorbis, as the game ships its sounds (a tenth of the bytes of the samples); the stream's serial
    number comes from the sound's name, so the same sound always gives the same file."""
    serial = zlib.crc32(name.encode()) & 0x7FFFFFFF
    subprocess.run(["oggenc", "--quiet", "--quality", str(QUALITY), "--serial", str(serial), "--discard-comments",
                    "-o", ogg, wav], check=True)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    if not shutil.which("oggenc"):
        sys.exit("make_sounds.py needs oggenc (Debian's vorbis-tools)")
    with tempfile.TemporaryDirectory() as work:
        for name, sound in SOUNDS.items():
            wav = os.path.join(work, name + ".wav")
            path = os.path.join(folder, name + ".ogg")
            samples = render(sound)
            write(wav, samples, sound.rate)
            encode(wav, path, name)
            print("%-20s %5d ms %5d Hz %7d bytes  peak %5.1f dBFS" % (
                name + ".ogg", round(sound.length * 1000), sound.rate, os.path.getsize(path),
                20 * math.log10(max(1, max(abs(s) for s in samples)) / 32767)))


if __name__ == "__main__":
    main()
