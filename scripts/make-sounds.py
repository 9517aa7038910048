#!/usr/bin/env python3
"""Synthesises the game's sounds into small 16-bit mono WAV files.

Every sound is made here from sine waves, envelopes and seeded noise, so the
files in assets/sounds/ are the project's own and can be made again:
    python3 scripts/make-sounds.py [--out DIR]   (default: assets/sounds)
"""
import argparse
import math
import os
import struct

RATE = 22050
MUSIC_RATE = 11025


class Noise:
    """A small linear congruential generator: the same noise everywhere."""

    def __init__(self, seed):
        self.state = seed

    def next(self):
        self.state = (self.state * 1103515245 + 12345) % (1 << 31)
        return self.state / float(1 << 30) - 1.0


def tone(freq, t):
    return math.sin(2 * math.pi * freq * t)


def envelope(t, length, attack=0.005, power=2.0):
    if t < attack:
        return t / attack
    left = max(0.0, 1.0 - (t - attack) / max(1e-6, length - attack))
    return left ** power


def render(seconds, sample, rate=RATE):
    return [sample(i / rate) for i in range(int(seconds * rate))]


def pluck(freq, seconds):
    return render(seconds, lambda t: envelope(t, seconds, 0.003, 3) *
                  (0.7 * tone(freq, t) + 0.25 * tone(2 * freq, t) + 0.05 * tone(3 * freq, t)))


def plant():
    noise = Noise(7)
    return render(0.16, lambda t: envelope(t, 0.16, 0.002, 4) *
                  (0.8 * tone(140 - 200 * t, t) + 0.25 * noise.next() * max(0.0, 1 - t * 30)))


def stretch(step):
    return pluck(330.0 * 2 ** (step / 6.0), 0.09)


def rise():
    return render(0.6, lambda t: 0.5 * envelope(t, 0.6, 0.15, 1) *
                  tone(220 + 260 * t * t / 0.36, t))


def drop():
    noise = Noise(11)
    return render(0.4, lambda t: envelope(t, 0.4, 0.02, 2) *
                  (0.45 * tone(520 - 700 * t, t) + 0.2 * noise.next()))


def creak():
    return render(0.32, lambda t: 0.45 * envelope(t, 0.32, 0.04, 1.5) *
                  math.copysign(1.0, tone(95 + 20 * tone(7, t), t)) * (0.6 + 0.4 * tone(31, t)))


def floor():
    noise = Noise(23)
    return render(0.3, lambda t: envelope(t, 0.3, 0.002, 3) *
                  (0.9 * tone(70 - 60 * t, t) + 0.3 * noise.next() * max(0.0, 1 - t * 12)))


def tick():
    return render(0.05, lambda t: envelope(t, 0.05, 0.001, 4) * tone(1500, t))


def notes(pitches, each, tail):
    total = each * len(pitches) + tail
    def sample(t):
        value = 0.0
        for index, freq in enumerate(pitches):
            start = index * each
            if t >= start:
                length = total - start
                value += 0.4 * envelope(t - start, length, 0.005, 2.5) * (tone(freq, t) + 0.3 * tone(2 * freq, t))
        return value
    return render(total, sample)


def win():
    return notes([523.25, 659.25, 783.99, 1046.5], 0.11, 0.4)


def loss():
    return notes([392.0, 311.13, 261.63], 0.18, 0.35)


def confetti():
    noise = Noise(31)
    return render(0.22, lambda t: envelope(t, 0.22, 0.001, 3) *
                  (0.35 * noise.next() * max(0.0, 1 - t * 25) + 0.35 * tone(1800 + 900 * tone(23, t), t)))


def claim():
    return notes([987.77, 1318.51], 0.07, 0.3)


def music():
    # Four bars of a soft pad, C - A minor - F - G, with a quiet plucked line;
    # the loop ends where it starts, so it repeats without a click.
    chords = [(261.63, 329.63, 392.0), (220.0, 261.63, 329.63), (174.61, 220.0, 261.63), (196.0, 246.94, 293.66)]
    bar = 2.0
    line = [523.25, 392.0, 440.0, 329.63, 349.23, 440.0, 392.0, 493.88]
    def sample(t):
        index = int(t / bar) % 4
        local = t - index * bar
        fade = min(1.0, local / 0.25, (bar - local) / 0.25)
        pad = sum(tone(f, t) + 0.2 * tone(f / 2, t) for f in chords[index]) / 3.6
        note = int(t / (bar / 2)) % len(line)
        step = t % (bar / 2)
        melody = 0.35 * envelope(step, bar / 2, 0.01, 3) * tone(line[note], t)
        return 0.32 * (pad * (0.6 + 0.4 * fade) + melody)
    return render(4 * bar, sample, MUSIC_RATE)


def write_wav(path, samples, rate=RATE):
    data = b"".join(struct.pack("<h", max(-32767, min(32767, int(round(s * 30000))))) for s in samples)
    header = b"RIFF" + struct.pack("<I", 36 + len(data)) + b"WAVE"
    header += b"fmt " + struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16)
    header += b"data" + struct.pack("<I", len(data))
    with open(path, "wb") as out:
        out.write(header + data)


SOUNDS = {
    "plant": plant, "rise": rise, "drop": drop, "creak": creak, "floor": floor, "tick": tick,
    "win": win, "loss": loss, "confetti": confetti, "claim": claim,
}
STRETCH_STEPS = 8


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    here = os.path.dirname(os.path.abspath(__file__))
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "sounds"))
    args = parser.parse_args()
    os.makedirs(args.out, exist_ok=True)
    for name, make in SOUNDS.items():
        write_wav(os.path.join(args.out, name + ".wav"), make())
    for step in range(STRETCH_STEPS):
        write_wav(os.path.join(args.out, "stretch%d.wav" % step), stretch(step))
    write_wav(os.path.join(args.out, "music.wav"), music(), MUSIC_RATE)


if __name__ == "__main__":
    main()
