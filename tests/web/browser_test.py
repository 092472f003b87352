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

As the menu with the mouse and the keyboard: hovering and tabbing to an item swap its picture and
fill the description box with the menu's lines, leaving empties it; Tab goes through the stops in
the menu's order with its outline; Enter on a page link goes there. Chromium's accessibility tree
(Accessibility.getFullAXTree through the WebDriver) of every page holds the names, descriptions
and order web_menu_names reads from the menu's own window for the same page and language; axe-core
(tests/web/node_modules, pinned by package-lock.json), injected with the page's policy in place,
finds no serious or critical violation. index.html sends a browser set to English or German to the
main page in that language and keeps one set to a language the disc lacks on the first. A careless
disc built here (a byte that is not UTF-8, a windows-1250 name, its own index.html and _site, the
site inside a folder it opens) gives a site that opens with its files linked under their new names.

    browser_test.py SOURCE_DIR BUILD_DIR [TEST ...]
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
from chromium import start_chromium
from selenium.common.exceptions import NoAlertPresentException
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import WebDriverWait

SOURCE, BUILD = sys.argv[1:3]
WORK = tempfile.mkdtemp(prefix="velmora-browser-")
DEMO = os.path.join(SOURCE, "examples", "demo-disc")
HOSTILE = os.path.join(SOURCE, "tests", "data", "web", "hostile-disc")
TWO_LANGUAGES = os.path.join(SOURCE, "tests", "data", "web", "two-languages-disc")
# The site's language tags and velmora-render's names for the same languages.
LANGUAGES = {"pl": ("pol", 1), "en": ("eng", 2), "de": ("dou", 3), "ru": ("rus", 4)}
TOLERANCE = 8
AXE = os.path.join(SOURCE, "tests", "web", "node_modules", "axe-core", "axe.min.js")
# The menu's stops the site leaves out, as its README says: Close means nothing on the web.
LEFT_OUT = {"CloseButton"}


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


def menu_arguments(page):
    """web_menu_names' language and page definition for a page of the site."""
    stem, tag = re.match(r"(.*)\.(pl|en|de|ru)\.html$", page).groups()
    return [str(LANGUAGES[tag][1])] + ([] if stem == "autorun" else [stem + ".ini"])


@functools.lru_cache(maxsize=None)
def menu_names(page):
    """What the menu's own window tells a screen reader of a page of the site, in its order."""
    out = subprocess.run(
        [os.path.join(BUILD, "tests", "web_menu_names"), DEMO, *menu_arguments(page)],
        check=True,
        capture_output=True,
        text=True,
        env=tool_environment(),
    ).stdout
    return [json.loads(line) for line in out.splitlines() if line.startswith("{")]


def menu_stops(page):
    """The menu's buttons and links of a page that the site has too."""
    return [c for c in menu_names(page) if c["role"] != "text" and c["control"] not in LEFT_OUT]


def menu_description(page, item):
    """The description the menu speaks, and shows in its box, for a page's picture item."""
    return next(c["description"] for c in menu_stops(page) if c["control"].startswith("Picture") and c["tag"] == item)


def box_lines(browser):
    """The lines the site's description box shows, one a line."""
    return browser.script(
        "return Array.from(document.getElementById('box').children).map(e => e.textContent).join('\\n')"
    )


def spaced(text):
    return " ".join(text.split())


def accessibility_tree(browser):
    """Chromium's accessibility tree of the page, through the WebDriver's goog/cdp/execute: its
    links and buttons in the tree's order ({role, name, description}), and the texts outside them."""
    nodes = browser.driver.execute_cdp_cmd("Accessibility.getFullAXTree", {})["nodes"]
    by_id = {n["nodeId"]: n for n in nodes}
    value = lambda node, key: str((node.get(key) or {}).get("value", ""))
    stops, texts = [], []

    def walk(node, inside):
        role = value(node, "role")
        if not node.get("ignored"):
            if role in ("link", "button"):
                stops.append({"role": role, "name": value(node, "name"), "description": value(node, "description")})
                inside = True
            elif role == "StaticText" and not inside:
                texts.append(value(node, "name"))
        for child in node.get("childIds", []):
            if child in by_id:
                walk(by_id[child], inside)

    walk(next(n for n in nodes if "parentId" not in n), False)
    return stops, texts


