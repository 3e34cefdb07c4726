#!/usr/bin/env python3
"""Writes the game's small sound set into content/Audio/ (16-bit mono PCM WAV).

Re-run after changing a sound:  python3 scripts/make_sounds.py
Every sound is synthesised here, so the files are free to ship. Music pieces are short loops
(a bar of chords over a bass line); effects are a few tenths of a second.
"""
import math, os, random, struct, wave

RATE = 16000
ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Audio")


def write(name, samples):
    os.makedirs(ROOT, exist_ok=True)
    with wave.open(os.path.join(ROOT, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def tone(freq, seconds, shape="sine", attack=0.005, release=0.05, gain=1.0):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        phase = (freq * t) % 1.0
        if shape == "sine":
            v = math.sin(2 * math.pi * phase)
        elif shape == "square":
            v = 0.6 if phase < 0.5 else -0.6
        elif shape == "triangle":
            v = 4 * abs(phase - 0.5) - 1
        else:
            v = 2 * phase - 1
        env = min(1.0, t / attack) if attack > 0 else 1.0
        env *= min(1.0, (seconds - t) / release) if release > 0 else 1.0
        out.append(v * env * gain)
    return out


def mix(*tracks):
    length = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(length)]


def sweep(f0, f1, seconds, gain=0.5, noise=0.0, seed=1):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, phase = [], 0.0
    for i in range(n):
        p = i / n
        phase += (f0 + (f1 - f0) * p) / RATE
        env = math.sin(math.pi * p)
        out.append((math.sin(2 * math.pi * phase) * (1 - noise) + rng.uniform(-1, 1) * noise) * env * gain)
    return out


NOTE = {"A2": 110.0, "C3": 130.81, "D3": 146.83, "E3": 164.81, "F3": 174.61, "G3": 196.0, "A3": 220.0,
        "C4": 261.63, "D4": 293.66, "E4": 329.63, "F4": 349.23, "G4": 392.0, "A4": 440.0, "B4": 493.88,
        "C5": 523.25, "D5": 587.33, "E5": 659.26}


def loop(chords, bass, beat, lead_shape, gain=0.22):
    """One pass over the chords, a beat per bass note; the end meets the start for looping."""
    track = []
    for chord, root in zip(chords, bass):
        notes = [tone(NOTE[n], beat, lead_shape, attack=0.01, release=beat * 0.6, gain=gain / len(chord)) for n in chord]
        low = tone(NOTE[root], beat, "triangle", attack=0.01, release=beat * 0.3, gain=gain)
        track += mix(low, *notes)
    return track


def main():
    # Effects: the button click and the transition cover's two whooshes.
    write("click", mix(tone(1800, 0.035, "square", attack=0.001, release=0.03, gain=0.35),
                       tone(900, 0.05, "sine", attack=0.001, release=0.045, gain=0.3)))
    write("whoosh_in", sweep(300, 1200, 0.35, gain=0.35, noise=0.6, seed=2))
    write("whoosh_out", sweep(1200, 300, 0.35, gain=0.35, noise=0.6, seed=3))

    # Music: menu calm, gameplay driving, PvP tense; the "_b" variants of the music test voice
    # the same progression differently.
    menu = (["C4", "E4", "G4"], ["A3", "C4", "E4"], ["F3", "A3", "C4"], ["G3", "B4", "D4"]), ("C3", "A2", "F3", "G3")
    game = (["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C4", "E4", "G4"], ["G3", "B4", "D4"]), ("A2", "F3", "C3", "G3")
    pvp = (["D4", "F4", "A4"], ["A3", "C4", "E4"], ["E4", "G4", "B4"], ["A3", "C4", "E4"]), ("D3", "A2", "E3", "A2")
    write("music_menu", loop(*menu, beat=1.0, lead_shape="sine"))
    write("music_menu_b", loop(*menu, beat=1.0, lead_shape="triangle"))
    write("music_gameplay", loop(*game, beat=0.5, lead_shape="triangle") * 2)
    write("music_gameplay_b", loop(*game, beat=0.5, lead_shape="square") * 2)
    write("music_pvp", loop(*pvp, beat=0.5, lead_shape="saw") * 2)
    write("music_pvp_b", loop(*pvp, beat=0.5, lead_shape="square") * 2)


if __name__ == "__main__":
    main()
