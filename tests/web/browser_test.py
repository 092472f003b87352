#!/usr/bin/python3
"""velmora-web's sites in a real browser: Debian's Chromium, headless, through its WebDriver.

The demo disc and the hostile disc (tests/data/web/hostile-disc) are exported, then opened from
file:// and from a static server on 127.0.0.1 at a free port. Every page of the demo disc at 1x,
a sample at 2x, is held to velmora-render's picture of the same page and language: outside the
text boxes (a free text's wider by half its height, for glyphs that overhang; and the Close
button, which the site leaves out) every pixel within 8 levels per channel, and each text box showing its text's colour where the menu's does. An item under the
pointer is held to velmora-render's picture of it hovered. A 360-pixel-wide window gets the page
scaled to its width with no horizontal scroll bar. Every link leads to a
file of the site or to an allowed address; the hostile disc's texts show as their characters;
the browser asks for nothing outside the site and reports no Content-Security-Policy violation.

    browser_test.py SOURCE_DIR BUILD_DIR
"""

import functools
import http.server
import json
import os
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import unittest
import urllib.parse

import numpy
from PIL import Image
from selenium import webdriver
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.chrome.service import Service
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By

SOURCE, BUILD = sys.argv[1:3]
WORK = tempfile.mkdtemp(prefix="velmora-browser-")
DEMO = os.path.join(SOURCE, "examples", "demo-disc")
HOSTILE = os.path.join(SOURCE, "tests", "data", "web", "hostile-disc")
# The site's language tags and velmora-render's names for the same languages.
LANGUAGES = {"pl": ("pol", 1), "en": ("eng", 2), "de": ("dou", 3), "ru": ("rus", 4)}
TOLERANCE = 8


def layout_box(name):
    """A box of the window as src/layout/Layout.txt gives it: left, top, width, height."""
    with open(os.path.join(SOURCE, "src", "layout", "Layout.txt"), encoding="utf-8") as f:
        for line in f:
            m = re.match(rf"{name}\s*=\s*(\d+) (\d+) (\d+) (\d+)", line)
            if m:
                return tuple(int(v) for v in m.groups())
    raise LookupError(name)


def tool_environment():
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    runtime = os.path.join(WORK, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime
    return env


def tool(*args):
    subprocess.run(
        [os.path.join(BUILD, args[0])] + list(args[1:]), check=True, capture_output=True, env=tool_environment()
    )


def site_pages(site):
    """The site's pages of the disc's page definitions, below its root: "extras/extras.en.html"."""
    pages = []
    for folder, _, files in os.walk(site):
        if os.path.relpath(folder, site).split(os.sep)[0] == "_site":
            continue
        for name in files:
            if re.search(r"\.(pl|en|de|ru)\.html$", name):
                pages.append(os.path.relpath(os.path.join(folder, name), site).replace(os.sep, "/"))
    return sorted(pages)


def reference(page, scale=1, hover=0):
    """velmora-render's picture of a page of the site ("extras/extras.en.html"), RGBA; with
    `hover`, that picture item under the pointer."""
    stem, tag = re.match(r"(.*)\.(pl|en|de|ru)\.html$", page).groups()
    flag, code = LANGUAGES[tag]
    if scale == 1 and not hover:
        path = os.path.join(WORK, "render", stem.replace("/", "_") + "-" + flag + ".png")
    else:
        path = os.path.join(WORK, f"render-{scale}x-{hover}-{stem.replace('/', '_')}-{flag}.png")
        if not os.path.exists(path):
            page_args = [] if stem == "autorun" else ["--page", stem + ".ini"]
            hover_args = ["--hover", str(hover)] if hover else []
            tool(
                "velmora-render",
                DEMO,
                "-o",
                path,
                "--language",
                str(code),
                "--scale",
                str(scale),
                *hover_args,
                *page_args,
            )
    return numpy.asarray(Image.open(path).convert("RGBA")).astype(int)


def setUpModule():
    global DEMO_SITE, HOSTILE_SITE
    DEMO_SITE = os.path.join(WORK, "demo-site")
    HOSTILE_SITE = os.path.join(WORK, "hostile-site")
    tool("velmora-web", "-q", DEMO, DEMO_SITE)
    tool("velmora-web", "-q", HOSTILE, HOSTILE_SITE)
    tool("velmora-render", DEMO, "--all", os.path.join(WORK, "render"))


def tearDownModule():
    shutil.rmtree(WORK, ignore_errors=True)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


class Server:
    """A static web server for a folder on 127.0.0.1, at a port the system picks."""

    def __init__(self, folder):
        self.httpd = http.server.ThreadingHTTPServer(
            ("127.0.0.1", 0), functools.partial(QuietHandler, directory=folder)
        )
        self.base = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    def __init__(self):
        options = webdriver.ChromeOptions()
        options.binary_location = "/usr/bin/chromium"
        for argument in (
            "--headless",
            "--disable-gpu",
            "--disable-quic",
            "--no-first-run",
            "--disable-background-networking",
            "--disable-component-update",
            "--disable-sync",
            "--hide-scrollbars",
            "--user-data-dir=" + tempfile.mkdtemp(dir=WORK),
        ):
            options.add_argument(argument)
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")
        options.set_capability("goog:loggingPrefs", {"browser": "ALL", "performance": "ALL"})
        self.driver = webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)

    def open(self, url, width=640, height=480, scale=1):
        self.driver.execute_cdp_cmd(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": False},
        )
        # What was asked for before (the browser's own start page) is not the site's.
        self.requests()
        self.console()
        self.driver.get(url)
        self.driver.execute_script("return document.fonts.ready")

    def shot(self):
        """The viewport as RGB pixels of the device."""
        data = self.driver.execute_cdp_cmd("Page.captureScreenshot", {"format": "png"})["data"]
        path = os.path.join(WORK, "shot.png")
        with open(path, "wb") as f:
            import base64

            f.write(base64.b64decode(data))
        return numpy.asarray(Image.open(path).convert("RGB")).astype(int)

    def script(self, code):
        return self.driver.execute_script(code)

    def requests(self):
        """The URLs the page asked for since the last call."""
        urls = []
        for entry in self.driver.get_log("performance"):
            message = json.loads(entry["message"])["message"]
            if message["method"] == "Network.requestWillBeSent":
                urls.append(message["params"]["request"]["url"])
        return urls

    def console(self):
        return [entry["message"] for entry in self.driver.get_log("browser")]

    def quit(self):
        self.driver.quit()


