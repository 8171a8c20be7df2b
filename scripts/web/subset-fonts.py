#!/usr/bin/python3
"""Writes the page's fonts: each font of the native resource tree cut down to the characters
the page can show, so a first visit downloads a tenth of the font bytes. Kept are the
characters of the content (the database's texts, the map's names, the app's own string
literals, each also in upper and lower case) and everything a visitor may type in the search
field: Basic Latin, Latin-1, Latin Extended-A, General Punctuation and the euro sign. Outlines,
metrics, the kerning feature and the layout tables the kept glyphs use stay as they are, so
text is drawn exactly as with the full font.

Fails, naming the characters and where they come from, when a character the content uses is
missing from a written font. Does nothing when neither the fonts, the characters nor this
script changed since the last run.

Runs with the system interpreter: fontTools is Debian's python3-fonttools.

Usage: subset-fonts.py NATIVE_RESOURCES SOURCE_DIR OUT_DIR"""
import glob
import hashlib
import json
import os
import re
import sqlite3
import sys
import unicodedata

from fontTools import subset
from fontTools.ttLib import TTFont

# What a visitor may type in the search field, beyond the content's own characters.
TYPED_RANGES = ((0x20, 0x7E), (0xA0, 0x17F), (0x2000, 0x206F), (0x20AC, 0x20AC))
# Controls, format characters and line breaks are never drawn as glyphs.
UNDRAWN_CATEGORIES = {"Cc", "Cf", "Cs", "Co", "Cn", "Zl", "Zp"}
ESCAPE = re.compile(r"\\u([0-9a-fA-F]{4})|\\U([0-9a-fA-F]{8})")


def database_texts(path):
    """Every text value in every table of one SQLite file."""
    db = sqlite3.connect(f"file:{path}?mode=ro", uri=True)
    try:
        tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
        for table in tables:
            quoted = '"' + table.replace('"', '""') + '"'
            for row in db.execute(f"SELECT * FROM {quoted}"):
                yield from (value for value in row if isinstance(value, str))
    finally:
        db.close()


def json_texts(value):
    """Every string (keys too) of one parsed JSON document."""
    if isinstance(value, str):
        yield value
    elif isinstance(value, dict):
        for key, item in value.items():
            yield key
            yield from json_texts(item)
    elif isinstance(value, list):
        for item in value:
            yield from json_texts(item)


def string_literals(source):
    """The string and character literals of one C++ file, comments skipped, with universal
    character names decoded."""
    i, n = 0, len(source)
    while i < n:
        c = source[i]
        if source.startswith("//", i):
            i = source.find("\n", i)
            i = n if i < 0 else i
        elif source.startswith("/*", i):
            i = source.find("*/", i + 2)
            i = n if i < 0 else i + 2
        elif c in "\"'":
            j = i + 1
            while j < n and source[j] != c and source[j] != "\n":
                j += 2 if source[j] == "\\" else 1
            literal = source[i + 1 : j]
            yield ESCAPE.sub(lambda m: chr(int(m.group(1) or m.group(2), 16)), literal)
            i = j + 1
        else:
            i += 1


def content_characters(resources, sources):
    """Each drawn character the content uses, with the first place it was seen."""
    found = {}

    def add(texts, origin):
        for text in texts:
            for ch in text:
                for variant in {ch, ch.upper(), ch.lower()}:
                    if len(variant) == 1 and unicodedata.category(variant) not in UNDRAWN_CATEGORIES:
                        found.setdefault(variant, origin)

    for path in sorted(glob.glob(os.path.join(resources, "assets", "**", "*.sqlite3"), recursive=True)):
        add(database_texts(path), os.path.relpath(path, resources))
    for path in sorted(glob.glob(os.path.join(resources, "assets", "**", "*.json"), recursive=True)):
        with open(path, encoding="utf-8") as f:
            add(json_texts(json.load(f)), os.path.relpath(path, resources))
    for pattern in ("*.cpp", "*.hpp"):
        for path in sorted(glob.glob(os.path.join(sources, "**", pattern), recursive=True)):
            with open(path, encoding="utf-8") as f:
                add(string_literals(f.read()), os.path.relpath(path, sources))
    return found


def kept_codepoints(content):
    typed = {cp for low, high in TYPED_RANGES for cp in range(low, high + 1)}
    return sorted(typed | {ord(ch) for ch in content})


def subset_font(source, target, codepoints):
    options = subset.Options()  # its default layout features include kerning
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True  # a typed character the font lacks shows as a box
    options.hinting = True
    font = TTFont(source)
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=codepoints)
    subsetter.subset(font)
    partial = target + ".part"
    font.save(partial)
    os.replace(partial, target)


def missing_characters(font_path, content):
    cmap = TTFont(font_path).getBestCmap()
    return {ch: origin for ch, origin in content.items() if ord(ch) not in cmap}


def describe(missing):
    return ", ".join(
        f"U+{ord(ch):04X} {ch!r} (from {origin})" for ch, origin in sorted(missing.items())
    )


def main(resources, sources, out):
    fonts = sorted(glob.glob(os.path.join(resources, "fonts", "*.ttf")))
    if not fonts:
        sys.exit(f"subset-fonts: no fonts in {resources}/fonts; run `make build` first")
    content = content_characters(resources, sources)
    codepoints = kept_codepoints(content)

    digest = hashlib.sha256()
    with open(os.path.abspath(__file__), "rb") as f:
        digest.update(f.read())
    digest.update(",".join(map(str, codepoints)).encode())
    for path in fonts:
        with open(path, "rb") as f:
            digest.update(os.path.basename(path).encode() + f.read())
    stamp = os.path.join(out, ".inputs")
    written = [os.path.join(out, "fonts", os.path.basename(p)) for p in fonts]
    if os.path.exists(stamp) and all(map(os.path.exists, written)):
        with open(stamp) as f:
            if f.read() == digest.hexdigest():
                return 0

    os.makedirs(os.path.join(out, "fonts"), exist_ok=True)
    if os.path.exists(stamp):
        os.remove(stamp)
    failed = False
    for source, target in zip(fonts, written):
        subset_font(source, target, codepoints)
        missing = missing_characters(target, content)
        if missing:
            print(f"subset-fonts: {os.path.basename(target)} cannot draw {describe(missing)}",
                  file=sys.stderr)
            failed = True
    if failed:
        return 1
    for stale in set(glob.glob(os.path.join(out, "fonts", "*"))) - set(written):
        os.remove(stale)
    with open(stamp, "w") as f:
        f.write(digest.hexdigest())
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
