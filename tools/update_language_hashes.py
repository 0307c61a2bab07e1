#!/usr/bin/env python3
"""Records the MD5 of every language file in data/StreamingAssets/Languages in the language settings.

Glossara copies a language file to persistent storage again only when its MD5 differs from the
one recorded at the last copy, so run this after editing a language file:
    tools/update_language_hashes.py
It rewrites the "Md5Hashes" table of data/Config/LanguageConfig.json and leaves the rest alone.
"""

import hashlib
import json
import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
LANGUAGES = os.path.join(ROOT, "data", "StreamingAssets", "Languages")
CONFIG = os.path.join(ROOT, "data", "Config", "LanguageConfig.json")


def main():
    with open(CONFIG, encoding="utf-8") as f:
        config = json.load(f)
    hashes = {}
    for name in sorted(os.listdir(LANGUAGES)):
        if name.endswith(".txt"):
            with open(os.path.join(LANGUAGES, name), "rb") as f:
                hashes[name[:-4]] = hashlib.md5(f.read()).hexdigest()
    config["Md5Hashes"] = hashes
    with open(CONFIG, "w", encoding="utf-8") as f:
        json.dump(config, f, indent=2, ensure_ascii=False)
        f.write("\n")


if __name__ == "__main__":
    main()
