#!/usr/bin/env python3
"""The page's figures beside their budgets, in one table (also written to OUT/table.txt):
what a first visit downloads before the first frame and in all, the time to the first frame
on a first and a second visit at 1x and 4x CPU throttle, the still page's share of a core, and
frame work while scrolling a spots list and opening a spot at 4x throttle.

Usage: bench-web.py DIST OUT_DIR"""
import os
import shutil
import sys
import tempfile
import threading

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import devtools  # noqa: E402
import phone_checks  # noqa: E402
import serve  # noqa: E402
import web_figures  # noqa: E402

MB = 1e6


def main(dist, out):
    os.makedirs(out, exist_ok=True)
    httpd = serve.server(os.path.abspath(dist), quiet=True)
    threading.Thread(target=httpd.serve_forever, daemon=True).start()
    url = f"http://127.0.0.1:{httpd.server_address[1]}/?lang=en"
    rows = []
    try:
        for throttle in (1, 4):
            before, in_all, first, second = web_figures.first_visit(url, throttle)
            if throttle == 1:
                rows.append(("bytes before the first frame (gzip, first visit)",
                             f"{before / MB:.2f} MB", "<= 2.50 MB"))
                rows.append(("bytes in all, first visit", f"{in_all / MB:.2f} MB", ""))
            rows.append((f"first frame, first visit, {throttle}x CPU", f"{first:.0f} ms", ""))
            rows.append((f"first frame, second visit, {throttle}x CPU", f"{second:.0f} ms", ""))
        profile = tempfile.mkdtemp(prefix="calvessa-bench-")
        browser = devtools.Browser(profile)
        try:
            for throttle in (1, 4):
                share, frames = phone_checks.rest_figures(browser, url, 10, throttle)
                rows.append((f"still page, {throttle}x CPU: share of a core over 10 s",
                             f"{share * 100:.2f} %", "<= 0.50 %"))
                rows.append((f"still page, {throttle}x CPU: animation frames asked for",
                             str(frames), "0"))
            scroll, opening = web_figures.scrolling_and_opening(browser, url, 4)
            for name, times in (("scrolling a spots list", scroll), ("opening a spot", opening)):
                median, worst, count = web_figures.summary(times)
                rows.append((f"{name}, 4x CPU: frame work median ({count} frames)",
                             f"{median:.1f} ms", "<= 16.7 ms"))
                rows.append((f"{name}, 4x CPU: frame work worst", f"{worst:.1f} ms",
                             "<= 16.7 ms"))
        finally:
            browser.close()
            shutil.rmtree(profile, ignore_errors=True)
    finally:
        httpd.shutdown()
    width = max(len(r[0]) for r in rows)
    lines = [f"{'figure':<{width}}  {'measured':>10}  budget", "-" * (width + 24)]
    lines += [f"{name:<{width}}  {value:>10}  {budget}" for name, value, budget in rows]
    table = "\n".join(lines)
    print(table)
    with open(os.path.join(out, "table.txt"), "w") as f:
        f.write(table + "\n")
    return 0


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    sys.exit(main(*sys.argv[1:]))
