"""The shader programs kind: programs land in their folder under their own
names, and a file that is not a program stops the build with its line."""
import os
import unittest

from content.context import DescriptionError
from content.tests.test_build import Folder


class ShaderPrograms(Folder):
    def test_programs_are_installed_under_their_names(self):
        self.file("shaders/a.vsh", "; a comment first\nvs_1_1\nmov oPos, v0\n")
        self.file("shaders/b.psh", "ps_1_1\nmov r0, v0\n")
        area = self.file("areas/programs.toml", """\
            kind = "shader_programs"
            folder = "Shaders/Data/DX9"
            [[program]]
            source = "../shaders/a.vsh"
            [[program]]
            source = "../shaders/b.psh"
            """)
        self.build("out", [area])
        folder = os.path.join(self.root, "out", "Shaders", "Data", "DX9")
        self.assertEqual(sorted(os.listdir(folder)), ["a.vsh", "b.psh"])

    def test_faulty_programs_stop_the_build(self):
        cases = [
            ("c.vsh", "ps_1_1\nmov r0, v0\n", "does not start with a vs_ version"),
            ("c.txt", "vs_1_1\n", "neither a .vsh nor a .psh"),
        ]
        for name, text, reason in cases:
            with self.subTest(name=name, reason=reason):
                self.file(f"shaders/{name}", text)
                area = self.file("areas/bad.toml", f"""\
                    kind = "shader_programs"
                    folder = "Shaders/Data/DX9"
                    [[program]]
                    source = "../shaders/{name}"
                    """)
                with self.assertRaises(DescriptionError) as caught:
                    self.build("bad", [area])
                self.assertIn(reason, str(caught.exception))
                self.assertIn("bad.toml", str(caught.exception))


if __name__ == "__main__":
    unittest.main()
