#!/usr/bin/env python3
"""Writes the program's wave files: short, soft tones, 22050 Hz, 16-bit mono.

Run it in this folder when a sound is to change; the files it writes are kept in the repository.
"""
import math
import random
import struct
import wave

RATE = 22050


def note(freq, dur, vol=0.3, attack=0.008, decay=None, harmonics=((1, 1.0), (2, 0.25), (3, 0.08)), vibrato=0.0):
    """One tone with a quick attack and an exponential fade."""
    n = int(RATE * dur)
    decay = decay or dur / 4
    out = []
    phase = [0.0] * len(harmonics)
    for i in range(n):
        t = i / RATE
        env = min(1.0, t / attack) * math.exp(-t / decay)
        # A short fade at the very end so that no tone ends in a click.
        env *= min(1.0, (n - i) / (RATE * 0.004))
        f = freq * (1 + vibrato * math.sin(2 * math.pi * 7 * t))
        s = 0.0
        for k, (mult, amp) in enumerate(harmonics):
            phase[k] += 2 * math.pi * f * mult / RATE
            s += amp * math.sin(phase[k])
        out.append(vol * env * s)
    return out


def glide(f0, f1, dur, vol=0.25):
    n = int(RATE * dur)
    out, ph = [], 0.0
    for i in range(n):
        t = i / n
        f = f0 * (f1 / f0) ** t
        ph += 2 * math.pi * f / RATE
        env = math.sin(math.pi * t) ** 1.5
        out.append(vol * env * (math.sin(ph) + 0.2 * math.sin(2 * ph)))
    return out


def bell(freq, dur, vol=0.3):
    # Inharmonic partials of a small bell, the higher ones fading faster.
    partials = ((1.0, 1.0, dur / 3), (2.76, 0.45, dur / 6), (5.4, 0.25, dur / 10), (8.9, 0.12, dur / 16))
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        s = sum(a * math.exp(-t / d) * math.sin(2 * math.pi * freq * m * t) for m, a, d in partials)
        out.append(vol * min(1.0, t / 0.002) * s * min(1.0, (n - i) / (RATE * 0.01)))
    return out


def click(dur=0.045, vol=0.35):
    rnd = random.Random(7)
    n = int(RATE * dur)
    out = []
    for i in range(n):
        t = i / RATE
        env = math.exp(-t / 0.006)
        s = 0.5 * (rnd.random() * 2 - 1) * math.exp(-t / 0.002) + math.sin(2 * math.pi * 2200 * t)
        out.append(vol * env * s)
    return out


def seq(*parts, gap=0.0):
    out = []
    for p in parts:
        out += p + [0.0] * int(RATE * gap)
    return out


def mix(*parts, offsets):
    n = max(int(RATE * o) + len(p) for p, o in zip(parts, offsets))
    out = [0.0] * n
    for p, o in zip(parts, offsets):
        s = int(RATE * o)
        for i, v in enumerate(p):
            out[s + i] += v
    return out


def write(name, samples):
    peak = max(1e-9, max(abs(s) for s in samples))
    scale = min(1.0, 0.8 / peak)
    with wave.open(name, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(32767 * s * scale)) for s in samples))


C5, D5, E5, G5, A4, C6, G4, D4, E6 = 523.25, 587.33, 659.25, 783.99, 440.0, 1046.5, 392.0, 293.66, 1318.5

# a question answered with anything but OK, a screen closed: two soft falling tones
write("wNO.wav", seq(note(G4, 0.14, decay=0.08), note(D4, 0.26, decay=0.12)))
# OK: two bright rising tones
write("wOK.wav", seq(note(C5, 0.11, decay=0.07), note(G5, 0.22, decay=0.1)))
# the pointer moved onto a control: a quiet rising blip
write("wquest.wav", glide(700, 1400, 0.11, vol=0.18))
# "oops": three wobbling falling notes
write("wArara.wav", seq(note(E5, 0.14, vibrato=0.01), note(C5, 0.14, vibrato=0.01), note(A4, 0.3, vibrato=0.015, decay=0.12)))
# a tool button
write("wclik.wav", click())
# the main menu: a rising arpeggio
write("wStart.wav", mix(note(C5, 0.5, vol=0.22, decay=0.2), note(E5, 0.45, vol=0.22, decay=0.18),
                        note(G5, 0.4, vol=0.22, decay=0.16), note(C6, 0.45, vol=0.25, decay=0.2),
                        offsets=(0.0, 0.08, 0.16, 0.24)))
# the sound button, the end of the program: a small bell
write("wDING.wav", bell(E6 / 2, 0.9))
# a screen shown for the first time: a two-note chime
write("wSubStart.WAV", mix(bell(G5, 0.45, vol=0.25), bell(C6, 0.55, vol=0.25), offsets=(0.0, 0.12)))
