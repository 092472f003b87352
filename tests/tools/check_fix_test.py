#!/usr/bin/env python3
"""velmora-check --fix as an author uses it, on a copy of a broken disc: only the lines it fixed
differ (git diff --no-index), each page keeps its line ends and code page, a dry run writes
nothing and prints the diff that --fix makes, and what it cannot fix stays a finding.

    check_fix_test.py SOURCE_DIR BUILD_DIR
"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import unittest

SOURCE, BUILD = sys.argv[1:3]
CHECK = os.path.join(BUILD, "velmora-check")

# A small Windows bitmap: 1 x 1 pixel, 24 bits.
PIXEL = (
    b"BM"
    + (58).to_bytes(4, "little")
    + b"\0\0\0\0"
    + (54).to_bytes(4, "little")
    + (40).to_bytes(4, "little")
    + (1).to_bytes(4, "little")
    + (1).to_bytes(4, "little")
    + (1).to_bytes(2, "little")
    + (24).to_bytes(2, "little")
    + b"\0" * 24
    + b"\xff\0\0\0"
)

# Each page as bytes: its line ends and code page are its own.
PAGES = {
    # Windows line ends, Polish in windows-1250.
    "autorun.ini": b"; the main page\r\n"
    b"[FORM]\r\n"
    b"back=yes\r\n"
    b"pol=1\r\n"
    b"\r\n"
    b"[IMAGE1]\r\n"
    b"Bitmpa1=pic.bmp\r\n"
    b"Title=Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1\r\n"
    b"ShellFile=sub\\page.ini\r\n"
    b"[IMAGE2]\r\n"
    b"Bitmap1=gone.bmp\r\n"
    b"Titel=Dwa\r\n"
    b"Tilte=Dwa\r\n"
    b"ShellFile=lone.ini\r\n",
    # Unix line ends, UTF-8 without its mark, no line end at the end.
    "sub/page.ini": "[FORM]\nback=1\npol=1\n[TEXT1]\nText=Zażółć gęślą jaźń\nBold=True\nFarbe=1".encode(),
    # Old Macintosh line ends.
    "lone.ini": b"[FORM]\rbakc=1\rpol=off\r[TEXT1]\rText=tylko\r",
}

# What --fix prints for them, in order.
FIXED = [
    "Contents/autorun.ini:3: fixed: 'back' set to 1: the menu now reads it as true",
    "Contents/autorun.ini:7: fixed: 'Bitmpa1' renamed 'Bitmap1'",
    "Contents/lone.ini:2: fixed: 'bakc' renamed 'back'",
    "Contents/lone.ini:3: fixed: 'pol' set to 0: the menu now reads it as false",
    "Contents/sub/page.ini:5: fixed: byte order mark added: the menu now reads the page as UTF-8",
    "Contents/sub/page.ini:6: fixed: 'Bold' set to 1: the menu now reads it as true",
]

# The lines of each page that change, from 1, as the menu's reader ends lines, and as git does,
# which ends them at line feeds only: to it the old Macintosh page is one line.
CHANGED = {"autorun.ini": [3, 7], "lone.ini": [2, 3], "sub/page.ini": [1, 6]}
CHANGED_FOR_GIT = {"autorun.ini": [3, 7], "lone.ini": [1], "sub/page.ini": [1, 6]}


def run(*args):
    return subprocess.run([CHECK, *args], capture_output=True, timeout=60)


def lines(data):
    """The page's lines with their ends, as the menu's reader ends them."""
    return re.findall(rb"[^\r\n]*(?:\r\n|\r|\n)|[^\r\n]+$", data)


class Fix(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.mkdtemp(prefix="velmora-fix-")
        self.original = os.path.join(self.folder, "original")
        for name, data in PAGES.items():
            path = os.path.join(self.original, "Contents", name)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            with open(path, "wb") as f:
                f.write(data)
        with open(os.path.join(self.original, "Contents", "pic.bmp"), "wb") as f:
            f.write(PIXEL)

    def tearDown(self):
        shutil.rmtree(self.folder)

    def copy(self, name):
        disc = os.path.join(self.folder, name)
        shutil.copytree(self.original, disc, symlinks=True)
        return disc

    def page(self, disc, name):
        with open(os.path.join(disc, "Contents", name), "rb") as f:
            return f.read()

    def test_only_the_fixed_lines_differ(self):
        disc = self.copy("fixed")
        result = run("--fix", disc)
        printed = result.stdout.decode().splitlines()
        self.assertEqual([line for line in printed if ": fixed: " in line], FIXED)
        # What it cannot fix stays a finding; what it fixed is gone.
        left = [line for line in printed if ": fixed: " not in line]
        self.assertEqual(
            [re.sub(r": (error|warning|note): .*\[", " [", line) for line in left],
            [
                "Contents/autorun.ini:11 [missing-file]",
                "Contents/autorun.ini:12 [unknown-key]",
                "Contents/autorun.ini:13 [unknown-key]",
                "Contents/sub/page.ini:7 [unknown-key]",
            ],
        )
        self.assertEqual(result.returncode, 1, "a missing picture is an error")
        diff = subprocess.run(
            ["git", "diff", "--no-index", "--unified=0", "--", self.original, disc],
            capture_output=True,
        )
        self.assertEqual(diff.returncode, 1, diff.stderr)
        changed = {}
        file = None
        for line in diff.stdout.decode("latin-1").splitlines():
            if line.startswith("+++ "):
                file = line.split("/Contents/", 1)[1]
            hunk = re.match(r"@@ -(\d+)(?:,(\d+))? \+(\d+)(?:,(\d+))? @@", line)
            if hunk:
                start, count = int(hunk[1]), int(hunk[2] or 1)
                self.assertEqual((hunk[3], hunk[4]), (hunk[1], hunk[2]), "lines change in place")
                changed.setdefault(file, []).extend(range(start, start + count))
        self.assertEqual(changed, CHANGED_FOR_GIT)
        for name in PAGES:
            with self.subTest(name):
                before, after = lines(self.page(self.original, name)), lines(self.page(disc, name))
                self.assertEqual(len(before), len(after))
                for number, (old, new) in enumerate(zip(before, after), 1):
                    # Every line keeps its end; every line not fixed keeps every byte.
                    self.assertEqual(old[len(old.rstrip(b"\r\n")) :], new[len(new.rstrip(b"\r\n")) :])
                    if number not in CHANGED[name]:
                        self.assertEqual(old, new)
        # The Polish title stays in windows-1250, the UTF-8 page's text stays UTF-8 after its mark.
        self.assertIn(b"Title=Za\xbf\xf3\xb3\xe6 g\xea\xb6l\xb1 ja\xbc\xf1\r\n", self.page(disc, "autorun.ini"))
        self.assertEqual(
            self.page(disc, "sub/page.ini"), b"\xef\xbb\xbf" + PAGES["sub/page.ini"].replace(b"True", b"1")
        )

    def test_a_dry_run_writes_nothing_and_prints_what_fix_writes(self):
        dry = self.copy("dry")
        result = run("--fix", "--dry-run", dry)
        self.assertEqual(result.stderr, b"")
        for name, data in PAGES.items():
            self.assertEqual(self.page(dry, name), data, name)
        diff = result.stdout
        self.assertTrue(diff.startswith(b"--- a/Contents/autorun.ini\n+++ b/Contents/autorun.ini\n"), diff)
        self.assertIn(b"-back=yes\r\n+back=1\r\n", diff)
        self.assertIn(b"-Bitmpa1=pic.bmp\r\n+Bitmap1=pic.bmp\r\n", diff)
        self.assertNotIn(b": fixed: ", diff)
        # The diff, applied to another copy, gives the pages --fix writes, byte for byte.
        applied = self.copy("applied")
        patch = subprocess.run(
            ["git", "apply", "--whitespace=nowarn", "-"], input=diff, cwd=applied, capture_output=True
        )
        self.assertEqual(patch.returncode, 0, patch.stderr)
        fixed = self.copy("fixed")
        run("--fix", fixed)
        for name in PAGES:
            self.assertEqual(self.page(applied, name), self.page(fixed, name), name)

    def test_a_disc_fixed_has_nothing_more_to_fix(self):
        disc = self.copy("twice")
        run("--fix", disc)
        pages = {name: self.page(disc, name) for name in PAGES}
        again = run("--fix", disc)
        self.assertNotIn(b": fixed: ", again.stdout)
        self.assertEqual(run("--fix", "--dry-run", disc).stdout, b"")
        for name, data in pages.items():
            self.assertEqual(self.page(disc, name), data, name)

    def test_a_read_only_page_stays_a_finding(self):
        disc = self.copy("read-only")
        page = os.path.join(disc, "Contents", "lone.ini")
        os.chmod(page, 0o444)
        if os.access(page, os.W_OK):
            self.skipTest("the tests run with rights that write any file")
        result = run("--fix", disc)
        self.assertEqual(result.returncode, 1)
        self.assertIn(b"lone.ini", result.stderr)
        self.assertNotIn(b"lone.ini:2: fixed", result.stdout)
        self.assertIn(b"Contents/lone.ini:2: warning: key 'bakc'", result.stdout)
        self.assertEqual(self.page(disc, "lone.ini"), PAGES["lone.ini"])

    def test_bad_use(self):
        cases = {
            "DryRunAlone": (["--dry-run", self.original], "velmora-check: --dry-run goes with --fix\n"),
            "FixAsJson": (["--fix", "--format=json", self.original], "velmora-check: --fix prints text only\n"),
            "FixTheKeys": (["--fix", "--keys"], "velmora-check: --keys and --fix do not go together\n"),
        }
        for name, (args, first_line) in cases.items():
            with self.subTest(name):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, b"")
                self.assertTrue(result.stderr.decode().startswith(first_line), result.stderr)
        for name, data in PAGES.items():
            self.assertEqual(self.page(self.original, name), data, name)

    def test_help_names_it(self):
        text = run("--help").stdout.decode()
        self.assertIn("--fix", text)
        self.assertIn("--dry-run", text)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
