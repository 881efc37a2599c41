#!/usr/bin/env python3
"""Generates the game's short sound effects into assets/Sounds/.

Every sound is 16-bit PCM, mono, 44.1 kHz, made of a few soft sine-based
notes, each with a short attack and a smooth release to silence so that no
sound starts or ends with a click. The output is deterministic: running the
script again writes the same bytes.

    python3 tools/make_sounds.py [output folder]

Standard library only (wave, math, struct).
"""

import math
import os
import struct
import sys
import wave

RATE = 44100
PEAK = 0.55  # peak level of every file, leaving headroom for mixing


def note(freq, start, length, *, gain=1.0, attack=0.006, harmonics=((1, 1.0),), glide=1.0, decay=None,
         vibrato=0.0):
    """One note as a function of time: (t in seconds) -> sample.

    freq       starting frequency, Hz
    glide      the frequency is multiplied by this over the note (1: steady)
    harmonics  (multiple, level) pairs added together
    decay      exponential decay time constant in seconds (None: flat, then release)
    vibrato    depth of a 6 Hz vibrato, as a fraction of the frequency
    """

    def sample(t):
        u = t - start
        if u < 0 or u >= length:
            return 0.0
        # Phase of a frequency that glides exponentially from freq to freq*glide.
        if glide == 1.0:
            phase = freq * u
        else:
            k = math.log(glide) / length
            phase = freq * (math.exp(k * u) - 1) / k
        if vibrato:
            phase += vibrato * freq / (2 * math.pi * 6) * math.sin(2 * math.pi * 6 * u)
        value = sum(level * math.sin(2 * math.pi * mult * phase) for mult, level in harmonics)
        # Envelope: raised-cosine attack, optional exponential decay, raised-cosine release
        # over the last 40% of the note (at least 15 ms), ending at exactly zero.
        env = 1.0
        if u < attack:
            env *= 0.5 - 0.5 * math.cos(math.pi * u / attack)
        if decay:
            env *= math.exp(-u / decay)
        release = max(0.015, 0.4 * length)
        left = length - u
        if left < release:
            env *= 0.5 - 0.5 * math.cos(math.pi * left / release)
        return gain * env * value

    return sample


BELL = ((1, 1.0), (2, 0.25), (3, 0.08))
SOFT = ((1, 1.0), (2, 0.12))
WARM = ((1, 1.0), (3, 0.18), (5, 0.05))

SOUNDS = {
    # A soft, short tick for buttons.
    "click": (0.060, [note(1760, 0, 0.060, harmonics=SOFT, attack=0.002, decay=0.018),
                      note(880, 0, 0.060, gain=0.35, attack=0.002, decay=0.020)]),
    # Two falling notes: going back.
    "back": (0.160, [note(880, 0.000, 0.080, harmonics=SOFT, decay=0.05),
                     note(659.25, 0.070, 0.090, harmonics=SOFT, decay=0.05)]),
    # A bubble: a quick upward glide.
    "pop": (0.100, [note(420, 0, 0.100, harmonics=SOFT, attack=0.003, glide=2.4, decay=0.035)]),
    # Rising major arpeggio, bell-like: a right answer.
    "correct": (0.380, [note(523.25, 0.000, 0.160, harmonics=BELL, decay=0.12),
                        note(659.25, 0.080, 0.160, harmonics=BELL, decay=0.12),
                        note(783.99, 0.160, 0.220, harmonics=BELL, decay=0.14)]),
    # Two low falling notes with a gentle wobble: a wrong answer.
    "wrong": (0.340, [note(311.13, 0.000, 0.160, harmonics=WARM, vibrato=0.012, decay=0.20),
                      note(233.08, 0.140, 0.200, harmonics=WARM, vibrato=0.012, decay=0.20)]),
    # A short fanfare: a level passed.
    "pass": (0.600, [note(523.25, 0.000, 0.150, harmonics=BELL, decay=0.15),
                     note(659.25, 0.110, 0.150, harmonics=BELL, decay=0.15),
                     note(783.99, 0.220, 0.150, harmonics=BELL, decay=0.15),
                     note(1046.50, 0.330, 0.270, harmonics=BELL, decay=0.20),
                     note(523.25, 0.330, 0.270, gain=0.35, harmonics=SOFT, decay=0.25)]),
    # A slow, soft descent: a level failed.
    "fail": (0.600, [note(392.00, 0.000, 0.200, harmonics=WARM, decay=0.25),
                     note(329.63, 0.170, 0.200, harmonics=WARM, decay=0.25),
                     note(261.63, 0.340, 0.260, harmonics=WARM, vibrato=0.01, decay=0.30)]),
}


def render(length, notes):
    count = int(round(length * RATE))
    samples = [sum(n(i / RATE) for n in notes) for i in range(count)]
    peak = max(abs(s) for s in samples) or 1.0
    scale = PEAK / peak
    out = [max(-32767, min(32767, int(round(s * scale * 32767)))) for s in samples]
    out[0] = out[-1] = 0
    return out


def write(path, samples):
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(struct.pack("<%dh" % len(samples), *samples))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "assets", "Sounds")
    os.makedirs(folder, exist_ok=True)
    for name, (length, notes) in SOUNDS.items():
        path = os.path.join(folder, name + ".wav")
        write(path, render(length, notes))
        print("%-12s %4d ms %6d bytes" % (name + ".wav", round(length * 1000), os.path.getsize(path)))


if __name__ == "__main__":
    main()
