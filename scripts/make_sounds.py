#!/usr/bin/env python3
"""Writes the game's sounds as small WAV files under assets/sounds/.

    python3 scripts/make_sounds.py

Each sound is listed in assets/art/game.json under "sounds" by the linkage name the game plays
it with. The files are committed; run this again only after changing a sound here. Standard
library only (wave, math, struct), so the output is the same on every machine.
"""
import math
import os
import struct
import wave

RATE = 22050  # samples per second, mono, 16 bit
HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.normpath(os.path.join(HERE, "..", "assets", "sounds"))


def button(t):
    """A short wooden click: a falling tone with a fast decay over a soft knock."""
    freq = 1100.0 - 500.0 * min(t / 0.05, 1.0)
    tone = math.sin(2 * math.pi * freq * t) * math.exp(-t * 60.0)
    knock = math.sin(2 * math.pi * 180.0 * t) * math.exp(-t * 90.0)
    return 0.55 * tone + 0.35 * knock


# linkage name -> (length in seconds, sample function of time)
SOUNDS = {
    "Button": (0.09, button),
}


def fade(i, n, edge=32):
    """Short fades at both ends so that no sound starts or stops with a click of its own."""
    return min(1.0, i / edge, (n - 1 - i) / edge)


def write(name, seconds, fn):
    n = int(RATE * seconds)
    frames = bytearray()
    for i in range(n):
        v = max(-1.0, min(1.0, fn(i / RATE) * fade(i, n)))
        frames += struct.pack("<h", int(round(v * 32000)))
    path = os.path.join(OUT, name + ".wav")
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return path


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, (seconds, fn) in SOUNDS.items():
        print(write(name, seconds, fn))


if __name__ == "__main__":
    main()
