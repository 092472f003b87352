#!/usr/bin/python3
"""What a visitor's browser loads for each page of the demo disc's site, against a plain page.

    web_bench.py SOURCE_DIR BUILD_DIR [ROUNDS]

Exports the demo disc with velmora-web and serves it from 127.0.0.1, beside a plain HTML page for
each of its pages holding one 640 x 480 PNG, velmora-render's picture of the same page and
language, served the same way by the same server. Debian's Chromium, headless, through its
WebDriver, loads each page and its plain page in turn ROUNDS times (default 5) with its cache
off (a first visit) and again with it on after another page of the site (a visitor going on
from page to page): the bytes transferred (the encoded bodies, as Chromium's network log counts
them) and the time from the start of the navigation to the load event. Prints the medians per
page and their ratios to the plain page's; the goal is a ratio of at most 1.5.
"""

import functools
import http.server
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import threading

SOURCE, BUILD = sys.argv[1:3]
# The site's tests start Chromium; the benchmark starts it the same way.
sys.path.insert(0, os.path.join(SOURCE, "tests", "web"))
from chromium import start_chromium  # noqa: E402  (found through the line above)

ROUNDS = int(sys.argv[3]) if len(sys.argv) > 3 else 5
DEMO = os.path.join(SOURCE, "examples", "demo-disc")
LANGUAGES = {"pl": ("pol", 1), "en": ("eng", 2), "de": ("dou", 3), "ru": ("rus", 4)}
GOAL = 1.5


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def tool(work, *args):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_RUNTIME_DIR=os.path.join(work, "runtime"))
    os.makedirs(env["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
    subprocess.run([os.path.join(BUILD, args[0])] + list(args[1:]), check=True, capture_output=True, env=env)


def site_pages(site):
    pages = []
    for folder, _, files in os.walk(site):
        if os.path.relpath(folder, site).split(os.sep)[0] == "_site":
            continue
        pages += [
            os.path.relpath(os.path.join(folder, n), site).replace(os.sep, "/")
            for n in files
            if re.search(r"\.(pl|en|de|ru)\.html$", n)
        ]
    return sorted(pages)


def plain_page(root, page, picture):
    """The yardstick: a plain HTML page with the page's picture, beside it."""
    name = page.replace("/", "_")
    shutil.copy(picture, os.path.join(root, "plain", name + ".png"))
    with open(os.path.join(root, "plain", name), "w", encoding="utf-8") as f:
        f.write(
            '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n<title>Plain page</title>\n'
            f'</head>\n<body>\n<img src="{name}.png" width="640" height="480" alt="">\n</body>\n</html>\n'
        )
    return "plain/" + name


class Browser:
    def __init__(self, work):
        self.driver = start_chromium(work, ("performance",))
        self.driver.execute_cdp_cmd("Network.enable", {})
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride", {"width": 640, "height": 480, "deviceScaleFactor": 1, "mobile": False}
        )

    def load(self, url, cached):
        """For one visit to `url`: the bytes transferred by the load event, those once the page is
        settled (the pictures it fetches after the load event too), and milliseconds to the load
        event, from the browser's navigation and resource timing."""
        self.driver.execute_cdp_cmd("Network.setCacheDisabled", {"cacheDisabled": not cached})
        self.driver.get(url)
        self.driver.execute_async_script(
            """
const done = arguments[arguments.length - 1];
const settled = () => Array.from(document.images).every(i => i.complete || i.loading === 'lazy');
(function wait() { settled() ? setTimeout(done, 50) : setTimeout(wait, 20); })();
"""
        )
        return self.driver.execute_script(
            """
const nav = performance.getEntriesByType('navigation')[0];
const resources = performance.getEntriesByType('resource').filter(r => !r.name.startsWith('data:'));
const sum = list => list.reduce((total, r) => total + r.transferSize, nav.transferSize);
return [sum(resources.filter(r => r.startTime < nav.loadEventStart)), sum(resources),
        nav.loadEventStart - nav.startTime];
"""
        )

    def quit(self):
        self.driver.quit()


def main():
    work = tempfile.mkdtemp(prefix="velmora-web-bench-")
    try:
        root = os.path.join(work, "root")
        site = os.path.join(root, "site")
        os.makedirs(os.path.join(root, "plain"))
        tool(work, "velmora-web", "-q", DEMO, site)
        tool(work, "velmora-render", DEMO, "--all", os.path.join(work, "render"))
        httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), functools.partial(QuietHandler, directory=root))
        threading.Thread(target=httpd.serve_forever, daemon=True).start()
        base = f"http://127.0.0.1:{httpd.server_address[1]}/"
        browser = Browser(work)
        rows = []
        try:
            pages = site_pages(site)
            for page in pages:
                stem, tag = re.match(r"(.*)\.(pl|en|de|ru)\.html$", page).groups()
                picture = os.path.join(work, "render", stem.replace("/", "_") + "-" + LANGUAGES[tag][0] + ".png")
                plain = plain_page(root, page, picture)
                other = pages[(pages.index(page) + 1) % len(pages)]
                figures = {"site": [], "plain": [], "site on": [], "plain on": []}
                for _ in range(ROUNDS):
                    figures["site"].append(browser.load(base + "site/" + page, False))
                    figures["plain"].append(browser.load(base + plain, False))
                    browser.load(base + "site/" + other, True)
                    figures["site on"].append(browser.load(base + "site/" + page, True))
                    figures["plain on"].append(browser.load(base + plain, True))
                rows.append(
                    (page, {k: [statistics.median(v[i] for v in f) for i in range(3)] for k, f in figures.items()})
                )
        finally:
            browser.quit()
            httpd.shutdown()
            httpd.server_close()
    finally:
        shutil.rmtree(work, ignore_errors=True)

    print(f"The demo disc's site against a plain page with one 640 x 480 PNG (the menu's picture of the")
    print(f"same page), both from 127.0.0.1, in Chromium; medians of {ROUNDS} rounds; goal: ratio <= {GOAL}\n")
    print("First visit, cache off: bytes by the load event, bytes once settled, milliseconds to the load event")
    print(
        f"{'page':24} {'bytes':>7} {'plain':>7} {'ratio':>6}  {'settled':>7} {'ratio':>6}  "
        f"{'load ms':>7} {'plain':>6} {'ratio':>6}  {'cached':>6} {'plain':>6} {'ratio':>6}"
    )
    ratios = {"bytes": [], "settled": [], "load": [], "cached": []}
    for page, m in rows:
        site, plain, site_on, plain_on = m["site"], m["plain"], m["site on"], m["plain on"]
        r = {
            "bytes": site[0] / plain[0],
            "settled": site[1] / plain[1],
            "load": site[2] / plain[2],
            "cached": site_on[2] / plain_on[2],
        }
        for k, v in r.items():
            ratios[k].append(v)
        print(
            f"{page:24} {site[0]:7.0f} {plain[0]:7.0f} {r['bytes']:6.2f}  {site[1]:7.0f} {r['settled']:6.2f}  "
            f"{site[2]:7.1f} {plain[2]:6.1f} {r['load']:6.2f}  {site_on[2]:6.1f} {plain_on[2]:6.1f} {r['cached']:6.2f}"
        )
    m = {k: statistics.median(v) for k, v in ratios.items()}
    print(
        f"{'median of the pages':24} {'':7} {'':7} {m['bytes']:6.2f}  {'':7} {m['settled']:6.2f}  {'':7} {'':6} "
        f"{m['load']:6.2f}  {'':6} {'':6} {m['cached']:6.2f}"
    )
    print("(cached: milliseconds to the load event coming from another page of the site, the cache on)")


if __name__ == "__main__":
    main()
