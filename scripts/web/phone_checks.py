"""The browser checks of the page on a phone: typing through the phone's keyboard, every shape
of screen, position, a page at rest. Each takes a fresh tab with a phone's metrics and touch,
drives it with real input and compares with what the desktop's headless build gives."""
import base64
import os
import time

import png
from page_driver import PHONE, Page, named, objects, screen, texts

SEARCH = "assets.scripts.search.home"
# What a first visit may download before its first frame, gzipped as a host sends it.
FIRST_VISIT_BUDGET = 2_500_000
HOME = "assets.scripts.home"


def phone_tab(browser, width=PHONE["width"], height=PHONE["height"]):
    page = Page(browser, browser.open_page())
    page.metrics(width, height)
    page.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
    return page


def home_tiles(dump):
    """The four section tiles of the home screen, in reading order."""
    tiles = objects(dump, lambda o: o.get("kind") == "image" and o["bounds"][2] == 140)
    return sorted(tiles, key=lambda o: (round(o["bounds"][1]), o["bounds"][0]))


def top_bar_right_button(dump):
    """The button at the title bar's right end (search on a section screen)."""
    bar = objects(dump, named("title_bar"))
    if not bar:
        return None
    top, height = bar[-1]["bounds"][1], bar[-1]["bounds"][3]
    found = objects(dump, lambda o: o.get("kind") == "image" and o["bounds"][0] >= 250 and
                    top <= o["bounds"][1] + o["bounds"][3] / 2 <= top + height)
    return found[-1] if found else None


def tap_middle(page, thing):
    x, y, width, height = thing["bounds"]
    page.tap(x + width / 2, y + height / 2)


def open_search(page):
    """From the home screen through a section's title bar to the search screen."""
    dump = page.settle(lambda d: len(home_tiles(d)) == 4)
    tap_middle(page, home_tiles(dump)[1])
    dump = page.settle(lambda d: top_bar_right_button(d) is not None and screen(d) != HOME)
    tap_middle(page, top_bar_right_button(dump))
    return page.settle(lambda d: screen(d) == SEARCH and page.evaluate(
        "document.activeElement && document.activeElement.id") == "calvessa-text")


def field_text(dump):
    """What the search field shows: the text lying inside the field's picture."""
    frame = objects(dump, named("search_field_image"))
    if not frame:
        return None
    x, y, width, height = frame[0]["bounds"]
    inside = objects(dump, lambda o: o.get("kind") == "text" and "name" not in o and
                     x <= o["bounds"][0] <= x + width and y <= o["bounds"][1] <= y + height)
    return inside[0].get("text") if inside else None


