"""The page's figures as a visitor meets them, measured in headless Chromium against the
gzip-serving host: bytes before the first frame and in all, time to the first frame on a first
and a second (offline-cached) visit, the still page's share of a core, and the frames of
scrolling a spots list and opening a spot under a slow processor."""
import statistics
import tempfile
import time

import devtools
from page_driver import objects, named
import phone_checks


def first_visit(url, throttle=1, settle_s=6):
    """A first visit in a fresh profile, then a second in the same one: (bytes before the first
    frame, bytes in all by `settle_s` later, first frame ms, second visit's first frame ms)."""
    profile = tempfile.mkdtemp(prefix="calvessa-figures-")
    browser = devtools.Browser(profile)
    try:
        page = phone_checks.phone_tab(browser)
        page.send("Network.enable")
        page.send("Network.setCacheDisabled", {"cacheDisabled": False})
        if throttle != 1:
            page.send("Emulation.setCPUThrottlingRate", {"rate": throttle})
        lines = page.open(url)
        before = received(browser, page.session)
        first_ms = frame_ms(lines)
        time.sleep(settle_s)
        in_all = before + received(browser, page.session)
        page.send("Network.disable")
        second_ms = frame_ms(page.open(url))
        page.send("Page.close")
        return before, in_all, first_ms, second_ms
    finally:
        browser.close()


def received(browser, session):
    """Bytes that came over the network (as sent: compressed, with headers) since the last
    call, from the finished loads' events."""
    events = browser.take(lambda e: e.get("sessionId") == session and
                          e.get("method") == "Network.loadingFinished", 0)
    return sum(e["params"].get("encodedDataLength", 0) for e in events)


def frame_ms(lines):
    for text in lines:
        if text.startswith("calvessa: first frame at "):
            return float(text.split()[4])
    return float("nan")


def frame_times(page):
    return page.evaluate("(Module.calvessaFrameMs || []).slice()") or []


def scrolling_and_opening(browser, url, throttle=4):
    """Frame work in ms while a spots list is dragged and flung, and while a spot's detail
    opens, under `throttle` times slower processing: (scroll times, open times)."""
    page = phone_checks.phone_tab(browser)
    page.send("Emulation.setCPUThrottlingRate", {"rate": throttle})
    page.open(url)
    dump = phone_checks.open_spots_list(page)
    time.sleep(1.5)
    start = len(frame_times(page))
    x, y = page.to_css(160, 380)
    page.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": [{"x": x, "y": y}]})
    for step in range(1, 31):
        page.send("Input.dispatchTouchEvent",
                  {"type": "touchMove", "touchPoints": [{"x": x, "y": y - step * 10}]})
        time.sleep(0.016)
    page.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})
    time.sleep(2.5)
    times = frame_times(page)
    scroll = times[start:]
    start = len(times)
    dump = page.dump()
    names = objects(dump, named("poi_name"))
    if names:
        x0, y0, w, h = names[len(names) // 2]["bounds"]
        page.tap(x0 + w / 2, y0 + h / 2)
    time.sleep(2.5)
    opening = frame_times(page)[start:]
    page.send("Page.close")
    return scroll, opening


def summary(times):
    if not times:
        return float("nan"), float("nan"), 0
    return statistics.median(times), max(times), len(times)