def setUpModule():
    global DEMO_SITE, HOSTILE_SITE, TWO_LANGUAGES_SITE
    DEMO_SITE = os.path.join(WORK, "demo-site")
    HOSTILE_SITE = os.path.join(WORK, "hostile-site")
    TWO_LANGUAGES_SITE = os.path.join(WORK, "two-languages-site")
    tool("velmora-web", "-q", DEMO, DEMO_SITE)
    tool("velmora-web", "-q", TWO_LANGUAGES, TWO_LANGUAGES_SITE)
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
    def __init__(self, language=None):
        arguments = ["--disable-quic", "--hide-scrollbars"]
        if language:
            arguments.append("--lang=" + language)
        self.driver = start_chromium(
            WORK,
            ("browser", "performance"),
            arguments,
            {"intl.accept_languages": language} if language else None,
        )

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
        # The hover pictures come after the load event: the page is settled once they are there.
        self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "(function wait() { Array.from(document.images).every(i => i.complete || i.loading === 'lazy') ? done() : setTimeout(wait, 20); })();"
        )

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
        # Set to the disc's first language, index.html stays the main page in it.
        cls.browser = Browser("pl")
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
        # Still the menu there: the pointer fills the box, the keyboard's stops are there, a tap goes.
        driver = self.browser.driver
        ActionChains(driver).move_to_element(driver.find_element(By.ID, "p5")).perform()
        self.assertEqual(box_lines(self.browser), menu_description("autorun.en.html", 5))
        self.assertTrue(driver.find_element(By.ID, "h5").is_displayed())
        driver.find_element(By.ID, "h5").click()
        self.assertTrue(urllib.parse.unquote(driver.current_url).endswith("/extras/extras.en.html"))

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
                self.assertEqual(box_lines(self.browser), menu_description(page, item))
                PageLook(self, self.browser, page, 1, hover=item).compare()

    def test_hovering_a_frame_button_shows_its_other_face(self):
        self.open(self.file_base(), "extras/extras.en.html")
        back = self.browser.driver.find_element(By.CSS_SELECTOR, "a.link[href$='autorun.en.html']")
        face = back.find_element(By.CSS_SELECTOR, "img.hover")
        self.assertFalse(face.is_displayed())
        ActionChains(self.browser.driver).move_to_element(back).perform()
        self.assertTrue(face.is_displayed())


