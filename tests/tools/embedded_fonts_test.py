#!/usr/bin/env python3
"""The menu's text is drawn in the fonts built into the programs: a page rendered on a machine
whose font configuration holds no font at all is the same picture, pixel for pixel, as on this
one. Each row: a page and language of the demo disc with Polish, German or Russian text.

    embedded_fonts_test.py SOURCE_DIR BUILD_DIR
"""

import os
import subprocess
import sys
import tempfile
import unittest

SOURCE, BUILD = sys.argv[1:3]
DEMO = os.path.join(SOURCE, "examples", "demo-disc")
WORK = tempfile.mkdtemp()
NO_FONTS = os.path.join(WORK, "fonts.conf")
with open(NO_FONTS, "w", encoding="utf-8") as conf:
    conf.write(
        '<?xml version="1.0"?>\n<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">\n'
        f"<fontconfig><cachedir>{os.path.join(WORK, 'cache')}</cachedir></fontconfig>\n"
    )

# name: (arguments of velmora-render besides the disc and the output)
ROWS = {
    "MainPagePolish": ["--language", "1"],
    "MainPageRussianHovered": ["--language", "4", "--hover", "1"],
    "SecondPageGermanAtOneAndAHalf": ["--language", "3", "--page", "extras/extras.ini", "--scale", "1.5"],
}


def render(name, args, font_config):
    out = os.path.join(WORK, f"{name}-{'none' if font_config else 'system'}.png")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    env.pop("FONTCONFIG_FILE", None)
    if font_config:
        env["FONTCONFIG_FILE"] = font_config
    subprocess.run([os.path.join(BUILD, "velmora-render"), DEMO, "-o", out] + args, env=env, check=True, timeout=60)
    with open(out, "rb") as picture:
        return picture.read()


class EmbeddedFonts(unittest.TestCase):
    def test_text_is_the_same_without_the_systems_fonts(self):
        for name, args in ROWS.items():
            with self.subTest(case=name):
                self.assertEqual(render(name, args, None), render(name, args, NO_FONTS), "the text changed")


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
