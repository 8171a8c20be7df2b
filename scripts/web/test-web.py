#!/usr/bin/env python3
"""The browser build tested in a real browser: headless Chromium, driven in real time over its
DevTools pipe, against the page served on 127.0.0.1.

It checks that the home screen drawn in the page matches the desktop's headless frame; that the
still home screen draws no frame; that a scenario run in the page gives the same dumps as on
the desktop, marks a favourite, and finds the mark kept after a reload; that a search typed in
the page finds what the desktop's finds; that a spot's map in the page looks as the desktop's;
that with the server stopped a second visit in the same profile still opens (the service
worker); that a page with no IndexedDB runs with favourites in memory and says so once; that
the page's ARIA mirror names what each screen shows (access_checks.py); and that the page's
font cut keeps what the content draws and refuses what a font cannot draw (font_checks.py). It
prints the page's sizes and its time to the first frame.

Usage: test-web.py DIST NATIVE_BINARY SCENARIO_DIR OUT_DIR"""
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.parse
import base64

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import access_checks  # noqa: E402
import devtools  # noqa: E402
import font_checks  # noqa: E402
import phone_checks  # noqa: E402
import png  # noqa: E402
import serve  # noqa: E402

LANG = "en"
# Mean difference per channel and share of clearly different pixels allowed between the page's
# frame and the desktop's: WebGL and the desktop's software renderer filter scaled pictures a
# little differently; a missing picture, text or a shifted layout is far above this.
MEAN_LIMIT = 3.0
SHARE_LIMIT = 0.01


class Failures:
    def __init__(self):
        self.messages = []

    def check(self, ok, message):
        print(("ok    " if ok else "FAIL  ") + message, flush=True)
        if not ok:
            self.messages.append(message)
        return ok


class Server:
    def __init__(self, folder):
        self.httpd = serve.server(folder, quiet=True)
        self.port = self.httpd.server_address[1]
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# The page's text is laid out by SDL2_ttf on FreeType alone, the desktop's by SDL2_ttf with
# HarfBuzz shaping. The fonts keep their kerning in GPOS, which only HarfBuzz applies, so the
# page's text is a little wider (and what is sized or placed from it moves): a pixel at twice
# the content size in running text, and for the lines of capitals compared here up to a
# fiftieth of the width (short capital labels elsewhere run wider still). Only the horizontal
# extent gets the share; every other field must be equal.
BOUNDS_SLACK = 1.0
TEXT_WIDTH_SHARE = 0.02


def bounds_differ(page, native):
    """Whether [x, y, width, height] bounds differ beyond what unkerned text explains."""
    across = BOUNDS_SLACK + TEXT_WIDTH_SHARE * abs(native[2])
    x, y, width, height = (abs(a - b) for a, b in zip(page, native))
    return x > across or width > across or y > BOUNDS_SLACK or height > BOUNDS_SLACK


def dump_differences(page, native, where="dump"):
    """The ways a page dump differs from the desktop's beyond the slack allowed in bounds."""
    if isinstance(page, dict) and isinstance(native, dict):
        if page.keys() != native.keys():
            return [f"{where}: fields {sorted(page.keys() ^ native.keys())}"]
        found = []
        for key in page:
            if key == "bounds" and len(page[key]) == len(native[key]) == 4:
                if bounds_differ(page[key], native[key]):
                    found.append(f"{where}.bounds: {page[key]} against {native[key]}")
            else:
                found += dump_differences(page[key], native[key], f"{where}.{key}")
        return found
    if isinstance(page, list) and isinstance(native, list):
        if len(page) != len(native):
            return [f"{where}: {len(page)} items against {len(native)}"]
        found = []
        for i, (a, b) in enumerate(zip(page, native)):
            found += dump_differences(a, b, f"{where}[{i}]")
        return found
    return [] if page == native else [f"{where}: {page!r} against {native!r}"]


def same_dump(failures, page, native, message):
    found = ["no dump from the page"] if page is None else dump_differences(page, native)
    exact = " exactly" if page == native else " (text bounds within the unkerned slack)"
    failures.check(not found, message + (exact if not found else ": " + "; ".join(found[:5])))