def check_typing(failures, browser, url, native_dump):
    """The phone's keyboard: text inserted as a keyboard does, a composed "é", Backspace and
    Enter reach the search field through the page's hidden input."""
    page = phone_tab(browser)
    page.open(url)
    check_metadata(failures, page, "en")
    dump = open_search(page)
    hidden = page.evaluate("""(() => { const e = document.activeElement; return e && {
        id: e.id, tag: e.tagName, inputmode: e.getAttribute("inputmode"),
        enterkeyhint: e.getAttribute("enterkeyhint"), autocorrect: e.getAttribute("autocorrect"),
        autocapitalize: e.getAttribute("autocapitalize"), opacity: getComputedStyle(e).opacity};
        })()""")
    failures.check(screen(dump) == SEARCH and hidden == {
        "id": "calvessa-text", "tag": "INPUT", "inputmode": "search", "enterkeyhint": "search",
        "autocorrect": "off", "autocapitalize": "off", "opacity": "0"},
        f"the search field holds a hidden input with the focus for the phone's keyboard ({hidden})")

    # A phone's taller screen draws more rows than the desktop's 320 x 480: the desktop's come
    # first.
    def rows_begin_with(dump, want):
        return texts(dump, "poi_name")[:len(want)] == want

    page.send("Input.insertText", {"text": "museu"})
    want = texts(native_dump("search_typed.json"), "poi_name")
    dump = page.settle(lambda d: rows_begin_with(d, want))
    failures.check(field_text(dump) == "museu" and rows_begin_with(dump, want),
                   f"text inserted as a phone's keyboard does finds the desktop's rows"
                   f" ({field_text(dump)!r}, {len(texts(dump, 'poi_name'))} rows)")

    for _ in range(5):
        page.key("Backspace", "Backspace", 8)
    page.send("Input.insertText", {"text": "caf"})
    page.send("Input.imeSetComposition", {"text": "\u00b4", "selectionStart": 1, "selectionEnd": 1})
    page.send("Input.insertText", {"text": "\u00e9"})
    want = texts(native_dump("search_accented.json"), "poi_name")
    dump = page.settle(lambda d: rows_begin_with(d, want) and field_text(d) == "caf\u00e9")
    failures.check(field_text(dump) == "caf\u00e9" and rows_begin_with(dump, want),
                   f"Backspace, then an \u00e9 composed by an input method, finds the desktop's"
                   f" rows ({field_text(dump)!r}, {texts(dump, 'poi_name')})")

    page.key("Backspace", "Backspace", 8)
    dump = page.settle(lambda d: field_text(d) == "caf")
    page.key("Enter", "Enter", 13, text="\r")
    deadline = time.monotonic() + 5
    while page.evaluate("document.activeElement.id") == "calvessa-text" and \
            time.monotonic() < deadline:
        time.sleep(0.1)
    active = page.evaluate("document.activeElement.id")
    failures.check(field_text(dump) == "caf" and active != "calvessa-text",
                   f"Backspace deletes one letter, and Enter puts the keyboard away"
                   f" ({field_text(dump)!r}, focus on {active!r})")
    page.send("Page.close")


def visible_area(page):
    """The canvas's whole extent in content points, as the app's visible area."""
    width, height = page.evaluate("""(() => { const r = document.getElementById("canvas")
        .getBoundingClientRect(); return [r.width, r.height]; })()""")
    from page_driver import CONTENT_HEIGHT, CONTENT_WIDTH
    scale = min(width / CONTENT_WIDTH, height / CONTENT_HEIGHT)
    return (-(width - CONTENT_WIDTH * scale) / 2 / scale,
            -(height - CONTENT_HEIGHT * scale) / 2 / scale, width / scale, height / scale)


def bars_in_place(page, dump):
    """Whether the title bar lies at the top of the visible area and the banner at its bottom."""
    bar, banner = objects(dump, named("title_bar")), objects(dump, named("banner"))
    if not bar or not banner:
        return False
    _, top, _, height = visible_area(page)
    bar_top = bar[-1]["bounds"][1]
    banner_bottom = banner[-1]["bounds"][1] + banner[-1]["bounds"][3]
    return abs(bar_top - (top + 20)) < 1 and abs(banner_bottom - (top + height)) < 1


def menu_open(dump):
    return any(o.get("name") == "group_menu" or o.get("name", "").startswith("menu_row_")
               for o in dump.get("objects", []))


def press_until(page, key, until, tries=4):
    """Presses a key until the dump shows `until`: a key pressed while a move still runs does
    nothing, as on a phone."""
    for _ in range(tries):
        page.key(*key)
        found = page.settle(until, timeout=2)
        if until(found):
            return found
    return found


