#!/usr/bin/env python3
"""The one-definition check on small planted trees: each case adds files to a
tree that has none of the faults, and names the faults the check must print."""

import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import check_one_definition  # noqa: E402

GOOD_TREE = {
    "platform/font/face_glyph_cache.h": "#pragma once\nclass FaceGlyphCache {\npublic:\n    struct Key { int a; };\n};\n",
    "ui/framework/text/gdi_font.h": "#pragma once\nclass GdiFont;\nclass GlyphCache {\n    friend class GdiFont;\n};\n",
    "engine/core/a.cpp": "namespace {\nstruct Helper { int a; };\n}\nint f() {\n    struct Local { int b; };\n    return 0;\n}\n",
    "engine/core/b.cpp": "namespace {\nstruct Helper { double d; };\n}\nint g() {\n    struct Local { char c; };\n    return 1;\n}\n",
    "game/world/zone.h": "namespace world {\nenum class Kind : int { A, B };\n}\n// struct Kind { int x; };\nconst char* t = \"struct Kind {\";\n",
    "sound/kind.h": "namespace sound {\nenum class Kind { C };\n}\n",
    "client/config.h": "#if defined(WIDE)\nstruct Setting { wchar_t c; };\n#else\nstruct Setting { char c; };\n#endif\n",
    "updater/core/setting.h": "struct Setting { int value; };\n",
    "tests/support/fixture.h": "struct ScratchFolder { int a; };\n",
    "tests/game/world/zone_test.cpp": "namespace {\nstruct Fixture {};\n}\n",
}

CASES = [
    ("a tree without a clash", {}, []),
    ("two global classes of one name",
     {"platform/font/glyph_cache.h": "class GlyphCache {\n    int limit;\n};\n"},
     ["GlyphCache is defined twice in game: platform/font/glyph_cache.h:1, ui/framework/text/gdi_font.h:3"]),
    ("one enum name in one namespace",
     {"game/figures/kind.h": "namespace world {\nenum class Kind { A };\n}\n"},
     ["world::Kind is defined twice in game: game/figures/kind.h:2, game/world/zone.h:2"]),
    ("a nested class defined out of its class",
     {"ui/windows/cache.cpp": "struct FaceGlyphCache::Key {\n    char c;\n};\n"},
     ["FaceGlyphCache::Key is defined twice in game: platform/font/face_glyph_cache.h:4, ui/windows/cache.cpp:1"]),
    ("a namespace written in one line",
     {"sound/other.h": "namespace sound::inner {\nunion Value { int i; float f; };\n}\n",
      "sound/third.h": "namespace sound {\nnamespace inner {\nunion Value { int i; };\n}\n}\n"},
     ["sound::inner::Value is defined twice in game: sound/other.h:2, sound/third.h:3"]),
    ("a test program's type under a client's name",
     {"tests/game/world/extra_test.cpp": "struct Setting final : ::testing::Test {};\n"},
     ["Setting is defined twice in tests/game/world: client/config.h:2, tests/game/world/extra_test.cpp:1"]),
    ("a type of the updater under a client's name is another program's",
     {"updater/core/cache.h": "class GlyphCache { int other; };\n"}, []),
    ("declarations, variables and templates' specialisations are no definitions",
     {"util/decl.h": "class GlyphCache;\nstruct GlyphCache* Make();\ntemplate <> struct Hash<GlyphCache> { int h; };\n"
                     "enum class world::Kind : int;\nstruct Setting setting{};\n"},
     []),
]


def write_tree(root, files):
    for path, text in files.items():
        os.makedirs(os.path.dirname(os.path.join(root, path)), exist_ok=True)
        with open(os.path.join(root, path), "w") as f:
            f.write(text)


class OneDefinitionTest(unittest.TestCase):
    def test_planted_trees(self):
        for title, extra, faults in CASES:
            with self.subTest(title), tempfile.TemporaryDirectory() as root:
                write_tree(root, {**GOOD_TREE, **extra})
                self.assertEqual(check_one_definition.clashes(root), faults)

    def test_the_command_fails_on_a_clash_and_names_it(self):
        with tempfile.TemporaryDirectory() as root:
            write_tree(root, {**GOOD_TREE, **CASES[1][1]})
            run = subprocess.run([sys.executable, os.path.join(HERE, "check_one_definition.py"), root],
                                 capture_output=True, text=True)
            self.assertEqual(run.returncode, 1)
            self.assertIn(CASES[1][2][0], run.stdout)


if __name__ == "__main__":
    unittest.main()