def native_run(binary, script, documents, out, screenshot=None):
    args = [binary, "--headless", "--lang", LANG, "--documents", documents, "--script", script]
    if screenshot:
        args += ["--screenshot", screenshot]
    subprocess.run(args, cwd=out, check=True)


def page_visit(browser, session, url, timeout=120):
    """Opens the page and waits for its scenario to end: (dumps by file, first frame ms, console
    lines of the visit)."""
    def console_of_page(event):
        return event.get("sessionId") == session and devtools.console_text(event) is not None

    browser.take(console_of_page, 0)  # what an earlier visit left
    # A tab in the background gets no animation frames, and the app runs on those.
    browser.send("Page.bringToFront", session=session)
    browser.send("Page.navigate", {"url": url}, session=session)
    lines, ended = [], None
    deadline = time.monotonic() + timeout
    while ended is None and time.monotonic() < deadline:
        for event in browser.take(console_of_page, deadline - time.monotonic()):
            text = devtools.console_text(event)
            lines.append(text)
            if text.startswith("calvessa: scenario"):
                ended = text
    if ended is None:
        raise RuntimeError("the page's scenario did not end in time; console:\n" +
                           "\n".join(lines[-20:]) + "\nbrowser:\n" + browser.log_tail())
    if "scenario failed" in ended:
        raise RuntimeError(ended)
    dumps, first_frame = {}, None
    for text in lines:
        if text.startswith("calvessa-dump "):
            _, name, body = text.split(" ", 2)
            dumps[name] = json.loads(body)
            if page_visit.out:
                with open(os.path.join(page_visit.out, "page_" + name), "w") as f:
                    json.dump(dumps[name], f, indent=2)
        elif text.startswith("calvessa: first frame at "):
            first_frame = float(text.split()[4])
    return dumps, first_frame, lines


page_visit.out = None


def scenario_url(port, scenario_dir, name):
    with open(os.path.join(scenario_dir, name)) as f:
        script = f.read()
    query = urllib.parse.urlencode({"lang": LANG, "script": script})
    return f"http://127.0.0.1:{port}/?{query}"


def evaluate(browser, session, expression):
    answer = browser.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                               "returnByValue": True}, session=session)
    return answer["result"].get("value")


def frame_settles_on(browser, session, reference, timeout=20, block=1, threshold=48):
    """Whether the page's frame comes to match the reference PNG within `timeout` seconds of
    real time (the page runs on the browser's clock, not the test's), both compared as means
    over squares of `block` pixels."""
    with open(reference, "rb") as f:
        expected = png.averaged(png.read_png(f.read()), block)
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        shot = browser.send("Page.captureScreenshot", {"format": "png"}, session=session)
        page = png.averaged(png.read_png(base64.b64decode(shot["data"])), block)
        mean, share = png.difference(page, expected, threshold)
        if mean <= MEAN_LIMIT and share <= SHARE_LIMIT:
            return True
        time.sleep(0.3)
    return False


def dist_files(dist):
    """Every file of the page, relative to dist/ with "/" between folders."""
    return sorted(os.path.relpath(os.path.join(folder, name), dist).replace(os.sep, "/")
                  for folder, _, names in os.walk(dist) for name in names)


def sizes(dist):
    report, all_raw, all_gzip, later_raw, later_gzip = [], 0, 0, 0, 0
    for name in dist_files(dist):
        with open(os.path.join(dist, name), "rb") as f:
            data = f.read()
        packed = len(gzip.compress(data, 9))
        all_raw += len(data)
        all_gzip += packed
        if name.endswith((".wasm", ".data", ".js")) and "/" not in name:
            report.append(f"{name}: {len(data) / 1e6:.2f} MB raw, {packed / 1e6:.2f} MB gzip")
        elif name.startswith("resources/"):
            later_raw += len(data)
            later_gzip += packed
    report.append(f"resources/ (pictures after the first frame): {later_raw / 1e6:.2f} MB raw,"
                  f" {later_gzip / 1e6:.2f} MB gzip")
    report.append(f"dist/ in all: {all_raw / 1e6:.2f} MB raw, {all_gzip / 1e6:.2f} MB gzip")
    return report