def check_shapes(failures, browser, url, shots):
    """Back and Menu at a turned phone's and a laptop's shape, and a rotation mid-visit that
    keeps the shown screen's title bar and banner."""
    page = phone_tab(browser)
    page.open(url)
    dump = page.settle(lambda d: len(home_tiles(d)) == 4)
    page.screenshot(shots("phone_home"))
    tap_middle(page, home_tiles(dump)[1])
    dump = page.settle(lambda d: screen(d) != HOME and bars_in_place(page, d))
    where = screen(dump)
    for name, width, height, angle, mobile in (("landscape", 740, 360, 90, True),
                                              ("laptop", 1280, 720, None, False),
                                              ("portrait", 360, 740, 0, True)):
        page.metrics(width, height, mobile=mobile, angle=angle)
        dump = page.settle(lambda d: bars_in_place(page, d))
        page.screenshot(shots("phone_" + name))
        failures.check(screen(dump) == where and bars_in_place(page, dump),
                       f"turned to {width} x {height}, the shown screen keeps its title bar at the"
                       f" top and its banner at the bottom")
        opened = press_until(page, ("F1", "F1", 112), menu_open)
        closed = press_until(page, ("Escape", "Escape", 27), lambda d: not menu_open(d))
        home = press_until(page, ("Escape", "Escape", 27), lambda d: screen(d) == HOME)
        failures.check(menu_open(opened) and not menu_open(closed) and screen(closed) == where
                       and screen(home) == HOME,
                       f"at {width} x {height} Menu opens the side menu, Back closes it and Back"
                       f" again goes home")
        tiles = home_tiles(page.settle(lambda d: len(home_tiles(d)) == 4))
        tap_middle(page, tiles[1])
        page.settle(lambda d: screen(d) == where and bars_in_place(page, d))
    page.send("Page.close")


def page_metadata(page):
    return page.evaluate("""({lang: document.documentElement.lang,
        description: (document.querySelector('meta[name="description"]') || {}).content || "",
        viewport: document.querySelector('meta[name="viewport"]').content})""")


def check_metadata(failures, page, language):
    """The page's own metadata: its language is the app's, it describes itself, and the
    viewport lets a visitor zoom."""
    found = page_metadata(page)
    viewport = found["viewport"].replace(" ", "")
    failures.check(found["lang"] == language and len(found["description"]) > 50 and
                   "user-scalable=no" not in viewport and "maximum-scale=1" not in viewport,
                   f"<html lang> is the app's language ({found['lang']!r}), the page has a"
                   f" description and the viewport allows zoom ({found['viewport']!r})")


def open_spots_list(page):
    """From the home screen through the spots section's first category to its list."""
    dump = page.settle(lambda d: len(home_tiles(d)) == 4)
    tap_middle(page, home_tiles(dump)[0])
    def categories(d):
        found = objects(d, lambda o: o.get("kind") == "image" and o["bounds"][2] == 100)
        return sorted(found, key=lambda o: (round(o["bounds"][1]), o["bounds"][0]))
    dump = page.settle(lambda d: len(categories(d)) >= 1)
    tap_middle(page, categories(dump)[0])
    return page.settle(lambda d: nearby_toggle(d) is not None)


def nearby_toggle(dump):
    found = objects(dump, lambda o: "bt_nearby_" in (o.get("image") or ""))
    return found[0] if found else None


def kilometres(text):
    """A row's distance in km, or None for the "-- kms" of an unknown position."""
    number = (text or "").split(" ")[0]
    try:
        return float(number)
    except ValueError:
        return None


