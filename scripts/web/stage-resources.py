#!/usr/bin/env python3
"""Copies the native resource tree into the folder the page packs, with each picture at the
scale a phone needs: "name@2x.png" where it exists, else "name.png" (or "@4x" when that is
all there is). The web/ folder (the page's icons) is left out. Files are copied only when they
changed, stale ones are removed, and the stamp file is touched only when something changed, so
the page is linked again only then. A file that also lies in OVERRIDES (at the same relative
path) is taken from there: the page's own cut of it, such as its smaller fonts.

Usage: stage-resources.py NATIVE_RESOURCES STAGED_DIR STAMP [OVERRIDES]"""
import filecmp
import os
import re
import shutil
import sys

VARIANT = re.compile(r"^(?P<stem>.*?)(?P<scale>@[24]x)?(?P<ext>\.(png|jpg|jpeg))$", re.IGNORECASE)


def wanted(files):
    """The names of one folder to keep."""
    pictures = {}
    keep = set()
    for name in files:
        match = VARIANT.match(name)
        if not match:
            keep.add(name)
            continue
        key = (match["stem"], match["ext"].lower())
        pictures.setdefault(key, {})[match["scale"] or ""] = name
    for scales in pictures.values():
        for choice in ("@2x", "", "@4x"):
            if choice in scales:
                keep.add(scales[choice])
                break
    return keep


def main(source, target, stamp, overrides=None):
    if not os.path.isdir(os.path.join(source, "assets")):
        sys.exit(f"stage-resources: no resource tree at {source}; run `make build` first")
    changed = False
    expected = set()
    for folder, dirs, files in os.walk(source):
        relative = os.path.relpath(folder, source)
        if relative == ".":
            dirs[:] = [d for d in dirs if d != "web"]
        for name in wanted(files):
            path = os.path.normpath(os.path.join(relative, name))
            expected.add(path)
            src, dst = os.path.join(source, path), os.path.join(target, path)
            if overrides and os.path.isfile(os.path.join(overrides, path)):
                src = os.path.join(overrides, path)
            if os.path.exists(dst) and filecmp.cmp(src, dst, shallow=False):
                continue
            os.makedirs(os.path.dirname(dst), exist_ok=True)
            shutil.copyfile(src, dst)
            changed = True
    for folder, _, files in os.walk(target):
        for name in files:
            path = os.path.relpath(os.path.join(folder, name), target)
            if path not in expected:
                os.remove(os.path.join(target, path))
                changed = True
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as out:
            out.write("staged\n")


if __name__ == "__main__":
    if len(sys.argv) not in (4, 5):
        sys.exit(__doc__)
    main(*sys.argv[1:])
