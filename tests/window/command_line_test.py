#!/usr/bin/env python3
"""The five programs' command lines as a user meets them, run as processes: usage, version, bad
use, no display, a folder without pages. Each table row: the arguments, whether a display is
there, the exit status, and what standard output and standard error hold. The menu's rows that
need a display run on the virtual X server the test is started under.

    command_line_test.py SOURCE_DIR BUILD_DIR VERSION
"""

import os
import re
import subprocess
import sys
import tempfile
import time
import unittest

SOURCE, BUILD, VERSION = sys.argv[1:4]
DEMO = os.path.join(SOURCE, "examples", "demo-disc")
WORK = tempfile.mkdtemp()
TYPO = os.path.join(WORK, "typo")
A_FILE = os.path.join(WORK, "a-file")
NO_CONTENTS = os.path.join(WORK, "no-contents")
OUT = os.path.join(WORK, "out")
# A disc whose page names a publisher's logo that is not there.
MISSING_LOGO = os.path.join(WORK, "missing-logo")
open(A_FILE, "w").close()
os.mkdir(NO_CONTENTS)
os.mkdir(OUT)
NOT_EMPTY = os.path.join(WORK, "not-empty")
os.mkdir(NOT_EMPTY)
open(os.path.join(NOT_EMPTY, "index.html"), "w").close()
os.makedirs(os.path.join(MISSING_LOGO, "Contents"))
with open(os.path.join(MISSING_LOGO, "Contents", "autorun.ini"), "w") as page:
    page.write("[FORM]\n[Publisher]\nLogoBitmap=logo.bmp\n")

# --page as the shell gives it: the demo's second page from the disc, from Contents, from the
# current folder and from the root; a page definition outside the disc's Contents.
SECOND_PAGE = os.path.join(DEMO, "Contents", "extras", "extras.ini")
OUTSIDE_PAGE = os.path.join(WORK, "outside.ini")
with open(OUTSIDE_PAGE, "w") as page:
    page.write("[FORM]\n")

# A disc of one empty page, whose site is quick to make even in the sanitizer build.
TINY = os.path.join(WORK, "tiny")
os.makedirs(os.path.join(TINY, "Contents"))
with open(os.path.join(TINY, "Contents", "autorun.ini"), "w") as page:
    page.write("[FORM]\n")

DISPLAY, NONE = "display", "none"
# No display and no XDG_RUNTIME_DIR, as on a build server or in a container.
NO_RUNTIME = "none, no runtime folder"


def environment(display):
    env = dict(os.environ)
    runtime = os.path.join(WORK, "runtime")
    os.makedirs(runtime, mode=0o700, exist_ok=True)
    env["XDG_RUNTIME_DIR"] = runtime
    if display == NO_RUNTIME:
        env.pop("XDG_RUNTIME_DIR")
    if display in (NONE, NO_RUNTIME):
        for name in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
            env.pop(name, None)
    elif isinstance(display, str) and display.startswith(":"):
        env["DISPLAY"] = display
        env.pop("WAYLAND_DISPLAY", None)
        env.pop("QT_QPA_PLATFORM", None)
    return env


def run(program, args, display, timeout=20):
    return subprocess.run(
        [os.path.join(BUILD, program)] + args, env=environment(display), capture_output=True, text=True, timeout=timeout
    )


def bad_use(program, what):
    """Standard error of bad use: the line naming it, then the usage hint."""
    return re.compile(
        re.escape(f"{program}: {what}\n")
        + re.escape(f"usage: {program} ")
        + r"[^\n]+\n"
        + re.escape(f"Try '{program} --help' for more information.\n")
        + r"\Z"
    )


def usage(program, synopsis):
    return re.compile(re.escape(f"usage: {program} {synopsis}\n") + r".*Exit status: ", re.S)


VERSION_LINE = lambda program: re.compile(re.escape(f"{program} {VERSION}\n") + r"\Z")
EMPTY = re.compile(r"\Z")

