#!/usr/bin/env python3
"""Derives the data that follows from the souls in data/Levels/ and writes the fixed level data.

The souls (data/Levels/<Name>.json: name, answer points, questions) are written by hand. From
them this script makes, for every soul:
  - its placeholder skeleton data, data/Animations/<Name>/MainCharacter/SkeletonData.json: a
    figure named after the soul, in a colour of its own, with the eight animations a soul plays;
  - its animation list, data/Animations/<Name>/MainCharacter/ReferenceAssets/00_Hell.json ...
    07_QueryNervous.json, in the positions the game addresses them by (0 lean to hell, 1 lean
    to heaven, 2 idle in the air, 3 rise, 4 idle, 5 pop-up, 6 query idle, 7 query nervous);
  - its question terms <Name>q1, <Name>q2, ... in the English term table,
    data/Localization/en.json (the question texts themselves); the table's other terms stay.
It also writes the Adjust level-id lists (data/AdjustEventList/AndroidAdjustEvents.json), the
default collection slots (data/CollectionOrder/CollectionOrder.json) and the mini-level start
levels (data/LevelOrder/MiniLevelPercentage.json). The level order
(data/LevelOrder/LevelOrder.json) is written by hand. The output is the same on every run.
Python's standard library only. Run from anywhere: tools/generate_level_data.py
"""

import colorsys
import glob
import json
import os
import re

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
DATA = os.path.join(ROOT, "data")

# Position, reference file name, animation name, duration in seconds.
# The names are short: the placeholder figure's label reads "<soul>: <animation>", and the
# pose follows words in the name (hell, heaven, air, up, pop, nervous).
ANIMATIONS = [
    ("00_Hell", "hell", 1.0),
    ("01_Heaven", "heaven", 1.0),
    ("02_IdleAir", "air", 1.2),
    ("03_Up", "up", 0.8),
    ("04_Idle", "idle", 1.2),
    ("05_PopUp", "pop", 0.6),
    ("06_QueryIdle", "query", 1.2),
    ("07_QueryNervous", "nervous", 0.8),
]

ADJUST_LEVELS = 60  # running levels with level events
ADJUST_SLOTS = 24  # collection slots with slot events
COLLECTION_SLOTS = 24  # three rows of eight

MINI_LEVEL_START = [("VS", 4), ("Multi", 8), ("Soul", 12), ("Lie", 22), ("Confession", 24),
                    ("WhichOne", 29)]

# The terms of the game's screens (the souls' question terms are added from data/Levels/).
SCREEN_TERMS = {
    "lcomp": "Level 1 Completed",
    "myhell": "My hell",
    "myheaven": "My heaven",
    "correct": "Correct",
    "wrong": "Wrong",
    "3SendHell": "Send 3 souls to hell",
    "3SendHeaven": "Send 3 souls to heaven",
    "1HellSpot": "Open a hell slot",
    "1HeavenSpot": "Open a heaven slot",
    "5PlayLevel": "Play 5 levels",
    "1PlaySpecialLevel": "Play a special level",
    "1Claim": "Claim a reward",
    "taptojudge": "Tap to judge",
    "claim": "Claim",
    "nothanks": "No thanks",
    "rankup": "Angel rank up!",
    "continue": "Continue",
    "noconnection": "No internet connection",
    "retry": "Retry",
    "back": "Back",
}


def write_json(relative, value):
    path = os.path.join(DATA, relative)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(value, f, indent=2, ensure_ascii=False)
        f.write("\n")


def soul_colour(index):
    # Hues a golden angle apart, so neighbours in the list never look alike.
    hue = (index * 0.618033988749895) % 1.0
    r, g, b = colorsys.hsv_to_rgb(hue, 0.55, 0.95)
    return "#%02X%02X%02X" % (round(r * 255), round(g * 255), round(b * 255))


def load_souls():
    souls = []
    for path in sorted(glob.glob(os.path.join(DATA, "Levels", "*.json"))):
        with open(path, encoding="utf-8") as f:
            souls.append(json.load(f))
    return souls


def write_soul(index, soul):
    name = soul["characterName"]
    colour = soul_colour(index)
    skeleton = soul["animationSkeleton"]
    write_json(skeleton + ".json", {
        "name": name,
        "skins": ["default"],
        "animations": [{"name": a, "duration": d, "color": colour} for _, a, d in ANIMATIONS],
    })
    folder = soul["animationPath"]
    for old in glob.glob(os.path.join(DATA, folder, "*.json")):
        os.remove(old)
    for file_name, animation, _ in ANIMATIONS:
        write_json("%s/%s.json" % (folder, file_name),
                   {"skeleton": skeleton, "animation": animation})


def write_terms(souls):
    path = os.path.join(DATA, "Localization", "en.json")
    terms = {}
    if os.path.exists(path):
        with open(path, encoding="utf-8") as f:
            terms = json.load(f).get("terms", {})
    names = {s["characterName"] for s in souls}
    question_term = re.compile(r"^(.*)q\d+$")
    terms = {k: v for k, v in terms.items()
             if not (question_term.match(k) and question_term.match(k).group(1) in names)}
    terms.update(SCREEN_TERMS)
    for soul in souls:
        for k, question in enumerate(soul["questions"]):
            terms["%sq%d" % (soul["characterName"], k + 1)] = question["questionText"]
    write_json("Localization/en.json", {"code": "en", "name": "English", "terms": terms})


def write_fixed_data():
    def ids(kind, count):
        return [{"id": "%s%02d" % (kind, i + 1)} for i in range(count)]

    write_json("AdjustEventList/AndroidAdjustEvents.json", {
        "levelComplete": ids("lc", ADJUST_LEVELS),
        "levelFail": ids("lf", ADJUST_LEVELS),
        "hell": ids("hl", ADJUST_LEVELS),
        "heaven": ids("hv", ADJUST_LEVELS),
        "levelStart": ids("ls", ADJUST_LEVELS),
        "hellSlot": ids("hs", ADJUST_SLOTS),
        "heavenSlot": ids("vs", ADJUST_SLOTS),
    })
    # The first two slots open with a tap (the tutorial's), then gold with every third slot
    # opened by a rewarded video instead.
    slots = [{"price": 0, "rewarded": False}, {"price": 0, "rewarded": False}]
    for i in range(2, COLLECTION_SLOTS):
        if i % 3 == 1:
            slots.append({"price": 0, "rewarded": True})
        else:
            slots.append({"price": 100 * (1 + i // 4), "rewarded": False})
    write_json("CollectionOrder/CollectionOrder.json", {"slots": slots})
    write_json("LevelOrder/MiniLevelPercentage.json", {
        "miniLevelStartOrder": [{"levelName": n, "startLevelNumber": s}
                                for n, s in MINI_LEVEL_START]})


def main():
    souls = load_souls()
    for index, soul in enumerate(souls):
        write_soul(index, soul)
    write_terms(souls)
    write_fixed_data()
    print("%d souls, %d questions" % (len(souls), sum(len(s["questions"]) for s in souls)))


if __name__ == "__main__":
    main()
