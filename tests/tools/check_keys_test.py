#!/usr/bin/env python3
"""velmora-check --keys as an author uses it: the list in text and as JSON, the same keys in both
and in velmora-pages(5), and the ways of asking for it wrongly.

    check_keys_test.py SOURCE_DIR BUILD_DIR
"""

import json
import os
import re
import subprocess
import sys
import unittest

SOURCE, BUILD = sys.argv[1:3]
CHECK = os.path.join(BUILD, "velmora-check")
DEMO = os.path.join(SOURCE, "examples", "demo-disc")


def run(*args):
    return subprocess.run([CHECK, *args], capture_output=True, text=True, timeout=20)


def text_keys(text):
    """The section headers of the text list, each with its keys' names, types and defaults."""
    sections = {}
    current = None
    for line in text.splitlines():
        if line and not line.startswith(" "):
            current = sections.setdefault(line.split(": ", 1)[0], [])
        elif line.startswith("  ") and not line.startswith("   "):
            name, kind, default, _meaning = re.split(r"  +", line.strip(), maxsplit=3)
            current.append((name, kind, default))
    return sections


def json_keys(data):
    sections = {}
    for section in data["sections"]:
        if section["last"]:
            title = f"[{section['name']}{section['first']}] to [{section['name']}{section['last']}]"
        else:
            title = f"[{section['name']}]"
        keys = []
        for key in section["keys"]:
            kind = key["type"]
            if kind == "integer" and (key["minimum"], key["maximum"]) != (-(2**31), 2**31 - 1):
                kind += f" {key['minimum']}..{key['maximum']}"
            keys.append((key["name"], kind, key["default"]))
        sections[title] = keys
    return sections


class Keys(unittest.TestCase):
    def test_text_and_json_list_the_same_keys(self):
        text = run("--keys")
        self.assertEqual((text.returncode, text.stderr), (0, ""))
        for args in (["--keys", "--format=json"], ["--format", "json", "--keys"]):
            with self.subTest(args=args):
                data = run(*args)
                self.assertEqual((data.returncode, data.stderr), (0, ""))
                self.assertEqual(json_keys(json.loads(data.stdout)), text_keys(text.stdout))
        self.assertEqual(run("--keys", "--format=text").stdout, text.stdout)

    def test_the_list_holds_what_authors_look_up(self):
        sections = text_keys(run("--keys").stdout)
        self.assertEqual(
            list(sections),
            ["[FORM]", "[TOOLBUTTON1] to [TOOLBUTTON8]", "[IMAGE1] to [IMAGE98]", "[TEXT1] to [TEXT98]", "[Publisher]"],
        )
        image = {name: (kind, default) for name, kind, default in sections["[IMAGE1] to [IMAGE98]"]}
        self.assertEqual(image["TitleLeft"], ("integer -32768..32767", "0"))
        self.assertEqual(image["TitleRus"], ("text", "value of Title"))
        self.assertEqual(image["BitmapPol1"], ("picture", "value of Bitmap1"))
        self.assertEqual(image["ShellParameters"], ("text", "empty"))
        self.assertIn(("bgBitmap", "bitmap", "none"), sections["[FORM]"])

    def test_json_gives_each_key_its_chain_and_code_page(self):
        data = json.loads(run("--keys", "--format=json").stdout)
        image = next(s for s in data["sections"] if s["name"] == "IMAGE")
        keys = {key["name"]: key for key in image["keys"]}
        self.assertEqual(keys["BitmapEng1"]["chain"], ["BitmapEng1", "Bitmap1", "Bitmap"])
        self.assertEqual(keys["TitleRus"]["codePage"], "windows-1251")
        self.assertEqual(keys["TitlePol"]["codePage"], "ANSI")
        self.assertEqual(keys["Width"]["defaultValue"], 50)

    def test_the_manual_page_names_every_key(self):
        with open(os.path.join(SOURCE, "docs", "man", "velmora-pages.5"), encoding="utf-8") as f:
            manual = set(re.findall(r"^\.B (\S+)$", f.read(), re.M))
        for title, keys in text_keys(run("--keys").stdout).items():
            for name, _kind, _default in keys:
                self.assertIn(name, manual, f"velmora-pages.5 lacks {name} of {title}")

    def test_bad_use(self):
        cases = {
            "WithADisc": (["--keys", DEMO], "velmora-check: --keys takes no disc folder\n"),
            "UnknownFormat": (["--keys", "--format=xml"], "velmora-check: --format takes text or json, not 'xml'\n"),
            "WithAValue": (["--keys=all"], "velmora-check: option '--keys' takes no value\n"),
        }
        for name, (args, first_line) in cases.items():
            with self.subTest(name):
                result = run(*args)
                self.assertEqual(result.returncode, 2)
                self.assertEqual(result.stdout, "")
                self.assertTrue(result.stderr.startswith(first_line), result.stderr)

    def test_help_names_it(self):
        self.assertIn("--keys", run("--help").stdout)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
