#!/usr/bin/env python3
"""Generates the program's sounds (16-bit PCM mono WAV) from the few parameters below.

Usage: make-sounds.py OUTPUT_FOLDER [--rate HZ]

Each sound is a sum of struck notes: every note is a set of partials (frequency ratio,
amplitude, decay time) that die away exponentially, with an optional burst of softened noise for
the strike itself. Every note starts with a short raised-cosine attack and the whole sound ends
with a raised-cosine fade, so no sample jumps (no clicks). The noise comes from a seeded
generator: the same parameters always give the same bytes.
"""

import argparse
import math
import os
import random
import struct
import sys
import wave

# name -> duration (s), final fade (s), peak level (0..1), notes.
# A note: start (s), base frequency (Hz), attack (s), partials [(ratio, amplitude, decay s)],
# noise (amplitude, decay s, smoothing 0..1) or None.
SOUNDS = {
    # A short wooden knock: a low body with quickly dying overtones and a soft strike.
    "hit": {
        "duration": 0.16,
        "fade": 0.03,
        "peak": 0.7,
        "notes": [
            {
                "start": 0.0,
                "freq": 210.0,
                "attack": 0.0015,
                "partials": [(1.0, 1.0, 0.030), (2.57, 0.45, 0.016), (6.3, 0.18, 0.006)],
                "noise": (0.25, 0.004, 0.6),
            }
        ],
    },
    # A two-tone chime: E5, then B5 a fifth above while the first still rings.
    "notify": {
        "duration": 0.72,
        "fade": 0.08,
        "peak": 0.6,
        "notes": [
            {
                "start": 0.0,
                "freq": 659.26,
                "attack": 0.004,
                "partials": [(1.0, 1.0, 0.30), (2.0, 0.30, 0.15), (3.01, 0.10, 0.07)],
                "noise": None,
            },
            {
                "start": 0.17,
                "freq": 987.77,
                "attack": 0.004,
                "partials": [(1.0, 1.0, 0.32), (2.0, 0.25, 0.14), (3.01, 0.08, 0.06)],
                "noise": None,
            },
        ],
    },
}


def raised_cosine(x):
    """0 at x <= 0, 1 at x >= 1, smooth in between."""
    if x <= 0.0:
        return 0.0
    if x >= 1.0:
        return 1.0
    return 0.5 - 0.5 * math.cos(math.pi * x)


def render(sound, rate, seed):
    count = int(round(sound["duration"] * rate))
    samples = [0.0] * count
    rng = random.Random(seed)
    for note in sound["notes"]:
        first = int(round(note["start"] * rate))
        smoothed = 0.0
        for i in range(first, count):
            t = (i - first) / rate
            value = 0.0
            for ratio, amplitude, decay in note["partials"]:
                phase = 2.0 * math.pi * note["freq"] * ratio * t
                value += amplitude * math.exp(-t / decay) * math.sin(phase)
            if note["noise"]:
                amplitude, decay, smoothing = note["noise"]
                # A one-pole low-pass takes the hiss off the strike.
                smoothed = smoothing * smoothed + (1.0 - smoothing) * rng.uniform(-1.0, 1.0)
                value += amplitude * math.exp(-t / decay) * smoothed
            samples[i] += value * raised_cosine(t / note["attack"])
    fade = sound["fade"] * rate
    for i in range(count):
        samples[i] *= raised_cosine((count - 1 - i) / fade)
    top = max(abs(s) for s in samples) or 1.0
    return [s * sound["peak"] / top for s in samples]


def write_wav(path, samples, rate):
    frames = b"".join(
        struct.pack("<h", max(-32767, min(32767, int(round(s * 32767))))) for s in samples
    )
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames)


def main():
    parser = argparse.ArgumentParser(description="Writes hit.wav and notify.wav.")
    parser.add_argument("folder")
    parser.add_argument("--rate", type=int, default=44100, choices=(22050, 44100))
    args = parser.parse_args()
    os.makedirs(args.folder, exist_ok=True)
    for seed, name in enumerate(sorted(SOUNDS)):
        path = os.path.join(args.folder, name + ".wav")
        write_wav(path, render(SOUNDS[name], args.rate, seed + 1), args.rate)
    return 0


if __name__ == "__main__":
    sys.exit(main())