def check_position(failures, browser, port, url, fix):
    """Geolocation granted gives the rows' distances and the near-by order; refused, the
    near-by toggle answers with the turn-on-your-GPS alert."""
    origin = f"http://127.0.0.1:{port}"
    page = phone_tab(browser)
    browser.send("Browser.grantPermissions", {"origin": origin, "permissions": ["geolocation"]})
    page.send("Emulation.setGeolocationOverride",
              {"latitude": fix[0], "longitude": fix[1], "accuracy": 10})
    page.open(url)
    dump = open_spots_list(page)
    dump = page.settle(lambda d: all(kilometres(t) is not None for t in texts(d, "poi_distance"))
                       and texts(d, "poi_distance"))
    distances = texts(dump, "poi_distance")
    failures.check(distances and all(kilometres(t) is not None for t in distances),
                   f"with geolocation granted the spots list shows distances ({distances[:4]})")
    tap_middle(page, nearby_toggle(dump))
    dump = page.settle(lambda d: (lambda ks: ks == sorted(ks) and ks)(
        [kilometres(t) for t in texts(d, "poi_distance")]) and d.get("alert") is None)
    ordered = [kilometres(t) for t in texts(dump, "poi_distance")]
    failures.check(ordered and ordered == sorted(ordered) and dump.get("alert") is None,
                   f"and near-by puts the nearest first ({ordered[:5]})")
    page.send("Page.close")

    page = phone_tab(browser)
    browser.send("Browser.setPermission", {"origin": origin, "permission": {"name": "geolocation"},
                                           "setting": "denied"})
    page.open(url)
    dump = open_spots_list(page)
    tap_middle(page, nearby_toggle(dump))
    dump = page.settle(lambda d: d.get("alert") is not None)
    alert = dump.get("alert") or {}
    page.console()
    lines = page.seen
    failures.check("Please turn on your GPS" in alert.get("message", "") and
                   any("Location error:" in t for t in lines),
                   f"with geolocation refused near-by raises the GPS alert ({alert.get('message')!r})"
                   f" and the log says \"Location error: ...\"")
    browser.send("Browser.resetPermissions")
    page.send("Page.close")


def check_bad_input(failures, browser, url):
    """A browser without geolocation or service workers still shows the guide, and says what
    it lacks once each."""
    page = phone_tab(browser)
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": """
        Object.defineProperty(Navigator.prototype, "geolocation", {get: () => undefined});
        Object.defineProperty(Navigator.prototype, "serviceWorker", {get: () => undefined});"""})
    page.open(url)
    dump = open_spots_list(page)
    page.console()
    lines = page.seen
    said_position = [t for t in lines if "no geolocation in this browser" in t]
    said_offline = [t for t in lines if "no offline copy" in t]
    failures.check(nearby_toggle(dump) is not None and len(said_position) == 1 and
                   len(said_offline) == 1,
                   f"without geolocation or a service worker the guide runs and says so once each"
                   f" ({len(said_position)}, {len(said_offline)})")
    page.send("Page.close")


def check_photo_decoding(failures, browser, url):
    """A spots list's photos are decoded by the browser off the page's thread, and show as the
    app's own decoder shows them in a browser that has no worker to decode with."""
    shots = {}
    for label, script in (("browser", None), ("app", "delete window.OffscreenCanvas;")):
        page = phone_tab(browser)
        if script:
            page.send("Page.addScriptToEvaluateOnNewDocument", {"source": script})
        page.open(url)
        dump = open_spots_list(page)
        photos = objects(dump, named("poi_photo"))
        deadline = time.monotonic() + 10
        decoded = 0
        while time.monotonic() < deadline:
            decoded = page.evaluate("Module.calvessaPictures.decodedByBrowser()") or 0
            if script or decoded >= 2:
                break
            time.sleep(0.2)
        time.sleep(1)
        shot = page.send("Page.captureScreenshot", {"format": "png", "clip": dict(
            zip(("x", "y", "width", "height"), photo_clip(page, photos[0])), scale=1)}) \
            if photos else None
        shots[label] = (decoded, shot and png.read_png(base64.b64decode(shot["data"])))
        page.send("Page.close")
    (by_browser, seen), (by_app, expected) = shots["browser"], shots["app"]
    mean, share = png.difference(seen, expected) if seen and expected else (255.0, 1.0)
    # A photo, not the row's flat panel: its pixels spread over the range.
    shown = bool(seen) and max(max(row) - min(row) for row in seen[2]) > 64
    failures.check(by_browser >= 2 and by_app == 0 and shown and mean <= 3 and share <= 0.01,
                   f"a list's photos are decoded by the browser ({by_browser}; without a worker"
                   f" {by_app}) and look as the app's decoder makes them (mean {mean:.2f}, "
                   f"{share:.1%} differing)")


