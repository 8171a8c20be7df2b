#!/usr/bin/env python3
"""Copies the native resource tree into what the page ships, with each picture at the scale a
phone needs: "name@2x.png" where it exists, else "name.png" (or "@4x" when that is all there
is). The web/ folder (the page's icons) is left out.

The tree is split in two. What the first screen needs is packed into the page's data file
(STAGED_DIR): the fonts, the database, the map, every file that is not a picture, and the
pictures at the top of assets/img that are the same in every language (the bars, buttons and
the home background). Every other picture (the sections' photos and banners, and the pictures
that carry words, in all three languages) goes to LATER_DIR as a file of its own, which the page
downloads on demand and in the background after its first frame. The list of those files with
each picture's size, so that screens can lay them out before they arrive, is packed as
later.json.

A file that also lies in OVERRIDES (at the same relative path) is taken from there: the page's
own cut of it, such as its smaller fonts.

Files are copied only when they changed, stale ones are removed, and the stamp file is touched
only when something changed, so the page is linked again only then.

Usage: stage-resources.py NATIVE_RESOURCES STAGED_DIR LATER_DIR STAMP [OVERRIDES]"""
import filecmp
import json
import os
import re
import shutil
import struct
import sys

VARIANT = re.compile(r"^(?P<stem>.*?)(?P<scale>@[24]x)?(?P<ext>\.(png|jpg|jpeg))$", re.IGNORECASE)
# A picture with words on it is made once per language: "bt_where_pt.png".
PER_LANGUAGE = re.compile(r"_(pt|en|es)$")
MANIFEST = "later.json"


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


def packed_first(path):
    """Whether a file (relative to the tree) goes into the data file the page starts with."""
    match = VARIANT.match(os.path.basename(path))
    if not match:
        return True
    folder = os.path.dirname(path)
    return folder == os.path.join("assets", "img") and not PER_LANGUAGE.search(match["stem"])


def picture_size(file):
    """(width, height) from a PNG or JPEG header; the build stops on anything else, since the
    page could not lay the picture out before it arrives."""
    with open(file, "rb") as f:
        data = f.read()
    if data[:8] == b"\x89PNG\r\n\x1a\n" and data[12:16] == b"IHDR":
        return struct.unpack(">II", data[16:24])
    if data[:2] == b"\xff\xd8":
        at = 2
        while at + 9 < len(data) and data[at] == 0xFF:
            marker, length = data[at + 1], struct.unpack(">H", data[at + 2:at + 4])[0]
            if marker in (0xC0, 0xC1, 0xC2, 0xC3, 0xC5, 0xC6, 0xC7, 0xC9, 0xCA, 0xCB, 0xCD,
                          0xCE, 0xCF):
                height, width = struct.unpack(">HH", data[at + 5:at + 9])
                return width, height
            at += 2 + length
    sys.exit(f"stage-resources: {file} is not a PNG or JPEG picture with a size")


def sync(files, target, keep=()):
    """Makes `target` hold exactly `files` (relative path -> source file) and the files named
    in `keep`; whether it changed."""
    changed = False
    for path, src in files.items():
        dst = os.path.join(target, path)
        if os.path.exists(dst) and filecmp.cmp(src, dst, shallow=False):
            continue
        os.makedirs(os.path.dirname(dst), exist_ok=True)
        shutil.copyfile(src, dst)
        changed = True
    for folder, _, names in os.walk(target):
        for name in names:
            path = os.path.relpath(os.path.join(folder, name), target)
            if path not in files and path not in keep:
                os.remove(os.path.join(target, path))
                changed = True
    return changed


def write_if_changed(file, text):
    if os.path.exists(file):
        with open(file) as f:
            if f.read() == text:
                return False
    os.makedirs(os.path.dirname(file), exist_ok=True)
    with open(file, "w") as f:
        f.write(text)
    return True


def main(source, staged, later, stamp, overrides=None):
    if not os.path.isdir(os.path.join(source, "assets")):
        sys.exit(f"stage-resources: no resource tree at {source}; run `make build` first")
    first, rest = {}, {}
    for folder, dirs, names in os.walk(source):
        relative = os.path.relpath(folder, source)
        if relative == ".":
            dirs[:] = [d for d in dirs if d != "web"]
        for name in wanted(names):
            path = os.path.normpath(os.path.join(relative, name))
            file = os.path.join(source, path)
            if overrides and os.path.isfile(os.path.join(overrides, path)):
                file = os.path.join(overrides, path)
            (first if packed_first(path) else rest)[path] = file
    # The pictures the home screen shows come first, then the sections' in order.
    order = sorted(rest, key=lambda p: (os.path.dirname(p) != os.path.join("assets", "img"), p))
    manifest = {"files": [[path.replace(os.sep, "/"), *picture_size(rest[path])]
                          for path in order]}
    changed = sync(first, staged, keep={MANIFEST})
    changed = write_if_changed(os.path.join(staged, MANIFEST),
                               json.dumps(manifest, separators=(",", ":")) + "\n") or changed
    changed = sync(rest, later) or changed
    if changed or not os.path.exists(stamp):
        with open(stamp, "w") as out:
            out.write("staged\n")


if __name__ == "__main__":
    if len(sys.argv) not in (5, 6):
        sys.exit(__doc__)
    main(*sys.argv[1:])
