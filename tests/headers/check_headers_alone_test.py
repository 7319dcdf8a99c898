#!/usr/bin/env python3
"""The lone-header check on a small planted tree: a header that leans on its
includer fails, one that includes what it uses passes, build folders are not
read, the flags come from the compile commands given, and precompiled standard
headers do not hide a missing include of the tree's own."""

import json
import os
import subprocess
import sys
import tempfile
import unittest

HERE = os.path.dirname(os.path.abspath(__file__))
CHECK = os.path.join(HERE, "check_headers_alone.py")
COMPILER = os.environ.get("CXX", "c++")

TREE = {
    "engine/core/size.h": "#pragma once\n#include <cstddef>\nstd::size_t Count();\n",
    "engine/core/leans.h": "#pragma once\nstd::string Name();\n",
    "engine/core/leans_on_size.h": "#pragma once\n#include <string>\ninline std::string Thrice() { return std::string(3 * Count(), 'x'); }\n",
    "engine/core/defined.h": "#pragma once\n#ifndef PACKAGE_FLAG\n#error needs the package's define\n#endif\n",
    "ui/uses_size.h": "#pragma once\n#include \"engine/core/size.h\"\ninline std::size_t Twice() { return 2 * Count(); }\n",
    "build-check/generated.h": "this is not C++\n",
}


class CheckHeadersAloneTest(unittest.TestCase):
    def run_check(self, tree, command, *options):
        with tempfile.TemporaryDirectory() as root:
            for path, text in tree.items():
                os.makedirs(os.path.join(root, os.path.dirname(path)), exist_ok=True)
                with open(os.path.join(root, path), "w") as f:
                    f.write(text)
            commands = os.path.join(root, "compile_commands.json")
            with open(commands, "w") as f:
                json.dump([{"directory": root, "file": "a.txt", "command": "ignored"},
                           {"directory": root, "file": os.path.join(root, "a.cpp"), "command": command}], f)
            return subprocess.run([sys.executable, CHECK, root, commands, *options], capture_output=True, text=True)

    def failing(self, result):
        self.assertEqual(result.returncode, 1, result.stdout + result.stderr)
        return sorted(line.split()[0] for line in result.stdout.splitlines() if "does not compile alone" in line)

    def test_names_each_header_that_does_not_compile_alone(self):
        result = self.run_check(TREE, f"{COMPILER} -std=c++20 -c a.cpp", "--jobs", "2")
        self.assertEqual(self.failing(result),
                         ["engine/core/defined.h", "engine/core/leans.h", "engine/core/leans_on_size.h"])
        self.assertIn("2 of 5 headers compile alone", result.stdout)

    def test_precompiled_standard_headers_still_show_a_missing_include_of_the_tree(self):
        result = self.run_check(TREE, f"{COMPILER} -std=c++20 -c a.cpp", "--precompiled", "cstddef", "string")
        self.assertIn("engine/core/leans_on_size.h", self.failing(result))
        self.assertIn("engine/core/defined.h", self.failing(result))
        self.assertNotIn("ui/uses_size.h", self.failing(result))

    def test_takes_the_defines_and_folders_of_the_units(self):
        tree = dict(TREE)
        del tree["engine/core/leans.h"], tree["engine/core/leans_on_size.h"]
        tree["third/pkg.h"] = "#pragma once\n#define PACKAGE_HEADER 1\n"
        tree["engine/core/defined.h"] = "#pragma once\n#include <pkg.h>\n#ifndef PACKAGE_HEADER\n#error\n#endif\n"
        result = self.run_check(tree, f"{COMPILER} -std=c++20 -D_REENTRANT -isystem third -c a.cpp")
        self.assertEqual(result.returncode, 0, result.stdout + result.stderr)
        self.assertIn("4 of 4 headers compile alone", result.stdout)

    def test_refuses_commands_without_a_unit(self):
        with tempfile.TemporaryDirectory() as root:
            commands = os.path.join(root, "compile_commands.json")
            with open(commands, "w") as f:
                json.dump([], f)
            result = subprocess.run([sys.executable, CHECK, root, commands], capture_output=True, text=True)
        self.assertEqual(result.returncode, 2)


if __name__ == "__main__":
    unittest.main()
