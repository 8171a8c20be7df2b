"""The page's font cut (subset-fonts.py) on small fixtures: a character the content uses and the
font has is kept, one the font lacks stops the build naming it, and comments do not count."""
import os
import shutil
import subprocess
import tempfile

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "subset-fonts.py")

# (a C++ source line, whether the cut succeeds, what its error must name)
CASES = (
    ('auto price = "Pre\u00e7o M\u00e9dio: 3\u20ac, \u03a3";', True, None),
    ('auto hint = "No spots match \\u201Cs\\u00e9\\u201D\u2026";', True, None),
    ('auto name = "\\u4e2d"; // \u65e5', False, "U+4E2D"),
    ("// \u65e5\u672c, a comment only", True, None),
)


def cut(resources, line, out):
    sources = os.path.join(out, "src")
    os.makedirs(sources, exist_ok=True)
    with open(os.path.join(sources, "texts.cpp"), "w", encoding="utf-8") as f:
        f.write(line + "\n")
    return subprocess.run([SCRIPT, resources, sources, os.path.join(out, "fonts")],
                          capture_output=True, text=True)


def check_font_cut(failures, native_resources):
    with tempfile.TemporaryDirectory(prefix="calvessa-fonts-") as work:
        resources = os.path.join(work, "resources")
        os.makedirs(os.path.join(resources, "fonts"))
        full = os.path.join(native_resources, "fonts", "RobotoCondensed-Regular.ttf")
        shutil.copy(full, os.path.join(resources, "fonts"))
        for number, (line, succeeds, named) in enumerate(CASES):
            run = cut(resources, line, os.path.join(work, str(number)))
            ok = (run.returncode == 0) == succeeds and (named is None or named in run.stderr)
            failures.check(ok, f"the font cut {'keeps' if succeeds else 'refuses'} {line!r}"
                               f" ({run.stderr.strip() or 'no error'})")
        written = os.path.join(work, "0", "fonts", "fonts", "RobotoCondensed-Regular.ttf")
        if os.path.exists(written):
            share = os.path.getsize(written) / os.path.getsize(full)
            failures.check(share < 0.2, f"the cut font is {share:.0%} of the full one")
