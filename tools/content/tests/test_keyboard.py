"""keyboard.dat from key layouts in words: every action of every layout is
written, read back with an INI reader, and faulty layouts stop the build with
the line of the faulty key."""
import configparser
import os
import textwrap

from content import build
from content.context import DescriptionError

from .test_build import Folder, quiet

LAYOUTS = """\
    kind = "keyboard"
    [layouts.mmodefault]
    forward = "Up"
    walk = "Ctrl+Shift+Z"
    mouse_look = "Right Mouse"
    [layouts.keyboard]
    forward = "W"
    [layouts.rpgdefault]
    [layouts.fpsdefault]
    jump = "Space"
"""


class KeyboardLayouts(Folder):
    def make(self, text):
        description = self.file("keys.toml", text)
        return build.build(os.path.join(self.root, "out"), [description], 1, None, report=quiet)

    def test_every_action_of_every_layout_is_written(self):
        self.make(LAYOUTS)
        parser = configparser.ConfigParser()
        parser.read(os.path.join(self.root, "out", "keyboard.dat"))
        self.assertEqual(parser.sections(), ["keyboard", "mmodefault", "rpgdefault", "fpsdefault"])
        for section in parser.sections():
            self.assertEqual(len(parser[section]), 180)
        self.assertEqual((parser["mmodefault"]["key00"], parser["mmodefault"]["shift00"]), ("72", "0"))
        self.assertEqual((parser["mmodefault"]["key07"], parser["mmodefault"]["shift07"]), ("44", "5"))
        self.assertEqual(parser["mmodefault"]["key18"], "101")
        self.assertEqual(parser["keyboard"]["key00"], "17")
        self.assertEqual(parser["fpsdefault"]["key04"], "57")
        self.assertEqual(parser["rpgdefault"]["key89"], "0")

    def test_faulty_layouts_name_the_line(self):
        # (line replaced, its replacement, the reason, the line named when
        # it is not the replacement).
        cases = [
            ('forward = "Up"', 'forward = "Hyper+Up"', "unknown key", None),
            ('forward = "Up"', 'forward = "Enter"', "unknown key", None),
            ('forward = "Up"', 'forward = "Shift+Up"', "may not be bound", None),
            ('walk = "Ctrl+Shift+Z"', 'walk = "Up"', "bound twice", None),
            ('forward = "Up"', 'sideways = "Up"', "unknown key 'sideways'", None),
            # The strafe toggle and mouse pan are read whatever modifiers are
            # held, so they would take another action's key from it, bound
            # before them or after them.
            ('mouse_look = "Right Mouse"', 'mouse_pan = "Z"', "whatever modifiers", None),
            ('forward = "Up"', 'strafe_toggle = "Shift+Z"', "whatever modifiers", 'walk = "Ctrl+Shift+Z"'),
        ]
        for old, new, reason, named in cases:
            with self.subTest(new=new):
                with self.assertRaises(DescriptionError) as caught:
                    self.make(LAYOUTS.replace(old, new))
                self.assertIn(reason, str(caught.exception))
                lines = textwrap.dedent(LAYOUTS.replace(old, new)).splitlines()
                line = lines.index(named or textwrap.dedent(new).strip()) + 1
                self.assertIn(f":{line}:", str(caught.exception))
