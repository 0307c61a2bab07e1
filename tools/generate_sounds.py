#!/usr/bin/env python3
"""Makes the game's placeholder sound effects and the Sonwick settings that bind them.

Every value of the game's two sound enums gets a short WAV of its own (16-bit mono, 22.05 kHz)
under data/SFX/<group>/<name>.wav: a tone, chirp, chord or filtered noise whose pitch, shape
and length follow from the sound's name, so no two sound alike and the output is the same on
every run. The script also writes data/Config/SonwickSettings.json with one ResourceName entry
per value. Python's standard library only. Run from anywhere: tools/generate_sounds.py
"""

import json
import math
import os
import random
import struct
import wave
import zlib

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "data")
RATE = 22050

SOUND_FX = [
    ("Answer", 0), ("ChooseAnswer", 1), ("Click", 2), ("NextButton", 3), ("OpenPage", 4),
    ("ClosePage", 5), ("PercantageScore", 8), ("Hell", 9), ("Heaven", 10), ("VSStart", 11),
    ("Decision", 12), ("DidntConfess", 13), ("GetReward", 14), ("ConfessionStart", 15),
    ("LampAndTableDissappear", 16), ("Panic", 17), ("ActionDecision", 18), ("LiePanic", 19),
    ("PercentageFull", 20), ("Meter", 21), ("DialogBox1", 22), ("LieIntro", 24),
    ("LieCorrect", 25), ("LieWrong", 26), ("ActionIntro", 27), ("ActionChoose1", 28),
    ("ActionChoose2", 29), ("QueryChoose", 30), ("SoulPlace", 31), ("SoulAction", 32),
    ("SoulAction2", 33), ("SoulScream", 34), ("Dynamite", 36), ("PressMachine", 37),
    ("Drum1", 38), ("Anubis", 39), ("Shiva", 40), ("AzrailStart", 41), ("AzrailLoop", 42),
    ("MexicanStart", 43), ("MexicanLoop", 44), ("PumpkinStart", 45), ("PumpkinLoop", 46),
    ("UnicornStart", 47), ("UnicornLoop", 48), ("Slide1", 49), ("Slide2", 50), ("Slide3", 51),
    ("Slide4", 52), ("Devil1", 53), ("Devil2", 54), ("HeavenCollection", 55),
    ("HellColection", 56), ("DevilFire1", 57), ("DevilFire2", 58), ("DevilFire3", 59),
    ("DevilFire4", 60), ("LockHeaven1", 61), ("LockHeaven2", 62), ("LockHell1", 63),
    ("LockHell2", 64), ("Intro", 65), ("FlyingChicken", 66),
]

CHARACTER_SFX = [
    ("Boing", 0), ("ChooseCharacter", 1), ("FemaleHeaven", 2), ("FemaleHell", 3),
    ("Freezing", 4), ("IceHit", 5), ("Electric", 6), ("FastBreath", 7), ("NormalBreath", 8),
    ("SlowBreath", 9), ("ThrowCharacter", 10), ("LevelEndGoUp", 11), ("SendHeaven", 12),
]

# Sounds whose character is clear from the name get a shape of their own; the rest are picked
# from the name's hash.
SHAPES = {
    "Click": "tick", "NextButton": "tick", "ChooseAnswer": "tick", "QueryChoose": "tick",
    "Heaven": "chord_up", "HeavenCollection": "chord_up", "LockHeaven1": "chord_up",
    "LockHeaven2": "chord_up", "SendHeaven": "chord_up", "FemaleHeaven": "chord_up",
    "LevelEndGoUp": "chirp_up", "GetReward": "chord_up", "PercentageFull": "chirp_up",
    "Hell": "growl", "HellColection": "growl", "LockHell1": "growl", "LockHell2": "growl",
    "FemaleHell": "growl", "Devil1": "growl", "Devil2": "growl",
    "DevilFire1": "noise", "DevilFire2": "noise", "DevilFire3": "noise", "DevilFire4": "noise",
    "Dynamite": "noise", "SoulScream": "chirp_down", "Panic": "wobble", "LiePanic": "wobble",
    "Slide1": "chirp_up", "Slide2": "chirp_down", "Slide3": "chirp_up", "Slide4": "chirp_down",
    "Drum1": "drum", "PressMachine": "drum", "IceHit": "drum", "Boing": "boing",
    "FastBreath": "breath", "NormalBreath": "breath", "SlowBreath": "breath",
    "Electric": "buzz", "Freezing": "noise", "Meter": "wobble", "ThrowCharacter": "chirp_down",
    "LieWrong": "buzz", "LieCorrect": "chord_up", "DidntConfess": "chirp_down",
}

LENGTHS = {
    "Click": 0.08, "NextButton": 0.1, "ChooseAnswer": 0.1, "QueryChoose": 0.1,
    "Answer": 3.5, "Meter": 2.0, "FastBreath": 0.5, "NormalBreath": 0.9, "SlowBreath": 1.4,
    "Intro": 1.5, "AzrailLoop": 1.2, "MexicanLoop": 1.2, "PumpkinLoop": 1.2, "UnicornLoop": 1.2,
    "HeavenCollection": 1.0, "HellColection": 1.0,
}