class DemoSiteLikeTheMenu(unittest.TestCase):
    """The demo disc's site with the mouse, the keyboard and a screen reader, as the menu."""

    @classmethod
    def setUpClass(cls):
        cls.browser = Browser()
        cls.base = "file://" + urllib.parse.quote(DEMO_SITE) + "/"

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def active(self):
        return self.browser.script("return document.activeElement.id || document.activeElement.className")

    def tab(self):
        ActionChains(self.browser.driver).send_keys(Keys.TAB).perform()

    def test_hovering_fills_the_box_and_leaving_puts_the_page_at_rest(self):
        for page, item in (("autorun.en.html", 1), ("autorun.de.html", 4), ("extras/extras.pl.html", 3)):
            with self.subTest(page=page, item=item):
                self.browser.open(self.base + page)
                driver = self.browser.driver
                self.assertEqual(box_lines(self.browser), "")
                ActionChains(driver).move_to_element(driver.find_element(By.ID, f"p{item}")).perform()
                self.assertTrue(driver.find_element(By.ID, f"h{item}").is_displayed())
                self.assertEqual(box_lines(self.browser), menu_description(page, item))
                # The hint is the element's title.
                hint = next(
                    c["hint"] for c in menu_stops(page) if c["control"].startswith("Picture") and c["tag"] == item
                )
                self.assertTrue(hint)
                self.assertEqual(driver.find_element(By.ID, f"i{item}").get_attribute("title"), hint)
                # Onto the frame, where no item is: the page at rest.
                ActionChains(driver).move_to_element_with_offset(driver.find_element(By.ID, "w"), 310, 235).perform()
                self.assertFalse(driver.find_element(By.ID, f"h{item}").is_displayed())
                self.assertEqual(box_lines(self.browser), "")
                PageLook(self, self.browser, page, 1).compare()

    def test_tab_goes_through_the_stops_in_the_menus_order_with_its_outline(self):
        for page in ("autorun.en.html", "extras/extras.en.html", "help/help.ru.html"):
            with self.subTest(page=page):
                self.browser.open(self.base + page)
                at_rest = self.browser.shot()
                # A page with items opens with the way past its texts to them.
                if self.browser.script("return document.querySelector('a.item') !== null"):
                    self.tab()
                    self.assertEqual(self.active(), "skip")
                    self.assertTrue(self.browser.driver.find_element(By.CLASS_NAME, "skip").is_displayed())
                for stop in menu_stops(page):
                    self.tab()
                    element = self.browser.driver.switch_to.active_element
                    self.assertEqual(element.get_attribute("aria-label"), stop["name"], stop)
                    if "item" not in element.get_attribute("class"):
                        continue
                    item = stop["tag"]
                    # Under the keyboard's focus the item looks hovered and its description shows.
                    self.assertTrue(self.browser.driver.find_element(By.ID, f"h{item}").is_displayed())
                    self.assertEqual(box_lines(self.browser), stop["description"])
                    # The menu's outline: its focus colour just outside the box, the halo outside that.
                    box = self.browser.script(
                        f"return document.getElementById('p{item}').getBoundingClientRect().toJSON()"
                    )
                    shot = self.browser.shot()
                    x, y = round(box["left"]), round(box["top"] + box["height"] / 2)
                    self.assertLessEqual(max(abs(v - c) for v, c in zip(shot[y, x - 1], (0, 0, 60))), TOLERANCE, stop)
                    self.assertTrue((shot[y, x - 2] != at_rest[y, x - 2]).any(), f"no halo around {stop}")
                    self.assertTrue((shot[y, x - 3] == at_rest[y, x - 3]).all(), f"an outline too wide around {stop}")

    def test_enter_on_a_focused_page_link_goes_to_its_page(self):
        for page, item, reached in (
            ("autorun.en.html", "i5", "extras/extras.en.html"),
            ("autorun.pl.html", "i8", "help/help.pl.html"),
        ):
            with self.subTest(page=page, item=item):
                self.browser.open(self.base + page)
                for _ in range(12):
                    self.tab()
                    if self.active() == item:
                        break
                self.assertEqual(self.active(), item)
                ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
                WebDriverWait(self.browser.driver, 10).until(lambda d: d.current_url.endswith(reached))

    def test_the_skip_link_goes_to_the_first_item(self):
        self.browser.open(self.base + "autorun.en.html")
        self.tab()
        ActionChains(self.browser.driver).send_keys(Keys.ENTER).perform()
        self.assertEqual(self.active(), "i1")
        self.tab()
        self.assertEqual(self.active(), "i2")

    def test_the_accessibility_tree_holds_the_menus_names(self):
        for page in site_pages(DEMO_SITE):
            with self.subTest(page=page):
                self.browser.open(self.base + page)
                tag = re.search(r"\.(\w\w)\.html$", page).group(1)
                self.assertEqual(self.browser.script("return document.documentElement.lang"), tag)
                stops, texts = accessibility_tree(self.browser)
                skip = self.browser.script("return document.querySelector('.skip')?.textContent")
                if skip is not None:
                    self.assertEqual(stops.pop(0)["name"], skip)
                menu = menu_stops(page)
                self.assertEqual([s["name"] for s in stops], [m["name"] for m in menu])
                for site, ours in zip(stops, menu):
                    # Everything on the site that the menu does with a click is a link to go there.
                    self.assertIn(site["role"], ("link", "button"), site)
                    self.assertEqual(spaced(site["description"]), spaced(ours["description"]), site)
                # The texts a screen reader reads outside the stops: the menu's, in its order.
                menu_texts = [c["name"] for c in menu_names(page) if c["role"] == "text"]
                self.assertEqual(re.sub(r"\s", "", "".join(texts)), re.sub(r"\s", "", "".join(menu_texts)))
                box = self.browser.script("return document.getElementById('box').getAttribute('aria-live')")
                self.assertEqual(box, "polite")

    def axe(self):
        self.browser.script(open(AXE, encoding="utf-8").read())
        self.browser.driver.set_script_timeout(60)
        return self.browser.driver.execute_async_script(
            """
const done = arguments[arguments.length - 1];
axe.run(document, {resultTypes: ['violations']}).then(
  r => done({version: axe.version, passes: r.passes.length,
             violations: r.violations.map(v => ({id: v.id, impact: v.impact,
                                                 nodes: v.nodes.map(n => n.target.join(' '))}))}),
  e => done({error: String(e)}));
"""
        )

    def test_axe_finds_no_serious_or_critical_violation(self):
        folders = [
            os.path.relpath(os.path.join(d, f), DEMO_SITE)
            for d, _, files in os.walk(os.path.join(DEMO_SITE, "_site", "folders"))
            for f in files
        ]
        for page in site_pages(DEMO_SITE) + ["index.html"] + sorted(folders):
            with self.subTest(page=page):
                self.browser.open(self.base + urllib.parse.quote(page))
                result = self.axe()
                self.assertNotIn("error", result)
                self.assertGreater(result["passes"], 10, "axe ran no rule")
                bad = [v for v in result["violations"] if v["impact"] in ("serious", "critical")]
                self.assertEqual(bad, [], page)
        # The page's policy was in place while axe ran: a script the page adds does not run.
        self.browser.script(
            "const s = document.createElement('script'); s.text = 'window.ran = true'; document.head.appendChild(s);"
        )
        self.assertIsNone(self.browser.script("return window.ran"))
        # And the audit can fail: a picture with no words for a screen reader is found.
        self.browser.script(
            "const a = document.querySelector('a[href]'); a.removeAttribute('aria-label'); a.textContent = '';"
            "a.appendChild(document.createElement('img')).src = 'x.png';"
        )
        self.assertIn("critical", [v["impact"] for v in self.axe()["violations"]])


