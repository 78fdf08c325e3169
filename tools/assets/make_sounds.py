#!/usr/bin/env python3
"""Synthesises the four table sounds into assets/audio/ (WAV through `lame` into MP3).

    tools/assets/make_sounds.py          # needs python3 and lame

Every sound is short and quiet and built from seeded noise and plain tones, so the files are
reproducible and carry no third-party material:
  move      a soft card snap: a 45 ms burst of filtered noise with a fast decay
  shuffle   a riffle: thirty short snaps 14 ms apart, getting quieter
  marriage  a two-note chime (E5 then A5) with a gentle decay
  alert     a low double buzz (two 90 ms pulses at 220 Hz)
"""
import math
import random
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 44100
OUT = Path(__file__).resolve().parents[2] / "assets" / "audio"


def snap(samples, start, length, gain, rng):
    previous = 0.0
    for i in range(length):
        noise = rng.uniform(-1, 1)
        previous = 0.6 * previous + 0.4 * noise  # a one-pole low-pass softens the click
        envelope = math.exp(-i / (length / 6))
        if start + i < len(samples):
            samples[start + i] += gain * previous * envelope


def tone(samples, start, length, freq, gain):
    for i in range(length):
        t = i / RATE
        attack = min(1.0, i / (0.005 * RATE))
        envelope = attack * math.exp(-t * 6)
        samples[start + i] += gain * envelope * (
            math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t))


def move():
    rng = random.Random(1)
    samples = [0.0] * int(0.09 * RATE)
    snap(samples, 0, int(0.045 * RATE), 0.8, rng)
    return samples


def shuffle():
    rng = random.Random(2)
    samples = [0.0] * int(0.6 * RATE)
    for k in range(30):
        snap(samples, int(k * 0.014 * RATE), int(0.02 * RATE), 0.5 * (1 - k / 40), rng)
    return samples


def marriage():
    samples = [0.0] * int(0.7 * RATE)
    tone(samples, 0, int(0.45 * RATE), 659.25, 0.35)
    tone(samples, int(0.16 * RATE), int(0.5 * RATE), 880.0, 0.35)
    return samples


def alert():
    samples = [0.0] * int(0.26 * RATE)
    for start in (0.0, 0.13):
        s = int(start * RATE)
        for i in range(int(0.09 * RATE)):
            t = i / RATE
            square = 1.0 if math.sin(2 * math.pi * 220 * t) >= 0 else -1.0
            samples[s + i] += 0.25 * square * min(1.0, i / 200) * max(0.0, 1 - t / 0.09)
    return samples


def write_mp3(name, samples):
    peak = max(1e-9, max(abs(x) for x in samples))
    scale = min(1.0, 0.9 / peak)
    with tempfile.TemporaryDirectory() as tmp:
        wav = Path(tmp) / (name + ".wav")
        with wave.open(str(wav), "wb") as out:
            out.setnchannels(1)
            out.setsampwidth(2)
            out.setframerate(RATE)
            out.writeframes(b"".join(struct.pack("<h", int(x * scale * 32767)) for x in samples))
        subprocess.run(["lame", "--quiet", "-b", "96", "-m", "m", str(wav), str(OUT / (name + ".mp3"))],
                       check=True)


def main():
    OUT.mkdir(parents=True, exist_ok=True)
    for name, make in (("move", move), ("shuffle", shuffle), ("marriage", marriage), ("alert", alert)):
        write_mp3(name, make())
    print("wrote", ", ".join(sorted(p.name for p in OUT.glob("*.mp3"))), "to", OUT)


if __name__ == "__main__":
    sys.exit(main())