# name: (arguments, display, status, standard output, standard error)
TABLES = {
    "velmora": {
        "Help": (["--help"], NONE, 0, usage("velmora", "[OPTIONS] [DISC]"), EMPTY),
        "ShortHelp": (["-h"], NONE, 0, usage("velmora", "[OPTIONS] [DISC]"), EMPTY),
        "HelpAfterTheFolder": ([DEMO, "--help"], NONE, 0, usage("velmora", "[OPTIONS] [DISC]"), EMPTY),
        "Version": (["--version"], NONE, 0, VERSION_LINE("velmora"), EMPTY),
        "UnknownOption": (["--bogus", DEMO], DISPLAY, 2, EMPTY, bad_use("velmora", "unknown option '--bogus'")),
        "QtOptionIsNotOurs": (
            ["-platform", "offscreen"],
            DISPLAY,
            2,
            EMPTY,
            bad_use("velmora", "unknown option '-platform'"),
        ),
        "ValueForAFlag": (["--version=2"], NONE, 2, EMPTY, bad_use("velmora", "option '--version' takes no value")),
        "NoSuchFolder": ([TYPO], DISPLAY, 2, EMPTY, bad_use("velmora", f"{TYPO}: no such folder")),
        "NotAFolder": ([A_FILE], DISPLAY, 2, EMPTY, bad_use("velmora", f"{A_FILE}: not a folder")),
        "TwoFolders": (
            [DEMO, NO_CONTENTS],
            DISPLAY,
            2,
            EMPTY,
            bad_use("velmora", f"one disc folder at most: '{NO_CONTENTS}' is one too many"),
        ),
        "NoDisplay": (
            [DEMO],
            NONE,
            1,
            EMPTY,
            re.compile(r"velmora: cannot open a window: no display \(is DISPLAY or WAYLAND_DISPLAY set\?\)\n\Z"),
        ),
        # A display that is named but not there: Qt's reason in one line of ours, not its plugin
        # text and not an abort.
        "DisplayNotThere": (
            [DEMO],
            ":987",
            1,
            EMPTY,
            re.compile(r"velmora: cannot open a window: [^\n]*:987[^\n]*\n\Z"),
        ),
        # A page that is not the disc's is bad use, with a display or without.
        "NoSuchPage": (
            ["--page", "nosuch.ini", DEMO],
            NONE,
            2,
            EMPTY,
            bad_use("velmora", f"no page definition nosuch.ini in {DEMO}/Contents"),
        ),
        "PageOutsideContents": (
            [DEMO, "--page", OUTSIDE_PAGE],
            NONE,
            2,
            EMPTY,
            bad_use(
                "velmora",
                f"{OUTSIDE_PAGE}: not a page definition of the disc (it lies outside {DEMO}/Contents)",
            ),
        ),
        "VersionThenABadOption": (
            ["--version", "--bogus"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora", "unknown option '--bogus'"),
        ),
    },
    "velmora-check": {
        "Help": (["--help"], NONE, 0, usage("velmora-check", "[--format=text|json] DISC"), EMPTY),
        "Version": (["--version"], NONE, 0, VERSION_LINE("velmora-check"), EMPTY),
        "Checks": ([DEMO], NONE, 0, EMPTY, EMPTY),
        "MissingLogo": ([MISSING_LOGO], NONE, 1, re.compile(r"LogoBitmap.*logo\.bmp"), EMPTY),
        "JsonAfterTheFolder": (
            [DEMO, "--format", "json"],
            NONE,
            0,
            re.compile(r'\A\{"findings": \[\], "errors": 0'),
            EMPTY,
        ),
        "NoFolder": ([], NONE, 2, EMPTY, bad_use("velmora-check", "no disc folder given")),
        "NoSuchFolder": ([TYPO], NONE, 2, EMPTY, bad_use("velmora-check", f"{TYPO}: no such folder")),
        "UnknownFormat": (
            ["--format=xml", DEMO],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-check", "--format takes text or json, not 'xml'"),
        ),
        "FormatWithoutValue": (
            [DEMO, "--format"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-check", "option '--format' needs a value"),
        ),
        "UnknownOption": (["-x", DEMO], NONE, 2, EMPTY, bad_use("velmora-check", "unknown option '-x'")),
        "VersionThenABadOption": (
            ["--version", "-x"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-check", "unknown option '-x'"),
        ),
    },
    "velmora-render": {
        "Help": (["-h"], NONE, 0, usage("velmora-render", "[OPTIONS] DISC (-o OUT.png | --all OUT_DIR)"), EMPTY),
        "Version": (["--version"], NONE, 0, VERSION_LINE("velmora-render"), EMPTY),
        "RendersWithoutADisplay": ([DEMO, "-o", os.path.join(OUT, "main.png"), "--language=2"], NONE, 0, EMPTY, EMPTY),
        # Nothing on success, where Qt has no runtime folder either.
        "QuietWithoutARuntimeFolder": ([DEMO, "-o", os.path.join(OUT, "quiet.png")], NO_RUNTIME, 0, EMPTY, EMPTY),
        "AllQuietly": (
            [DEMO, "--all", os.path.join(OUT, "all")],
            NO_RUNTIME,
            0,
            re.compile(re.escape(os.path.join(OUT, "all")) + r": \d+ pictures and index\.html\n\Z"),
            EMPTY,
        ),
        "PageBelowContents": (
            [DEMO, "-o", os.path.join(OUT, "p1.png"), "--page", "extras/extras.ini"],
            NONE,
            0,
            EMPTY,
            EMPTY,
        ),
        "PageBelowTheDisc": (
            [DEMO, "-o", os.path.join(OUT, "p2.png"), "--page", "Contents\\extras\\extras.ini"],
            NONE,
            0,
            EMPTY,
            EMPTY,
        ),
        "PageFromTheCurrentFolder": (
            [DEMO, "-o", os.path.join(OUT, "p3.png"), "--page", os.path.relpath(SECOND_PAGE)],
            NONE,
            0,
            EMPTY,
            EMPTY,
        ),
        "PageFromTheRoot": ([DEMO, "-o", os.path.join(OUT, "p4.png"), "--page", SECOND_PAGE], NONE, 0, EMPTY, EMPTY),
        "PageOutsideContents": (
            [DEMO, "-o", os.path.join(OUT, "p5.png"), "--page", OUTSIDE_PAGE],
            NONE,
            2,
            EMPTY,
            bad_use(
                "velmora-render",
                f"{OUTSIDE_PAGE}: not a page definition of the disc (it lies outside {DEMO}/Contents)",
            ),
        ),
        "NoSuchPage": (
            [DEMO, "-o", os.path.join(OUT, "p6.png"), "--page", "extras/nosuch.ini"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-render", f"no page definition extras/nosuch.ini in {DEMO}/Contents"),
        ),
        "VersionThenABadOption": (
            ["--version", "--hoover"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-render", "unknown option '--hoover'"),
        ),
        "OutputWithoutValue": ([DEMO, "-o"], NONE, 2, EMPTY, bad_use("velmora-render", "option '-o' needs a value")),
        "LanguageOutOfRange": (
            [DEMO, "-o", "x.png", "--language", "7"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-render", "--language takes 1 to 4, not '7'"),
        ),
        "NothingToWrite": ([DEMO], NONE, 2, EMPTY, bad_use("velmora-render", "nothing to write: give -o or --all")),
        "NoSuchFolder": ([TYPO, "-o", "x.png"], NONE, 2, EMPTY, bad_use("velmora-render", f"{TYPO}: no such folder")),
        "UnknownOption": (
            ["--hoover", "3", DEMO],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-render", "unknown option '--hoover'"),
        ),
    },
    "velmora-disc": {
        "Help": (["--help"], NONE, 0, usage("velmora-disc", "[OPTIONS] SOURCE OUTPUT"), EMPTY),
        "Version": (["--version"], NONE, 0, VERSION_LINE("velmora-disc"), EMPTY),
        "NoArguments": ([], NONE, 2, EMPTY, bad_use("velmora-disc", "no source folder given")),
        "NoOutput": ([DEMO], NONE, 2, EMPTY, bad_use("velmora-disc", "no output folder given")),
        "NoSuchSource": (
            [TYPO, os.path.join(WORK, "new")],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", f"{TYPO}: no such folder"),
        ),
        "IsoWithoutValue": (
            [DEMO, os.path.join(WORK, "new"), "--iso"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "option '--iso' needs a value"),
        ),
        "UnknownOption": (
            ["--label=x", "--isoo=y", DEMO, os.path.join(WORK, "new")],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "unknown option '--isoo'"),
        ),
        "VersionThenABadOption": (
            ["--version", "--bogus"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "unknown option '--bogus'"),
        ),
        # Signing: no velmora.exe lies beside the build's velmora-disc.
        "SignWithNothingToSign": (
            [DEMO, os.path.join(WORK, "new"), "--sign", A_FILE],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "--sign: no Windows menu to sign (give --windows FILE)"),
        ),
        "PasswordWithoutSign": (
            [DEMO, os.path.join(WORK, "new"), "--sign-password-file", A_FILE],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "option '--sign-password-file' is for --sign"),
        ),
        "TimestampWithoutSign": (
            [DEMO, os.path.join(WORK, "new"), "--timestamp=http://127.0.0.1:9/"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "option '--timestamp' is for --sign"),
        ),
        "TwoPasswordSources": (
            [
                DEMO,
                os.path.join(WORK, "new"),
                "--windows",
                A_FILE,
                "--sign",
                A_FILE,
                "--sign-password-file",
                A_FILE,
                "--sign-password-env",
                "PASSWORD",
            ],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "give the password one way: --sign-password-file or --sign-password-env"),
        ),
        # A password typed where the variable's name goes is not repeated in the message.
        "PasswordInsteadOfAName": (
            [
                DEMO,
                os.path.join(WORK, "new"),
                "--windows",
                A_FILE,
                "--sign",
                A_FILE,
                "--sign-password-env",
                "hunter2 !",
            ],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "--sign-password-env takes the name of an environment variable"),
        ),
        "PasswordOnTheCommandLine": (
            [DEMO, os.path.join(WORK, "new"), "--sign-password=hunter2"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-disc", "unknown option '--sign-password'"),
        ),
    },
    "velmora-web": {
        "Help": (["--help"], NONE, 0, usage("velmora-web", "[OPTIONS] DISC OUTPUT"), EMPTY),
        "Version": (["--version"], NONE, 0, VERSION_LINE("velmora-web"), EMPTY),
        "NoArguments": ([], NONE, 2, EMPTY, bad_use("velmora-web", "no disc folder given")),
        "NoOutput": ([DEMO], NONE, 2, EMPTY, bad_use("velmora-web", "no output folder given")),
        "NoSuchDisc": (
            [TYPO, os.path.join(WORK, "new")],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-web", f"{TYPO}: no such folder"),
        ),
        "UnknownOption": (
            ["--quite", DEMO, os.path.join(WORK, "new")],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-web", "unknown option '--quite'"),
        ),
        "VersionThenABadOption": (
            ["--version", "--quite"],
            NONE,
            2,
            EMPTY,
            bad_use("velmora-web", "unknown option '--quite'"),
        ),
        # The site says what it wrote and nothing else, where Qt has no runtime folder either.
        "QuietWithoutARuntimeFolder": (
            [TINY, os.path.join(WORK, "site")],
            NO_RUNTIME,
            0,
            re.compile(re.escape(os.path.join(WORK, "site")) + r": \d+ pages, \d+ files of the disc\n\Z"),
            EMPTY,
        ),
        "OutputNotEmpty": (
            [DEMO, NOT_EMPTY],
            NONE,
            1,
            EMPTY,
            re.compile(re.escape(f"velmora-web: {NOT_EMPTY} exists and is not an empty folder\n") + r"\Z"),
        ),
    },
}


class CommandLine(unittest.TestCase):
    def test_tables(self):
        for program, rows in TABLES.items():
            for name, (args, display, status, out, err) in rows.items():
                with self.subTest(program=program, case=name):
                    result = run(program, args, display)
                    self.assertEqual(result.returncode, status, result.stderr)
                    self.assertRegex(result.stdout, out)
                    self.assertRegex(result.stderr, err)
        self.assertFalse(os.path.exists(os.path.join(WORK, "new")), "a program wrote on bad use")
        self.assertEqual(os.listdir(NOT_EMPTY), ["index.html"], "velmora-web wrote into a folder that was not empty")

    def test_folder_without_contents_opens_the_empty_window_and_says_why(self):
        menu = subprocess.Popen(
            [os.path.join(BUILD, "velmora"), NO_CONTENTS],
            env=environment(DISPLAY),
            stdout=subprocess.PIPE,
            stderr=subprocess.PIPE,
            text=True,
        )
        try:
            window = ""
            for _ in range(100):
                found = subprocess.run(
                    ["xdotool", "search", "--onlyvisible", "--pid", str(menu.pid)], capture_output=True, text=True
                )
                window = found.stdout.strip()
                if window or menu.poll() is not None:
                    break
                time.sleep(0.1)
            self.assertIsNone(menu.poll(), "the menu ended instead of showing its window")
            self.assertTrue(window, "no window came")
        finally:
            menu.terminate()
            _, err = menu.communicate(timeout=10)
        self.assertEqual(err, f"velmora: no Contents folder in {NO_CONTENTS}\n")

    def test_help_agrees_with_the_manual_and_the_readme(self):
        with open(os.path.join(SOURCE, "README.md"), encoding="utf-8") as f:
            readme = f.read()
        for program in TABLES:
            with self.subTest(program=program):
                help_text = run(program, ["--help"], NONE).stdout
                with open(os.path.join(SOURCE, "docs", "man", program + ".1"), encoding="utf-8") as f:
                    manual = f.read().replace("\\-", "-")
                options = set(re.findall(r"(?<![\w-])--?[a-z][a-z-]*", help_text))
                self.assertIn("--help", options)
                for option in options:
                    self.assertIn(option, manual, f"{program}.1 does not describe {option}")
                synopsis = help_text.splitlines()[0].removeprefix("usage: ")
                self.assertIn(synopsis, readme, f"the README does not give '{synopsis}'")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