# Where each text of the page stands in the menu's window, with its colour.
TEXT_BOXES = """
const menu = document.querySelector('.menu').getBoundingClientRect();
return Array.from(document.querySelectorAll('.title, .text, .description')).map(e => {
  const r = e.getBoundingClientRect();
  return [r.left - menu.left, r.top - menu.top, r.width, r.height, getComputedStyle(e).color,
          e.classList.contains('text')];
}).filter(b => b[2] > 0);
"""


def rgb(css):
    return tuple(int(v) for v in re.findall(r"\d+", css)[:3])


class PageLook:
    """A browser's picture of a page against the menu's."""

    def __init__(self, test, browser, page, scale, hover=0):
        self.test, self.browser, self.page, self.scale, self.hover = test, browser, page, scale, hover

    def compare(self):
        ref = reference(self.page, self.scale, self.hover)
        s = self.scale
        menu = self.browser.script("return document.querySelector('.menu').getBoundingClientRect().toJSON()")
        self.test.assertEqual((menu["width"], menu["height"]), (640, 480), self.page)
        left, top = round(menu["left"] * s), round(menu["top"] * s)
        shot = self.browser.shot()[top : top + 480 * s, left : left + 640 * s]
        self.test.assertEqual(shot.shape[:2], ref.shape[:2], self.page)
        outside = ref[:, :, 3] > 0
        boxes = self.browser.script(TEXT_BOXES)
        for x, y, w, h, colour, free in boxes:
            # Titles and the description are cut to their boxes, as the menu cuts them; a free
            # text's glyphs may overhang its box, so its area is wider by half its height.
            side = h / 2 + 1 if free else 1
            x0, y0 = max(0, int((x - side) * s)), max(0, int((y - 1) * s))
            x1, y1 = int((x + w + side) * s + 0.999), int((y + h + 1) * s + 0.999)
            outside[y0:y1, x0:x1] = False
            self.text_colour(ref[y0:y1, x0:x1, :3], shot[y0:y1, x0:x1], rgb(colour), (x, y, w, h))
        cx, cy, cw, ch = layout_box("CloseButton")
        outside[cy * s : (cy + ch) * s, cx * s : (cx + cw) * s] = False
        difference = numpy.abs(shot - ref[:, :, :3]).max(axis=2)
        bad = numpy.argwhere((difference > TOLERANCE) & outside)
        if len(bad):
            y, x = bad[0]
            Image.fromarray(shot.astype(numpy.uint8)).save(os.path.join(WORK, "failed.png"))
            self.test.fail(
                f"{self.page} at {s}x: {len(bad)} pixels differ by more than {TOLERANCE}, the first at "
                f"{x // s},{y // s}: browser {tuple(shot[y, x])}, menu {tuple(ref[y, x, :3])}"
            )

    def text_colour(self, ref, shot, colour, box):
        near = lambda pixels: int((numpy.abs(pixels - numpy.array(colour)).max(axis=2) <= 48).sum())
        if near(ref) > 0:
            self.test.assertGreater(near(shot), 0, f"{self.page}: the text at {box} shows no {colour}")


class DemoSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        cls.server = Server(DEMO_SITE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()

    def open(self, base, page, **metrics):
        self.browser.open(base + urllib.parse.quote(page), **metrics)
        requests = self.browser.requests()
        self.assertTrue(requests, page)
        for url in requests:
            self.assertTrue(url.startswith(base) or url.startswith("data:"), f"{page} asked for {url}")
        for message in self.browser.console():
            self.assertNotIn("Content Security Policy", message, page)
            self.assertNotIn("Refused", message, page)
            self.assertNotIn("Failed to load", message, page)

    def file_base(self):
        return "file://" + urllib.parse.quote(DEMO_SITE) + "/"

    def test_every_page_looks_like_the_menu_at_1x(self):
        pages = site_pages(DEMO_SITE)
        self.assertEqual(len(pages), 12)
        for page in pages:
            with self.subTest(page=page):
                self.open(self.file_base(), page)
                PageLook(self, self.browser, page, 1).compare()

    def test_a_sample_looks_like_the_menu_at_2x(self):
        for page in ("autorun.en.html", "extras/extras.ru.html"):
            with self.subTest(page=page):
                self.open(self.file_base(), page, scale=2)
                PageLook(self, self.browser, page, 2).compare()

    def test_pages_served_from_127_0_0_1_look_like_the_menu(self):
        for page in ("index.html", "autorun.de.html", "help/help.pl.html"):
            with self.subTest(page=page):
                self.open(self.server.base, page)
                PageLook(self, self.browser, "autorun.pl.html" if page == "index.html" else page, 1).compare()

    def test_a_narrow_window_gets_the_page_scaled_to_its_width(self):
        self.open(self.file_base(), "autorun.en.html", width=360, height=640)
        scroll = self.browser.script("return document.documentElement.scrollWidth")
        self.assertLessEqual(scroll, 360, "a horizontal scroll bar")
        menu = self.browser.script("return document.querySelector('.menu').getBoundingClientRect().toJSON()")
        self.assertAlmostEqual(menu["width"], 360, delta=0.5)
        self.assertAlmostEqual(menu["height"], 270, delta=0.5)
        ref = numpy.asarray(
            Image.fromarray(reference("autorun.en.html").astype(numpy.uint8))
            .convert("RGB")
            .resize((360, 270), Image.LANCZOS)
        ).astype(int)
        shot = self.browser.shot()[round(menu["top"]) : round(menu["top"]) + 270, 0:360]
        Image.fromarray(shot.astype(numpy.uint8)).save(os.path.join(WORK, "narrow.png"))
        self.assertLess(numpy.abs(shot - ref).mean(), 12, "the narrow page does not look like the menu scaled")

    def test_every_link_leads_to_a_file_of_the_site_or_an_allowed_address(self):
        for base in (self.file_base(), self.server.base):
            for page in site_pages(DEMO_SITE) + ["index.html"]:
                with self.subTest(base=base, page=page):
                    self.open(base, page)
                    for href, url in self.browser.script(
                        "return Array.from(document.querySelectorAll('a')).map(a => [a.getAttribute('href'), a.href])"
                    ):
                        if re.match(r"(https?|mailto):", href):
                            continue
                        self.assertTrue(url.startswith(base), f"{href} leaves the site")
                        path = urllib.parse.unquote(urllib.parse.urlparse(url).path)
                        file = os.path.join(DEMO_SITE, os.path.relpath(path, urllib.parse.urlparse(base).path))
                        self.assertTrue(os.path.isfile(file), f"{page}: {href} leads to nothing")

    def test_clicks_go_where_the_menu_goes(self):
        # (page, element, page reached): a page link, a flag, Back, the logo, a folder.
        clicks = [
            ("autorun.en.html", "#p5", "extras/extras.en.html"),
            ("autorun.en.html", "a.link[aria-label='Deutsch']", "autorun.de.html"),
            ("extras/extras.de.html", "a.link[href$='autorun.de.html']", "autorun.de.html"),
            ("autorun.ru.html", "a.link[href$='about.htm']", "page/rus/about.htm"),
            ("autorun.pl.html", "#p7", "_site/folders/Docs.html"),
        ]
        for base in (self.file_base(), self.server.base):
            for page, selector, reached in clicks:
                with self.subTest(base=base, page=page, selector=selector):
                    self.open(base, page)
                    self.browser.driver.find_element(By.CSS_SELECTOR, selector).click()
                    self.assertEqual(
                        urllib.parse.unquote(self.browser.driver.current_url), urllib.parse.unquote(base) + reached
                    )

    def test_hovering_an_item_looks_as_the_menu_under_the_pointer(self):
        for page, item in (("autorun.en.html", 1), ("extras/extras.pl.html", 3)):
            with self.subTest(page=page, item=item):
                self.open(self.file_base(), page)
                ActionChains(self.browser.driver).move_to_element(
                    self.browser.driver.find_element(By.CSS_SELECTOR, f"#p{item}")
                ).perform()
                self.assertTrue(self.browser.driver.find_element(By.CSS_SELECTOR, f"#h{item}").is_displayed())
                self.assertTrue(self.browser.driver.find_element(By.CSS_SELECTOR, f"#d{item}").is_displayed())
                PageLook(self, self.browser, page, 1, hover=item).compare()

    def test_hovering_a_frame_button_shows_its_other_face(self):
        self.open(self.file_base(), "extras/extras.en.html")
        back = self.browser.driver.find_element(By.CSS_SELECTOR, "a.link[href$='autorun.en.html']")
        face = back.find_element(By.CSS_SELECTOR, "img.hover")
        self.assertFalse(face.is_displayed())
        ActionChains(self.browser.driver).move_to_element(back).perform()
        self.assertTrue(face.is_displayed())


class HostileSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        cls.server = Server(HOSTILE_SITE)

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()
        cls.server.close()

    # (page, selector, attribute or None for the text, what it must be)
    SHOWN = [
        ("autorun.en.html", "#t1", None, "<img src=x onerror=alert(1)>"),
        ("autorun.en.html", "#t2", None, "</span><script>alert(2)</script>"),
        ("autorun.en.html", "#i1", "title", '" onmouseover="alert(1)'),
        ("autorun.en.html", "#x1", None, "<script>alert(3)</script>  </style> 'quoted' \"double\""),
        ("autorun.en.html", "a.link[href^='http:']", "href", "http://%22%3E%3Cimg%20src=x%20onerror=alert(1)%3E"),
        ("autorun.pl.html", "#t5", None, "Za\u017c\u00f3\u0142\u0107"),
        ("autorun.ru.html", "#t5", None, "\u041f\u0440\u043e\u0447\u0442\u0438"),
        ("sub/page 2.en.html", "#t1", None, "\u00dcn\u00efc\u00f6d\u00e9 <b>amp;</b>"),
    ]

    def test_the_texts_show_as_their_characters_and_nothing_runs(self):
        for base in ("file://" + urllib.parse.quote(HOSTILE_SITE) + "/", self.server.base):
            for page, selector, attribute, shown in self.SHOWN:
                with self.subTest(base=base, page=page, selector=selector):
                    self.browser.open(base + urllib.parse.quote(page))
                    self.browser.requests()
                    element = self.browser.driver.find_element(By.CSS_SELECTOR, selector)
                    value = (
                        element.get_attribute("textContent") if attribute is None else element.get_attribute(attribute)
                    )
                    if attribute == "href":
                        value = self.browser.script(
                            f"return document.querySelector(\"{selector}\").getAttribute('href')"
                        )
                    self.assertEqual(value, shown)
                    ActionChains(self.browser.driver).move_to_element(element).perform()
                    with self.assertRaises(NoAlertPresentException):
                        self.browser.driver.switch_to.alert.text
                    self.assertEqual(self.browser.script("return document.scripts.length"), 0)
                    handlers = self.browser.script(
                        "return Array.from(document.querySelectorAll('*')).flatMap(e => "
                        "Array.from(e.attributes).map(a => a.name)).filter(n => n.startsWith('on'))"
                    )
                    self.assertEqual(handlers, [])
                    for url in self.browser.requests():
                        self.assertTrue(url.startswith(base) or url.startswith("data:"), url)
                    for message in self.browser.console():
                        self.assertNotIn("Content Security Policy", message)

    def test_refused_targets_are_no_links(self):
        self.browser.open("file://" + urllib.parse.quote(HOSTILE_SITE) + "/autorun.en.html")
        for item in (1, 2, 3, 4, 8, 9):
            with self.subTest(item=item):
                self.assertEqual(self.browser.script(f"return document.getElementById('i{item}').tagName"), "SPAN")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