def name_seed(name):
    return zlib.crc32(name.encode("utf-8"))


def samples_for(name, index):
    seed = name_seed(name)
    rng = random.Random(seed)
    shapes = ["tone", "square", "chirp_up", "chirp_down", "chord_up", "wobble", "tick", "drum"]
    shape = SHAPES.get(name, shapes[seed % len(shapes)])
    length = LENGTHS.get(name, 0.25 + (seed >> 8) % 30 / 100.0)
    if name.endswith("Loop"):
        shape = "loop"
    # A pentatonic pitch per sound, spread over three octaves by its index.
    steps = [0, 2, 4, 7, 9]
    semitone = steps[index % 5] + 12 * ((index // 5) % 3)
    base = 220.0 * 2 ** (semitone / 12.0)
    count = int(length * RATE)
    out = []
    phase = 0.0
    low = 0.0
    for i in range(count):
        t = i / RATE
        p = i / max(1, count - 1)
        attack = min(1.0, t / 0.005)
        decay = (1.0 - p) ** 1.5
        env = attack * decay
        if shape == "tone":
            v = math.sin(2 * math.pi * base * t)
        elif shape == "square":
            v = 0.6 if math.sin(2 * math.pi * base * t) >= 0 else -0.6
        elif shape in ("chirp_up", "chirp_down"):
            f = base * (1 + 2 * p) if shape == "chirp_up" else base * (3 - 2 * p)
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase)
        elif shape == "chord_up":
            notes = [base, base * 1.25, base * 1.5, base * 2]
            k = min(3, int(p * 4))
            v = sum(math.sin(2 * math.pi * n * t) for n in notes[: k + 1]) / (k + 1)
        elif shape == "growl":
            f = base / 2 * (1 + 0.05 * math.sin(2 * math.pi * 7 * t))
            phase += 2 * math.pi * f / RATE
            v = 0.7 * (2 * ((phase / (2 * math.pi)) % 1.0) - 1)
        elif shape == "noise":
            low += 0.15 * (rng.uniform(-1, 1) - low)
            v = 2.5 * low
        elif shape == "wobble":
            v = math.sin(2 * math.pi * base * t + 3 * math.sin(2 * math.pi * 6 * t))
            env = attack * (0.6 + 0.4 * math.sin(math.pi * p))
        elif shape == "tick":
            v = math.sin(2 * math.pi * base * 4 * t) * math.exp(-t * 60)
            env = attack
        elif shape == "drum":
            f = base / 2 * math.exp(-t * 8)
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase) * math.exp(-t * 10) + 0.3 * rng.uniform(-1, 1) * math.exp(-t * 40)
            env = attack
        elif shape == "boing":
            f = base * (1 + 0.5 * math.sin(2 * math.pi * 9 * t) * (1 - p))
            phase += 2 * math.pi * f / RATE
            v = math.sin(phase)
        elif shape == "breath":
            low += 0.05 * (rng.uniform(-1, 1) - low)
            v = 4 * low
            env = attack * math.sin(math.pi * p) ** 2
        elif shape == "buzz":
            v = 0.5 if (t * base * 0.5) % 1.0 < 0.5 else -0.5
        elif shape == "loop":
            # Loops end where they begin so repeats do not click.
            cycles = max(1, round(base * length))
            v = math.sin(2 * math.pi * cycles * p) * (0.7 + 0.3 * math.sin(2 * math.pi * 4 * p))
            env = 1.0
        else:
            v = 0.0
        out.append(max(-1.0, min(1.0, 0.45 * env * v)))
    return out


def write_wav(path, samples):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(b"".join(struct.pack("<h", int(s * 32767)) for s in samples))


def group(name, values):
    pairs = []
    for index, (value_name, value) in enumerate(values):
        resource = f"{name}/{value_name}"
        write_wav(os.path.join(DATA, "SFX", name, value_name + ".wav"),
                  samples_for(value_name, index + (0 if name == "SoundFX" else 7)))
        pairs.append({"EnumString": value_name, "EnumID": value, "ResourceName": resource,
                      "usageType": "ResourceName"})
    return {"groupName": name, "enumPairs": pairs}


def main():
    settings = {
        "sfxMixer": "Audio/SonwickMixer/SFX",
        "exposedSfxMixerValue": "SfxVolume",
        "musicMixer": "Audio/SonwickMixer/Music",
        "exposedMusicdMixerValue": "MusicVolume",
        "defaultMixer": "Audio/SonwickMixer/Master",
        "exposedMixerValue": "MasterVolume",
        "InitialSourceCount": 5,
        "sonwickGroups": [group("SoundFX", SOUND_FX), group("CharacterSFX", CHARACTER_SFX)],
        "DefaultRandomRangeForPitch": [0.95, 1.05],
        "DefaultFadeDuration": 3.0,
    }
    os.makedirs(os.path.join(DATA, "Config"), exist_ok=True)
    with open(os.path.join(DATA, "Config", "SonwickSettings.json"), "w", encoding="utf-8") as f:
        json.dump(settings, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