def native_first_frame_ms(binary, out):
    """Wall time of the desktop build from start to its first frame written, best of three."""
    best = None
    with tempfile.TemporaryDirectory() as documents:
        for _ in range(3):
            begin = time.monotonic()
            subprocess.run([binary, "--headless", "--lang", LANG, "--documents", documents,
                            "--frames", "1", "--screenshot", os.path.join(out, "first.png")],
                           check=True)
            spent = (time.monotonic() - begin) * 1000
            best = spent if best is None else min(best, spent)
    return best


def first_fix(replay):
    """The first position of a replay file ("MS LAT LON" lines)."""
    with open(replay) as f:
        for line in f:
            parts = line.split()
            if len(parts) == 3 and not line.startswith("#"):
                return float(parts[1]), float(parts[2])
    raise SystemExit(f"no fix in {replay}")


def main(dist, binary, scenario_dir, out):
    dist, binary, scenario_dir, out = (os.path.abspath(p) for p in (dist, binary, scenario_dir, out))
    failures = Failures()
    page_visit.out = out
    os.makedirs(out, exist_ok=True)
    native_out = os.path.join(out, "native")
    shutil.rmtree(native_out, ignore_errors=True)
    os.makedirs(native_out)
    native_documents = os.path.join(native_out, "documents")
    os.makedirs(native_documents)
    native_run(binary, os.path.join(scenario_dir, "home.script"), native_documents, native_out,
               screenshot=os.path.join(native_out, "home.png"))
    pt_out = os.path.join(native_out, "pt")
    os.makedirs(pt_out)
    subprocess.run([binary, "--headless", "--lang", "pt-PT", "--documents", native_documents,
                    "--script", os.path.join(scenario_dir, "home.script")], cwd=pt_out, check=True)
    os.replace(os.path.join(pt_out, "home.json"), os.path.join(native_out, "home_pt.json"))
    for name in ("mark_favourite", "favourite_kept"):
        native_run(binary, os.path.join(scenario_dir, name + ".script"), native_documents,
                   native_out)

    native_run(binary, os.path.join(scenario_dir, "search_typed.script"),
               tempfile.mkdtemp(prefix="calvessa-documents-"), native_out)
    native_run(binary, os.path.join(scenario_dir, "search_accented.script"),
               tempfile.mkdtemp(prefix="calvessa-documents-"), native_out)
    native_run(binary, os.path.join(scenario_dir, "spots_opened.script"),
               tempfile.mkdtemp(prefix="calvessa-documents-"), native_out,
               screenshot=os.path.join(native_out, "spots_opened.png"))
    native_run(binary, os.path.join(scenario_dir, "map_opened.script"),
               tempfile.mkdtemp(prefix="calvessa-documents-"), native_out,
               screenshot=os.path.join(native_out, "map_opened.png"))

    def native_dump(name):
        with open(os.path.join(native_out, name)) as f:
            return json.load(f)

    font_checks.check_font_cut(failures, os.path.join(os.path.dirname(binary), "resources"))

    first_frame = offline_first_frame = float("nan")
    report = []
    server = Server(dist)
    port = server.port
    profile = tempfile.mkdtemp(prefix="calvessa-chromium-")
    browser = devtools.Browser(profile)
    try:
        session = browser.open_page()
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": 320, "height": 480, "deviceScaleFactor": 2, "mobile": True},
                     session=session)

        # The home screen, as drawn and as a tree.
        dumps, first_frame, _ = page_visit(browser, session,
                                           scenario_url(port, scenario_dir, "home.script"))
        same_dump(failures, dumps.get("home.json"), native_dump("home.json"),
                  "the home screen's tree in the page equals the desktop's")
        shot = browser.send("Page.captureScreenshot", {"format": "png"}, session=session)
        page_png = base64.b64decode(shot["data"])
        with open(os.path.join(out, "page_home.png"), "wb") as f:
            f.write(page_png)
        with open(os.path.join(native_out, "home.png"), "rb") as f:
            mean, share = png.difference(png.read_png(page_png), png.read_png(f.read()))
        failures.check(mean <= MEAN_LIMIT and share <= SHARE_LIMIT,
                       f"the page's home frame matches the desktop's (mean difference {mean:.2f}"
                       f" of 255, {share * 100:.2f} % of pixels clearly differ)")

        # Real input: a touch opens the spots section, Escape goes back, and the canvas fills
        # the viewport and follows a rotation.
        browser.take(lambda e: e.get("sessionId") == session, 0)
        browser.send("Page.navigate", {"url": f"http://127.0.0.1:{port}/?lang={LANG}"},
                     session=session)
        failures.check(frame_settles_on(browser, session, os.path.join(native_out, "home.png")),
                       "the page without a scenario shows the home screen")
        # A still page draws nothing: frames go on, but none is drawn while nothing changes.
        time.sleep(1.0)
        drawn_before = evaluate(browser, session, "Module.calvessaFramesDrawn")
        time.sleep(3.0)
        drawn_after = evaluate(browser, session, "Module.calvessaFramesDrawn")
        failures.check(drawn_before is not None and drawn_before == drawn_after,
                       f"the still home screen draws no frame in 3 s ({drawn_before} frames"
                       f" drawn, then {drawn_after})")
        page_layout = evaluate(browser, session, """({
            scrolls: document.documentElement.scrollWidth > innerWidth ||
                     document.documentElement.scrollHeight > innerHeight,
            canvas: [document.getElementById("canvas").width,
                     document.getElementById("canvas").height]})""")
        failures.check(page_layout == {"scrolls": False, "canvas": [640, 960]},
                       f"at 320 x 480 CSS pixels the canvas fills the page, no scroll bars"
                       f" ({page_layout})")
        for kind in ("touchStart", "touchEnd"):
            points = [{"x": 85, "y": 276}] if kind == "touchStart" else []
            browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points},
                         session=session)
        failures.check(frame_settles_on(browser, session,
                                        os.path.join(native_out, "spots_opened.png")),
                       "a touch on the spots tile opens the spots section")
        for kind in ("keyDown", "keyUp"):
            browser.send("Input.dispatchKeyEvent", {"type": kind, "key": "Escape",
                                                    "code": "Escape", "windowsVirtualKeyCode": 27},
                         session=session)
        failures.check(frame_settles_on(browser, session, os.path.join(native_out, "home.png")),
                       "Escape goes back to the home screen")
        for kind in ("mousePressed", "mouseReleased"):
            browser.send("Input.dispatchMouseEvent", {"type": kind, "x": 85, "y": 276,
                                                      "button": "left", "clickCount": 1},
                         session=session)
        failures.check(frame_settles_on(browser, session,
                                        os.path.join(native_out, "spots_opened.png")),
                       "a mouse click on the spots tile opens the spots section")
        evaluate(browser, session, "history.back()")
        failures.check(frame_settles_on(browser, session, os.path.join(native_out, "home.png")),
                       "the browser's back gesture goes back to the home screen")
        failures.check(evaluate(browser, session, "location.pathname") == "/",
                       "and the page stays open")
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": 480, "height": 320, "deviceScaleFactor": 2, "mobile": True,
                      "screenOrientation": {"type": "landscapePrimary", "angle": 90}},
                     session=session)
        rotated = None
        deadline = time.monotonic() + 10
        while rotated != [480, 640] and time.monotonic() < deadline:
            time.sleep(0.2)
            rotated = evaluate(browser, session, """[document.getElementById("canvas").width,
                                                     document.getElementById("canvas").height]""")
        failures.check(rotated == [480, 640], f"turned to landscape, the canvas follows as a centred"
                                              f" column three quarters of the height wide"
                                              f" ({rotated})")
        shot = browser.send("Page.captureScreenshot", {"format": "png"}, session=session)
        with open(os.path.join(out, "page_landscape.png"), "wb") as f:
            f.write(base64.b64decode(shot["data"]))
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": 320, "height": 480, "deviceScaleFactor": 2, "mobile": True},
                     session=session)
        # Back on the first screen ends the app: the page goes back to the one before it.
        for kind in ("keyDown", "keyUp"):
            browser.send("Input.dispatchKeyEvent", {"type": kind, "key": "Escape",
                                                    "code": "Escape", "windowsVirtualKeyCode": 27},
                         session=session)
        left = None
        deadline = time.monotonic() + 10
        while not left and time.monotonic() < deadline:
            time.sleep(0.2)
            left = "script=" in (evaluate(browser, session, "location.search") or "")
        failures.check(left, "Back on the home screen leaves for the page before")

        # What the screens mean, as the browser's accessibility tree has it.
        access_checks.check_access(failures, browser, session, port, LANG, out)

        # A favourite marked in the page, kept over a reload.
        dumps, _, _ = page_visit(browser, session,
                                 scenario_url(port, scenario_dir, "mark_favourite.script"))
        same_dump(failures, dumps.get("mark_favourite.json"), native_dump("mark_favourite.json"),
                  "marking a favourite in the page dumps what the desktop dumps")
        dumps, _, _ = page_visit(browser, session,
                                 scenario_url(port, scenario_dir, "favourite_kept.script"))
        kept = dumps.get("favourite_kept.json")
        same_dump(failures, kept, native_dump("favourite_kept.json"),
                  "after a reload the spot's detail dumps what the desktop's does")
        toggles = [o.get("image") for o in (kept or {}).get("objects", [])
                   if o.get("name") == "fav_toggle"]
        failures.check(toggles == ["assets/img/spots/favorito_on.png"],
                       f"the reloaded detail shows the favourite mark on ({toggles})")

        # A search reads the content database's text index: the rows found are the desktop's.
        dumps, _, _ = page_visit(browser, session,
                                 scenario_url(port, scenario_dir, "search_typed.script"))
        found = dumps.get("search_typed.json")
        same_dump(failures, found, native_dump("search_typed.json"),
                  "a search typed in the page finds what the desktop's finds")
        names = [o.get("text") for o in (found or {}).get("objects", [])
                 if o.get("name") == "poi_name"]
        failures.check(any("MUSEUM" in (n or "") for n in names),
                       f"and it finds the museums ({len(names)} rows drawn)")

        # The offline map. WebGL puts a thin street's edges on other pixels than the desktop's
        # software renderer does, so the frames are compared over squares of 4 points (8
        # pixels): there they agree, while a street, a park, a name or a pin left out does not.
        page_visit(browser, session, scenario_url(port, scenario_dir, "map_opened.script"))
        failures.check(frame_settles_on(browser, session,
                                        os.path.join(native_out, "map_opened.png"),
                                        block=8, threshold=24),
                       "a spot's map in the page matches the desktop's")
        shot = browser.send("Page.captureScreenshot", {"format": "png"}, session=session)
        with open(os.path.join(out, "page_map_opened.png"), "wb") as f:
            f.write(base64.b64decode(shot["data"]))

        # The page on a phone, driven with real input.
        phone_url = f"http://127.0.0.1:{port}/?lang={LANG}"
        phone_checks.check_typing(failures, browser, phone_url, native_dump)
        phone_checks.check_shapes(failures, browser, phone_url,
                                  lambda name: os.path.join(out, name + ".png"))
        phone_checks.check_first_visit(failures, phone_url, report)
        phone_checks.check_update(failures, dist)
        phone_checks.check_rest(failures, browser, phone_url)
        phone_checks.check_bad_input(failures, browser, phone_url)
        phone_checks.check_photo_decoding(failures, browser, phone_url)
        phone_checks.check_position(failures, browser, port, phone_url,
                                    first_fix(os.path.join(scenario_dir, "..", "..", "content",
                                                            "walk_city_centre.fixes")))

        # Offline: every file is in the service worker's cache, then the server goes away.
        cached = browser.send("Runtime.evaluate", {
            "expression": """navigator.serviceWorker.ready
                .then(() => caches.keys())
                .then((names) => caches.open(names.find((n) => n.startsWith("calvessa-"))))
                .then((cache) => cache.keys())
                .then((requests) => requests.map((r) => new URL(r.url).pathname))""",
            "awaitPromise": True, "returnByValue": True}, session=session)["result"]["value"]
        # The worker's own script is kept by the browser with its registration.
        expected = {"/"} | {"/" + n for n in dist_files(dist) if n != "sw.js"}
        failures.check(set(cached) == expected,
                       f"the service worker keeps every file of dist/ ({len(cached)} files)")
        errors = browser.send("Page.getInstallabilityErrors", session=session).get(
            "installabilityErrors", [])
        failures.check(not errors, f"the browser finds the page installable ({errors})")
        server.stop()
        server = None
        dumps, offline_first_frame, _ = page_visit(browser, session,
                                 scenario_url(port, scenario_dir,
                                              "home.script"))
        same_dump(failures, dumps.get("home.json"), native_dump("home.json"),
                  "with the server stopped, a second visit still shows the home screen")

        # A save that fails keeps what was saved before: the mark taken off in a page whose
        # IndexedDB refuses writes is on again in the next visit.
        failing = browser.open_page()
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": 320, "height": 480, "deviceScaleFactor": 2, "mobile": True},
                     session=failing)
        browser.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
            IDBObjectStore.prototype.put = function () {
                throw new DOMException("the disk is full", "QuotaExceededError");
            };"""}, session=failing)
        dumps, _, lines = page_visit(browser, failing,
                                     scenario_url(port, scenario_dir, "unmark_favourite.script"))
        toggles = [o.get("image") for o in dumps.get("unmark_favourite.json", {}).get("objects", [])
                   if o.get("name") == "fav_toggle"]
        failures.check(toggles == ["assets/img/spots/favorito_off.png"] and
                       any("could not save the documents" in t for t in lines),
                       f"a save that fails is reported in the console ({toggles})")
        dumps, _, _ = page_visit(browser, session,
                                 scenario_url(port, scenario_dir, "favourite_kept.script"))
        same_dump(failures, dumps.get("favourite_kept.json"), native_dump("favourite_kept.json"),
                  "after a failed save the next visit finds the favourite saved before")

        # The language comes from the browser when the page names none.
        user_agent = browser.send("Browser.getVersion")["userAgent"]
        browser.send("Emulation.setUserAgentOverride",
                     {"userAgent": user_agent, "acceptLanguage": "pt-PT,pt"}, session=session)
        with open(os.path.join(scenario_dir, "home.script")) as f:
            home_steps = f.read()
        dumps, _, _ = page_visit(browser, session, f"http://127.0.0.1:{port}/?" +
                                 urllib.parse.urlencode({"script": home_steps}))
        same_dump(failures, dumps.get("home.json"), native_dump("home_pt.json"),
                  "a browser set to Portuguese shows the Portuguese home screen")
        phone_checks.check_metadata(failures, phone_checks.Page(browser, session), "pt")

        # No IndexedDB (as in a private window): favourites in memory, said once.
        private = browser.open_page()
        browser.send("Emulation.setDeviceMetricsOverride",
                     {"width": 320, "height": 480, "deviceScaleFactor": 2, "mobile": True},
                     session=private)
        browser.send("Page.addScriptToEvaluateOnNewDocument", {
            "source": "Object.defineProperty(window, 'indexedDB', {get: () => undefined});"},
            session=private)
        dumps, _, lines = page_visit(browser, private,
                                     scenario_url(port, scenario_dir,
                                                  "mark_favourite.script"))
        said = [t for t in lines if "IndexedDB is not available" in t]
        failures.check(len(said) == 1, f"without IndexedDB the console says so once ({len(said)})")
        same_dump(failures, dumps.get("mark_favourite.json"), native_dump("mark_favourite.json"),
                  "without IndexedDB a favourite is still marked, in memory")
    finally:
        browser.close()
        if server:
            server.stop()
        shutil.rmtree(profile, ignore_errors=True)

    print("\n".join(sizes(dist) + report))
    print(f"first frame in headless Chromium: {first_frame:.0f} ms after navigation starts on the"
          f" first visit, {offline_first_frame:.0f} ms offline from the service worker's cache;"
          f" desktop headless build, start to first frame: "
          f"{native_first_frame_ms(binary, native_out):.0f} ms")
    if failures.messages:
        print(f"{len(failures.messages)} browser check(s) failed")
        return 1
    print("all browser checks passed")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
