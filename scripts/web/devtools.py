"""A small client for Chromium's DevTools protocol over --remote-debugging-pipe: commands go
in on the browser's fd 3 and answers and events come back on its fd 4, each message JSON
ended by a NUL byte. Only the standard library is used."""
import fcntl
import json
import os
import shutil
import subprocess
import tempfile
import threading
import time


def find_chromium():
    """Chromium from CHROMIUM, else the first of the usual names on PATH."""
    configured = os.environ.get("CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise SystemExit("no Chromium found: install it (make setup-web) or set CHROMIUM")


class ProtocolError(RuntimeError):
    pass


class Browser:
    """One headless Chromium with its own profile folder, kept across restarts when given."""

    def __init__(self, profile_dir, extra_args=()):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()

        def wire_pipes():
            # Move both ends out of the way first, so that dup2 cannot overwrite one with the other.
            a = fcntl.fcntl(to_browser_r, fcntl.F_DUPFD, 10)
            b = fcntl.fcntl(from_browser_w, fcntl.F_DUPFD, 10)
            os.dup2(a, 3)
            os.dup2(b, 4)

        args = [find_chromium(), "--headless=new", "--remote-debugging-pipe",
                f"--user-data-dir={profile_dir}", "--no-first-run", "--no-default-browser-check",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--disable-features=Translate,MediaRouter",
                # WebGL on the CPU: a machine without a GPU still draws the canvas.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                *extra_args, "about:blank"]
        if hasattr(os, "geteuid") and os.geteuid() == 0:
            args.insert(1, "--no-sandbox")  # Chromium refuses to start as root otherwise
        self._log = tempfile.TemporaryFile()
        self.process = subprocess.Popen(args, pass_fds=(3, 4), preexec_fn=wire_pipes,
                                        stdin=subprocess.DEVNULL, stdout=self._log,
                                        stderr=self._log)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._next_id = 0
        self._answers = {}
        self._events = []
        self._condition = threading.Condition()
        self._reader = threading.Thread(target=self._read, daemon=True)
        self._reader.start()

    def _read(self):
        buffer = b""
        while True:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                break
            buffer += chunk
            while b"\0" in buffer:
                raw, buffer = buffer.split(b"\0", 1)
                message = json.loads(raw)
                with self._condition:
                    if "id" in message:
                        self._answers[message["id"]] = message
                    else:
                        self._events.append(message)
                    self._condition.notify_all()
        with self._condition:
            self._closed = True
            self._condition.notify_all()

    def send(self, method, params=None, session=None, timeout=30):
        with self._condition:
            self._next_id += 1
            ident = self._next_id
        message = {"id": ident, "method": method, "params": params or {}}
        if session:
            message["sessionId"] = session
        os.write(self._to_browser, json.dumps(message).encode() + b"\0")
        deadline = time.monotonic() + timeout
        with self._condition:
            while ident not in self._answers:
                left = deadline - time.monotonic()
                if left <= 0 or getattr(self, "_closed", False):
                    raise ProtocolError(f"no answer to {method}")
                self._condition.wait(left)
            answer = self._answers.pop(ident)
        if "error" in answer:
            raise ProtocolError(f"{method}: {answer['error']}")
        return answer.get("result", {})

    def wait_event(self, accept, timeout):
        """The first event not yet taken for which accept(event) holds; None at the timeout."""
        deadline = time.monotonic() + timeout
        with self._condition:
            while True:
                for i, event in enumerate(self._events):
                    if accept(event):
                        return self._events.pop(i)
                left = deadline - time.monotonic()
                if left <= 0 or getattr(self, "_closed", False):
                    return None
                self._condition.wait(left)

    def take(self, accept, timeout):
        """Every queued event for which accept(event) holds, taken out of the queue; waits up to
        `timeout` seconds for the first one."""
        deadline = time.monotonic() + timeout
        with self._condition:
            while True:
                taken = [e for e in self._events if accept(e)]
                if taken or time.monotonic() >= deadline or getattr(self, "_closed", False):
                    self._events = [e for e in self._events if not accept(e)]
                    return taken
                self._condition.wait(deadline - time.monotonic())

    def open_page(self):
        """A new tab, attached, with the runtime and page domains on: its session id."""
        target = self.send("Target.createTarget", {"url": "about:blank"})["targetId"]
        session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True})[
            "sessionId"]
        for domain in ("Runtime.enable", "Page.enable", "Log.enable"):
            self.send(domain, session=session)
        return session

    def close(self):
        try:
            self.send("Browser.close", timeout=5)
        except (ProtocolError, OSError):
            pass
        try:
            self.process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        os.close(self._to_browser)

    def log_tail(self, lines=30):
        self._log.seek(0)
        return b"\n".join(self._log.read().splitlines()[-lines:]).decode(errors="replace")


def console_text(event):
    """The text of a console call or log entry event, or None for other events."""
    if event.get("method") == "Runtime.consoleAPICalled":
        parts = []
        for arg in event["params"].get("args", []):
            parts.append(str(arg.get("value", arg.get("description", ""))))
        return " ".join(parts)
    if event.get("method") == "Log.entryAdded":
        return event["params"]["entry"].get("text", "")
    return None