class LanguageChoice(unittest.TestCase):
    """index.html and the visitor's languages: (what the browser is set to, its language list,
    the page it ends on on the demo disc, and on a disc in Polish and English only)."""

    CASES = [
        ("English", "en-US,en", "autorun.en.html", "autorun.en.html"),
        ("German", "de-DE,de", "autorun.de.html", "index.html"),
        ("a language no disc has", "fr-FR,fr", "index.html", "index.html"),
        ("one the disc lacks, then one it has", "fr-FR,de,en", "autorun.de.html", "autorun.en.html"),
        ("Polish, index.html's own", "pl,en", "index.html", "index.html"),
    ]

    @classmethod
    def setUpClass(cls):
        cls.servers = {DEMO_SITE: Server(DEMO_SITE), TWO_LANGUAGES_SITE: Server(TWO_LANGUAGES_SITE)}

    @classmethod
    def tearDownClass(cls):
        for server in cls.servers.values():
            server.close()

    def test_index_sends_the_visitor_to_the_main_page_in_their_language(self):
        for what, languages, on_demo, on_two in self.CASES:
            browser = Browser(languages)
            try:
                for site, reached, base in (
                    (site, reached, base)
                    for site, reached in ((DEMO_SITE, on_demo), (TWO_LANGUAGES_SITE, on_two))
                    for base in ("file://" + urllib.parse.quote(site) + "/", self.servers[site].base)
                ):
                    with self.subTest(what=what, site=os.path.basename(site), base=base[:7]):
                        browser.open(base + "index.html")
                        self.assertEqual(
                            browser.script("return navigator.languages.join(',')"), languages, "not set in Chromium"
                        )
                        WebDriverWait(browser.driver, 10).until(
                            lambda d: d.execute_script("return document.readyState") == "complete"
                            and d.current_url.endswith("/" + reached)
                        )
                        tag = "pl" if reached == "index.html" else reached[-7:-5]
                        self.assertEqual(browser.script("return document.documentElement.lang"), tag)
            finally:
                browser.quit()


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
                    # The one script is the site's file: nothing of the page's runs.
                    self.assertEqual(
                        self.browser.script(
                            "return Array.from(document.scripts).map(s => [s.getAttribute('src'), s.text])"
                        ),
                        [[os.path.relpath("_site/site.js", os.path.dirname(page) or "."), ""]],
                    )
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