def photo_clip(page, photo):
    """Where a dumped object lies on the page, in CSS pixels: x, y, width, height."""
    x0, y0, w, h = photo["bounds"]
    left, top = page.to_css(x0, y0)
    right, bottom = page.to_css(x0 + w, y0 + h)
    return left, top, right - left, bottom - top


COUNT_ANIMATION_FRAMES = """
    window.calvessaAnimationFrames = 0;
    const request = window.requestAnimationFrame.bind(window);
    window.requestAnimationFrame = function (callback) {
        window.calvessaAnimationFrames += 1;
        return request(callback);
    };"""


def resting_share(page, seconds):
    """The page's share of a core over `seconds` of real time (DevTools' TaskDuration, the
    main thread's busy time) and the animation frames it asked for meanwhile."""
    page.send("Performance.enable", {"timeDomain": "timeTicks"})

    def busy():
        metrics = page.send("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")

    frames_before, busy_before, begin = (page.evaluate("window.calvessaAnimationFrames"), busy(),
                                         time.monotonic())
    time.sleep(seconds)
    share = (busy() - busy_before) / (time.monotonic() - begin)
    frames = page.evaluate("window.calvessaAnimationFrames") - frames_before
    page.send("Performance.disable")
    return share, frames


def rest_figures(browser, url, seconds, throttle=1):
    """A still home screen on a phone: (share of a core, animation frames asked for)."""
    page = phone_tab(browser)
    page.send("Page.addScriptToEvaluateOnNewDocument", {"source": COUNT_ANIMATION_FRAMES})
    if throttle != 1:
        page.send("Emulation.setCPUThrottlingRate", {"rate": throttle})
    page.open(url)
    page.settle(lambda d: len(home_tiles(d)) == 4)
    # The pictures of the other screens come down in the background first.
    deadline = time.monotonic() + 60
    while not page.evaluate("Module.calvessaPictures.allHere()") and time.monotonic() < deadline:
        time.sleep(0.2)
    time.sleep(1.0)  # the last frames of the start, and the console's own work, settle
    figures = resting_share(page, seconds)
    page.send("Page.close")
    return figures


def check_rest(failures, browser, url, seconds=5):
    """A page at rest asks for no animation frame and costs next to nothing."""
    share, frames = rest_figures(browser, url, seconds)
    failures.check(frames == 0 and share <= 0.005,
                   f"the still home screen asks for no animation frame in {seconds} s ({frames})"
                   f" and takes {share * 100:.2f} % of a core (budget 0.5 %)")


