#!/usr/bin/env python3
"""scripts/check-layers on small trees: clean ones pass, each include that points up is named."""

import os
import subprocess
import sys
import tempfile
import unittest

CHECK = os.path.join(sys.argv[1], "scripts", "check-layers")


def run(files):
    with tempfile.TemporaryDirectory() as root:
        for path, text in files.items():
            os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
            with open(os.path.join(root, path), "w") as f:
                f.write(text)
        result = subprocess.run([sys.executable, CHECK, root], capture_output=True, text=True)
        return result.returncode, result.stderr


CASES = {
    # name: (files, status, lines the check must print)
    "DownwardIncludesPass": (
        {
            "src/vcl/controls/Form.cpp": '#include "vcl/controls/Form.h"\n#include "vcl/core/Types.h"\n'
            '#include "platform/Paths.h"\n#include <vector>\n',
            "src/window/MenuWindow.cpp": '#include "vcl/controls/Form.h"\n#include "pages/PageModel.h"\n',
            "tests/vcl/core/TimerTest.cpp": '#include "../../support/AppFixture.h"\n#include "vcl/controls/Application.h"\n',
            "tests/window/StartTest.cpp": '#include "../support/MenuFixture.h"\n',
        },
        0,
        [],
    ),
    "CoreIncludingControls": (
        {
            "src/vcl/core/Timer.cpp": '#include "vcl/core/Timer.h"\n\n#include "vcl/controls/Application.h"\n',
        },
        1,
        ['src/vcl/core/Timer.cpp:3: the core layer includes "vcl/controls/Application.h"'],
    ),
    "GraphicsIncludingABackend": (
        {
            "src/vcl/graphics/Canvas.cpp": '#include "vcl/qt/QtPainter.h"\n',
        },
        1,
        ['src/vcl/graphics/Canvas.cpp:1: the graphics layer includes "vcl/qt/QtPainter.h"'],
    ),
    "RulesIncludingTheFramework": (
        {
            "src/platform/Paths.cpp": '#include "vcl/core/Types.h"\n',
        },
        1,
        ['src/platform/Paths.cpp:1: the rules layer includes "vcl/core/Types.h"'],
    ),
    "FrameworkIncludingTheMenu": (
        {
            "src/vcl/controls/Form.cpp": '// a comment\n#include "window/MenuWindow.h"\n',
        },
        1,
        ['src/vcl/controls/Form.cpp:2: the controls layer includes "window/MenuWindow.h"'],
    ),
    "FrameworkTestReachingTheMenu": (
        {
            "tests/vcl/controls/FormTest.cpp": '#include "../../support/MenuFixture.h"\n',
            "tests/platform/PathsTest.cpp": '#include "pages/PageReader.h"\n',
        },
        1,
        [
            'tests/vcl/controls/FormTest.cpp:1: a framework test includes "../../support/MenuFixture.h"',
            'tests/platform/PathsTest.cpp:1: a framework test includes "pages/PageReader.h"',
        ],
    ),
    "FrameworkSupportReachingTheMenu": (
        {
            "tests/support/AppFixture.cpp": '#include "window/MenuWindow.h"\n',
        },
        1,
        ['tests/support/AppFixture.cpp:1: a framework test includes "window/MenuWindow.h"'],
    ),
    "MenuIncludingATool": (
        {
            "src/pages/PageReader.cpp": '#include "authoring/PageCheck.h"\n',
        },
        1,
        ['src/pages/PageReader.cpp:1: the menu layer includes "authoring/PageCheck.h"'],
    ),
}


class CheckLayers(unittest.TestCase):
    def test_cases(self):
        for name, (files, status, lines) in CASES.items():
            with self.subTest(name):
                code, err = run(files)
                self.assertEqual(code, status, err)
                for line in lines:
                    self.assertIn(line, err)
                self.assertEqual(len(err.splitlines()), len(lines), err)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
