#!/usr/bin/env python3
"""Writes resources/Languages/iso639_language_list.json (display name -> ISO 639-2 code) from Debian's iso-codes."""
import json
import re
import sys
from pathlib import Path

SOURCE = Path("/usr/share/iso-codes/json/iso_639-2.json")
TARGET = Path(__file__).resolve().parent.parent / "resources" / "Languages" / "iso639_language_list.json"


def build(entries):
    names = {}
    for entry in entries:
        # Matroska track languages use the bibliographic form (ger, fre, chi).
        code = entry.get("bibliographic", entry["alpha_3"])
        if not re.fullmatch(r"[a-z]{3}", code):
            continue  # e.g. the qaa-qtz range
        name = entry["name"].split("; ")[0].strip()
        names.setdefault(name, code)
    return dict(sorted(names.items(), key=lambda item: (item[0].casefold(), item[0])))


def main():
    source = Path(sys.argv[1]) if len(sys.argv) > 1 else SOURCE
    with source.open(encoding="utf-8") as f:
        languages = build(json.load(f)["639-2"])
    for name, code in (("English", "eng"), ("Undetermined", "und")):
        if languages.get(name) != code:
            sys.exit(f"unexpected input: {name} -> {languages.get(name)}")
    TARGET.parent.mkdir(parents=True, exist_ok=True)
    TARGET.write_text(json.dumps(languages, ensure_ascii=False, indent=4) + "\n", encoding="utf-8")
    print(f"{TARGET}: {len(languages)} languages")


if __name__ == "__main__":
    main()
