"""A page of the app in a browser tab, driven as a visitor does: real touches and keys at the
places the app's own dump gives, with the dump asked for on demand."""
import json
import time

import devtools

PHONE = {"width": 360, "height": 740, "deviceScaleFactor": 2, "mobile": True}
CONTENT_WIDTH, CONTENT_HEIGHT = 320, 480


class Page:
    def __init__(self, browser, session):
        self.browser, self.session = browser, session
        self.seen = []  # every console line of the tab so far

    def send(self, method, params=None):
        return self.browser.send(method, params, session=self.session)

    def evaluate(self, expression):
        answer = self.send("Runtime.evaluate", {"expression": expression, "awaitPromise": True,
                                                "returnByValue": True})
        return answer["result"].get("value")

    def console(self, timeout=0):
        """The console lines since the last call (all are also kept in `seen`)."""
        lines = [devtools.console_text(e) for e in self.browser.take(
            lambda e: e.get("sessionId") == self.session and devtools.console_text(e) is not None,
            timeout)]
        self.seen += lines
        return lines

    def metrics(self, width, height, mobile=True, angle=None):
        params = {"width": width, "height": height, "deviceScaleFactor": 2, "mobile": mobile}
        if angle is not None:
            params["screenOrientation"] = {
                "type": "landscapePrimary" if angle == 90 else "portraitPrimary", "angle": angle}
        self.send("Emulation.setDeviceMetricsOverride", params)

    def open(self, url, timeout=60):
        """Navigates and waits for the first frame drawn; the console lines until then."""
        self.console()
        self.send("Page.bringToFront")
        self.send("Page.navigate", {"url": url})
        lines, deadline = [], time.monotonic() + timeout
        while time.monotonic() < deadline:
            for text in self.console(0.5):
                lines.append(text)
                if text.startswith("calvessa: first frame"):
                    return lines
        raise RuntimeError("no first frame; console:\n" + "\n".join(lines[-20:]))

    def dump(self, timeout=10):
        """What is on screen now, as the desktop's dump step writes it."""
        self.console()
        self.evaluate("Module.calvessaShell.requestDump()")
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            for text in self.console(0.5):
                if text.startswith("calvessa-dump screen "):
                    return json.loads(text.split(" ", 2)[2])
        raise RuntimeError("the page gave no dump")

    def settle(self, until, timeout=10):
        """Dumps until `until(dump)` holds (the page moves in real time); the last dump."""
        deadline = time.monotonic() + timeout
        while True:
            found = self.dump()
            if until(found) or time.monotonic() > deadline:
                return found
            time.sleep(0.2)

    def to_css(self, x, y):
        """A content point in CSS pixels of the canvas, which keeps the content centred."""
        box = self.evaluate("""(() => { const r = document.getElementById("canvas")
            .getBoundingClientRect(); return [r.left, r.top, r.width, r.height]; })()""")
        left, top, width, height = box
        scale = min(width / CONTENT_WIDTH, height / CONTENT_HEIGHT)
        return (left + (width - CONTENT_WIDTH * scale) / 2 + x * scale,
                top + (height - CONTENT_HEIGHT * scale) / 2 + y * scale)

    def tap(self, x, y):
        cx, cy = self.to_css(x, y)
        self.send("Input.dispatchTouchEvent", {"type": "touchStart",
                                               "touchPoints": [{"x": cx, "y": cy}]})
        self.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})

    def tap_object(self, accept, dump=None):
        """Taps the middle of the first object of the dump for which accept(object) holds."""
        found = objects(dump or self.dump(), accept)
        if not found:
            raise RuntimeError("nothing to tap")
        x, y, width, height = found[0]["bounds"]
        self.tap(x + width / 2, y + height / 2)

    def key(self, key, code, virtual, text=None):
        for kind in ("rawKeyDown", "char", "keyUp") if text else ("rawKeyDown", "keyUp"):
            params = {"type": kind, "key": key, "code": code, "windowsVirtualKeyCode": virtual}
            if kind == "char":
                params["text"] = text
            self.send("Input.dispatchKeyEvent", params)

    def screenshot(self, path):
        import base64
        shot = self.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))


def objects(dump, accept):
    return [o for o in dump.get("objects", []) if accept(o)]


def named(name):
    return lambda o: o.get("name") == name


def texts(dump, name):
    return [o.get("text") for o in objects(dump, named(name))]


def screen(dump):
    return (dump.get("history") or [None])[-1]