def check_update(failures, dist):
    """A new version of the page replaces the offline copy with its own files: a changed file
    comes from the host even though the browser's cache holds the old one, and the unchanged
    ones are taken from the copy it replaces rather than downloaded again."""
    import hashlib
    import re
    import shutil
    import tempfile
    import threading
    import devtools
    import serve
    site = tempfile.mkdtemp(prefix="calvessa-update-")
    shutil.copytree(dist, site, dirs_exist_ok=True)
    httpd = serve.server(site, 0, quiet=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{httpd.server_address[1]}/?lang=en"
    profile = tempfile.mkdtemp(prefix="calvessa-update-profile-")
    browser = devtools.Browser(profile)
    try:
        page = phone_tab(browser)
        page.open(url)
        page.evaluate("navigator.serviceWorker.ready.then(() => true)")
        # The next version: one file changed, and the worker's list says so.
        manifest = os.path.join(site, "manifest.webmanifest")
        with open(manifest, "a") as f:
            f.write("\n")
        with open(manifest, "rb") as f:
            changed = f.read()
        digest = hashlib.sha256(changed).hexdigest()[:16]
        changed = changed.decode()
        worker = os.path.join(site, "sw.js")
        with open(worker) as f:
            script = f.read()
        script = re.sub(r'\["manifest\.webmanifest", "[0-9a-f]+"\]',
                        f'["manifest.webmanifest", "{digest}"]', script)
        script = re.sub(r'const version = "[^"]*"', 'const version = "next"', script)
        with open(worker, "w") as f:
            f.write(script)
        httpd.asked = []
        page.open(url)  # registers the worker again: the browser finds the new one
        kept = page.evaluate("""(async () => {
            for (let i = 0; i < 150; ++i) {
              const names = await caches.keys();
              if (names.length === 1 && names[0] === "calvessa-next") {
                const found = await (await caches.open(names[0])).match("manifest.webmanifest");
                return found ? await found.text() : null;
              }
              await new Promise((resolve) => setTimeout(resolve, 200));
            }
            return null;
          })()""")
        fetched = sorted(set(p for p in httpd.asked if not p.startswith("/resources/")))
        failures.check(kept == changed and not any(p.startswith("/calvessa.") for p in fetched),
                       f"a new version's offline copy holds its changed file and takes the"
                       f" unchanged ones from the old copy (asked the host for {fetched})")
    finally:
        browser.close()
        httpd.shutdown()
        shutil.rmtree(site, ignore_errors=True)
        shutil.rmtree(profile, ignore_errors=True)


def check_first_visit(failures, url, report):
    """A first visit in a fresh profile through the gzip-serving host: the start screen shows
    what has come down and goes at the first frame, every file comes down once (the offline
    copy is made from the browser's cache), and the bytes before the first frame are reported
    beside their budget."""
    import shutil
    import tempfile
    import devtools
    profile = tempfile.mkdtemp(prefix="calvessa-first-visit-")
    browser = devtools.Browser(profile)
    try:
        page = phone_tab(browser)
        page.send("Network.enable")
        page.open(url)
        start = page.evaluate("""(() => { const s = document.getElementById("start");
            return s && {done: s.classList.contains("done"),
                         bytes: document.getElementById("start-bytes").textContent}; })()""")
        failures.check(bool(start) and start["done"] and " of " in start["bytes"] and
                       start["bytes"].endswith("MB"),
                       f"a first visit shows the start screen with the bytes come down, and it"
                       f" goes at the first frame ({start})")
        requests = {}
        before = loads(browser, page.session, requests)
        page.evaluate("navigator.serviceWorker.ready.then(() => true)")
        time.sleep(2)
        after = loads(browser, page.session, requests)
        # The browser fetches the icons for its own tab strip and install prompt as it likes;
        # the page's files are what a visit costs.
        counts = {}
        for url_seen, size in before + after:
            if "/icon-" not in url_seen:
                counts[url_seen] = counts.get(url_seen, 0) + (1 if size > 0 else 0)
        twice = {u: n for u, n in counts.items() if n > 1}
        failures.check(not twice, f"on a first visit each file comes down once ({twice})")
        # Bytes, not time: the same build sends the same bytes, so the budget is a check.
        first_bytes = sum(s for _, s in before)
        failures.check(first_bytes <= FIRST_VISIT_BUDGET,
                       f"a first visit asks for {first_bytes / 1e6:.2f} MB gzip before its first"
                       f" frame (budget {FIRST_VISIT_BUDGET / 1e6:.2f} MB)")
        report.append(f"first visit through the gzip host: "
                      f"{sum(s for _, s in before) / 1e6:.2f} MB before the first frame"
                      f" (budget 2.50 MB), {sum(s for _, s in before + after) / 1e6:.2f} MB in all")
        page.send("Network.disable")
    finally:
        browser.close()
        shutil.rmtree(profile, ignore_errors=True)


def loads(browser, session, urls):
    """(URL path, bytes sent) of each load finished since the last call. `urls` keeps each
    request's URL between calls: a response can come before one call and finish after it."""
    finished = []
    for event in browser.take(lambda e: e.get("sessionId") == session and e.get("method") in (
            "Network.responseReceived", "Network.loadingFinished"), 0):
        params = event["params"]
        if event["method"] == "Network.responseReceived":
            urls[params["requestId"]] = params["response"]["url"].split("?")[0]
        else:
            finished.append((urls.pop(params["requestId"], "?"),
                             params.get("encodedDataLength", 0)))
    return finished
