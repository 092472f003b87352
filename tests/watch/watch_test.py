#!/usr/bin/env python3
"""Watch mode as an author meets it: the menu runs with --watch on a copy of the demo disc in a
real window on the virtual X server, and each way an editor saves ends with the page on screen as
velmora-render draws the disc's final state, the page and language kept, and exactly one rebuild
for each burst of changes. Nothing sleeps: every step waits for the menu's own trace lines.

    watch_test.py SOURCE_DIR BUILD_DIR
"""

import os
import queue
import re
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import unittest

SOURCE, BUILD = sys.argv[1:3]
DEMO = os.path.join(SOURCE, "examples", "demo-disc")
WORK = tempfile.mkdtemp()
# How long the menu may take to answer a step, however loaded the machine.
DEADLINE = 30

COMPLETE = re.compile(r"^velmora-trace .* page complete$")
BURST = re.compile(r"^velmora-trace .* files changed$")
NO_CONTENTS = "Contents: error: the disc has no folder Contents"


def environment():
    env = dict(os.environ, VELMORA_TRACE="1", QT_QPA_PLATFORM="xcb")
    runtime = os.path.join(WORK, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime
    return env


class Menu:
    """The menu in watch mode, its standard error read line by line as it comes."""

    def __init__(self, disc, *options):
        self.lines = []
        self._queue = queue.Queue()
        self.process = subprocess.Popen(
            [os.path.join(BUILD, "velmora"), "--watch", *options, disc],
            stderr=subprocess.PIPE,
            stdout=subprocess.DEVNULL,
            text=True,
            env=environment(),
        )
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.process.stderr:
            self._queue.put(line.rstrip("\n"))
        self._queue.put(None)

    def wait_for(self, pattern):
        """The next line that matches, the lines before it kept; fails at the deadline."""
        end = time.monotonic() + DEADLINE
        while True:
            try:
                line = self._queue.get(timeout=max(0.0, end - time.monotonic()))
            except queue.Empty:
                raise AssertionError(f"no line {pattern!r} within {DEADLINE} s; heard:\n" + "\n".join(self.lines))
            if line is None:
                raise AssertionError(f"the menu ended before {pattern!r}; heard:\n" + "\n".join(self.lines))
            self.lines.append(line)
            if pattern.search(line) if hasattr(pattern, "search") else pattern in line:
                return line

    def count(self, pattern):
        return sum(
            1 for line in self.lines if (pattern.search(line) if hasattr(pattern, "search") else pattern in line)
        )

    def window(self):
        """The window, which is on screen once a page is."""
        found = subprocess.run(["xdotool", "search", "--pid", str(self.process.pid)], capture_output=True, text=True)
        windows = found.stdout.split()
        if not windows:
            raise AssertionError("no window")
        return windows[-1]

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.process.stderr.close()


def write(path, text, encoding="cp1250"):
    with open(path, "w", encoding=encoding, newline="\r\n") as f:
        f.write(text)


def read(path, encoding="cp1250"):
    with open(path, encoding=encoding) as f:
        return f.read()


def differing_pixels(first, second):
    """Pixels that differ inside the window's region, as ImageMagick counts them."""
    crops = []
    for name in (first, second):
        cropped = name + ".inside.png"
        subprocess.run(["convert", name, "-alpha", "off", "-crop", "600x440+20+20", "+repage", cropped], check=True)
        crops.append(cropped)
    result = subprocess.run(["compare", "-metric", "AE", *crops, "null:"], capture_output=True, text=True)
    return int(float(result.stderr.split()[0]))


class WatchCase:
    """One way of saving: what it does to the disc, and the page and language the menu shows."""

    def __init__(self, name, save, page=None, language=1):
        self.name, self.save, self.page, self.language = name, save, page, language


def title_edit(text):
    """The demo disc's main page with its first picture's Polish title changed."""
    page = read(os.path.join(DEMO, "Contents", "autorun.ini"))
    edited = page.replace("TitlePol=Przewodnik", "TitlePol=" + text, 1)
    assert edited != page
    return edited


def main_page(disc):
    return os.path.join(disc, "Contents", "autorun.ini")


def rename_over(disc):
    write(main_page(disc) + ".swp", title_edit("Zmieniony"))
    os.replace(main_page(disc) + ".swp", main_page(disc))


def truncate_and_write(disc):
    write(main_page(disc), title_edit("Nadpisany"))


def delete_and_recreate(disc):
    os.remove(main_page(disc))
    write(main_page(disc), title_edit("Odtworzony"))


def half_written(disc):
    full = title_edit("Dopisany")
    write(main_page(disc), full[: len(full) // 2])


def completed(disc):
    write(main_page(disc), title_edit("Dopisany"))


def picture_replaced(disc):
    folder = os.path.join(disc, "Contents", "extras")
    shutil.copy(os.path.join(folder, "photo2.bmp"), os.path.join(folder, "photo1.bmp.new"))
    os.replace(os.path.join(folder, "photo1.bmp.new"), os.path.join(folder, "photo1.bmp"))


def english_title_edit(disc):
    target = os.path.join(disc, "Contents", "extras", "extras.ini")
    page = read(target)
    edited = re.sub(r"(?m)^(TitleEng=)(.*)$", r"\1Edited", page, count=1)
    assert edited != page
    write(target, edited)


CASES = [
    WatchCase("RenameOver", [rename_over]),
    WatchCase("TruncateAndWrite", [truncate_and_write]),
    WatchCase("DeleteAndRecreate", [delete_and_recreate]),
    # The menu reads the page while it is half written, then again once it is whole.
    WatchCase("HalfWrittenThenComplete", [half_written, completed]),
    WatchCase("PictureReplaced", [picture_replaced], page="Contents/extras/extras.ini", language=3),
    WatchCase(
        "SubFolderRenamedAwayAndBack",
        [
            lambda d: os.rename(os.path.join(d, "Contents", "img"), os.path.join(d, "Contents", "img.away")),
            lambda d: os.rename(os.path.join(d, "Contents", "img.away"), os.path.join(d, "Contents", "img")),
        ],
    ),
    WatchCase(
        "ContentsRenamedAwayAndBack",
        [
            lambda d: os.rename(os.path.join(d, "Contents"), os.path.join(d, "Contents.away")),
            lambda d: os.rename(os.path.join(d, "Contents.away"), os.path.join(d, "Contents")),
        ],
    ),
    WatchCase("PageAndLanguageKept", [english_title_edit], page="Contents/extras/extras.ini", language=2),
]


class Watch(unittest.TestCase):
    def start(self, name, page=None, language=1):
        disc = os.path.join(WORK, name)
        shutil.copytree(DEMO, disc)
        options = ["--language", str(language)] + (["--page", page] if page else [])
        menu = Menu(disc, *options)
        self.addCleanup(menu.close)
        menu.wait_for(COMPLETE)
        # The pointer away from the window, so that nothing is hovered.
        subprocess.run(["xdotool", "mousemove", "0", "0"], check=True)
        return disc, menu

    def burst(self, menu, change, disc):
        """Makes one change and waits for its burst to end and for what follows it."""
        before = menu.count(BURST)
        change(disc)
        menu.wait_for(BURST)
        self.assertEqual(menu.count(BURST), before + 1)
        if os.path.isdir(os.path.join(disc, "Contents")):
            menu.wait_for(COMPLETE)
        else:
            menu.wait_for(NO_CONTENTS)

    def assert_one_rebuild_a_burst(self, menu, disc):
        # A last burst that changes nothing seen closes the count: every burst before it has had
        # its rebuild, and none had two.
        self.burst(menu, lambda d: open(os.path.join(d, "Contents", "sentinel.txt"), "a").close(), disc)
        bursts, missing = menu.count(BURST), menu.count(NO_CONTENTS)
        self.assertEqual(menu.count(COMPLETE), 1 + bursts - missing, "\n".join(menu.lines))

    def assert_shows(self, menu, disc, page, language, name):
        shot = os.path.join(WORK, name + "-window.png")
        subprocess.run(["import", "-window", menu.window(), shot], check=True)
        render = os.path.join(WORK, name + "-render.png")
        args = [os.path.join(BUILD, "velmora-render"), disc, "-o", render, "--language", str(language)]
        subprocess.run(args + (["--page", page] if page else []), check=True, env=environment())
        self.assertEqual(differing_pixels(shot, render), 0, f"{shot} against {render}")

    def test_saves(self):
        for case in CASES:
            with self.subTest(case.name):
                disc, menu = self.start(case.name, case.page, case.language)
                for change in case.save:
                    self.burst(menu, change, disc)
                self.assert_one_rebuild_a_burst(menu, disc)
                self.assert_shows(menu, disc, case.page, case.language, case.name)
                menu.close()

    def test_findings_follow_each_save(self):
        disc, menu = self.start("Findings")
        self.assertIn("Contents/autorun.ini: no findings", menu.lines)
        target = os.path.join(disc, "Contents", "autorun.ini")
        good = read(target)
        self.burst(menu, lambda d: write(target, good.replace("Left=32", "Left=3x", 1)), disc)
        mistakes = [line for line in menu.lines if line.startswith("Contents/autorun.ini:") and "warning" in line]
        self.assertTrue(mistakes, "\n".join(menu.lines))
        self.assertRegex(mistakes[-1], r"^Contents/autorun\.ini:\d+: warning: .*\[[a-z-]+\]$")
        self.burst(menu, lambda d: write(target, good), disc)
        self.assertEqual(menu.lines.count("Contents/autorun.ini: no findings"), 2, "\n".join(menu.lines))


if __name__ == "__main__":
    try:
        unittest.main(argv=sys.argv[:1], verbosity=2)
    finally:
        shutil.rmtree(WORK, ignore_errors=True)