def careless_disc(disc):
    """A disc as careless authors make them: a UTF-8 page with a byte that is not, a windows-1250
    file name, its own index.html and _site linked, and the site's folder inside a folder it opens."""
    item = "Left={}\nTop=20\nWidth=40\nHeight=40\nBitmap=red.bmp\n"
    page = b"\xef\xbb\xbf[FORM]\npol=1\n"
    for number, (title, target) in enumerate(
        [(b"Z\xffz", b"index.html"), (b"Folder", b"Folder"), (b"Site", b"_site")], start=1
    ):
        page += b"[IMAGE%d]\n" % number + item.format(20 + 60 * number).encode() + b"Title=" + title
        page += b"\nShellFile=" + target + b"\n"
    files = {
        b"Contents/autorun.ini": page,
        b"Folder/z\xb3ota.txt": b"gold\n",
        b"index.html": b"<!DOCTYPE html><html><head><title>own</title></head><body><p id=own>the disc's own</p></body></html>\n",
        b"_site/readme.txt": b"the disc's own readme\n",
    }
    for name, data in files.items():
        path = os.path.join(os.fsencode(disc), name)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "wb") as f:
            f.write(data)
    shutil.copy(os.path.join(HOSTILE, "Contents", "red.bmp"), os.path.join(disc, "Contents", "red.bmp"))
    os.makedirs(os.path.join(disc, "Folder", "site"))


class CarelessSite(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.disc = os.path.join(WORK, "careless-disc")
        careless_disc(cls.disc)
        cls.site = os.path.join(cls.disc, "Folder", "site")
        tool("velmora-web", "-q", cls.disc, cls.site)
        cls.base = "file://" + urllib.parse.quote(cls.site) + "/"
        cls.browser = Browser()

    @classmethod
    def tearDownClass(cls):
        cls.browser.quit()

    def open(self, page):
        self.browser.open(self.base + page)
        for url in self.browser.requests():
            self.assertTrue(url.startswith(self.base) or url.startswith("data:"), url)
        for message in self.browser.console():
            self.assertNotIn("Content Security Policy", message)

    def test_the_page_shows_a_byte_that_is_not_utf8_as_a_replacement_character(self):
        self.open("index.html")
        self.assertEqual(self.browser.script("return document.getElementById('t1').textContent"), "Z\ufffdz")
        self.assertTrue(self.browser.script("return document.fonts.check('16px \"Velmora Sans\"', 'Z\ufffdz')"))

    def test_the_discs_own_index_is_linked_under_another_name(self):
        self.open("autorun.pl.html")
        href = self.browser.script("return document.getElementById('i1').getAttribute('href')")
        self.assertEqual(href, "index~1.html")
        self.open(href)
        self.assertEqual(self.browser.script("return document.getElementById('own').textContent"), "the disc's own")

    def test_the_folder_lists_the_name_as_the_menu_shows_it_and_not_the_site(self):
        self.open("_site/folders/Folder.html")
        links = self.browser.script(
            "return Array.from(document.querySelectorAll('main a')).map(a => [a.textContent, a.getAttribute('href')])"
        )
        self.assertEqual(links, [["z\u0142ota.txt", "../../Folder/z%C5%82ota.txt"]])
        self.browser.driver.get(self.base + "Folder/z%C5%82ota.txt")
        self.assertEqual(self.browser.script("return document.body.textContent"), "gold\n")

    def test_the_discs_own_site_folder_is_kept_and_linked(self):
        self.open("_site/folders/_site.html")
        href = self.browser.script("return document.querySelector('main a').getAttribute('href')")
        self.assertEqual(href, "../../_site~1/readme.txt")
        self.browser.driver.get(self.base + "_site~1/readme.txt")
        self.assertEqual(self.browser.script("return document.body.textContent"), "the disc's own readme\n")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1] + sys.argv[3:], verbosity=2)
