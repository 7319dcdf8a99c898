#!/usr/bin/env python3
"""The fuzz corpus archive: merging keeps every input once under the SHA-1 of
its content, the archive's bytes depend only on its inputs, and an archive
holding anything but plain files is refused."""
import hashlib
import io
import os
import subprocess
import sys
import tarfile
import tempfile
import unittest

TOOL = os.path.join(os.path.dirname(__file__), "..", "..", "tools", "fuzz_corpus.py")


def run(*args):
    return subprocess.run([sys.executable, TOOL, *args], capture_output=True, text=True)


def write_inputs(folder, inputs):
    os.makedirs(folder, exist_ok=True)
    for name, data in inputs.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)


class FuzzCorpusTest(unittest.TestCase):
    def setUp(self):
        self.scratch = tempfile.TemporaryDirectory()
        self.root = self.scratch.name
        self.archive = os.path.join(self.root, "target.corpus.tar.xz")

    def tearDown(self):
        self.scratch.cleanup()

    def listed(self):
        result = run("list", self.archive)
        self.assertEqual(result.returncode, 0, result.stderr)
        return result.stdout.split()

    def test_merge_keeps_each_input_once_by_content(self):
        write_inputs(os.path.join(self.root, "a"), {"crash-1": b"one", "x": b"two"})
        write_inputs(os.path.join(self.root, "b"), {"same-as-one": b"one", "empty": b""})
        self.assertEqual(run("merge", self.archive, os.path.join(self.root, "a")).returncode, 0)
        self.assertEqual(run("merge", self.archive, os.path.join(self.root, "b")).returncode, 0)
        expected = sorted(hashlib.sha1(d).hexdigest() for d in (b"one", b"two", b""))
        self.assertEqual(self.listed(), expected)
        with tarfile.open(self.archive) as archive:
            for member in archive.getmembers():
                data = archive.extractfile(member).read()
                self.assertEqual(hashlib.sha1(data).hexdigest(), member.name)

    def test_the_same_inputs_give_the_same_bytes(self):
        folder = os.path.join(self.root, "a")
        write_inputs(folder, {"p": b"\x00\x01", "q": b"text"})
        run("merge", self.archive, folder)
        with open(self.archive, "rb") as f:
            first = f.read()
        os.utime(os.path.join(folder, "p"), (1, 1))
        run("merge", self.archive, folder)
        with open(self.archive, "rb") as f:
            self.assertEqual(f.read(), first)

    def test_an_archive_with_a_path_or_a_link_is_refused(self):
        for member_name, kind in (("../escape", tarfile.REGTYPE), ("sub/inner", tarfile.REGTYPE),
                                  ("link", tarfile.SYMTYPE)):
            with self.subTest(member=member_name):
                buffer = io.BytesIO()
                with tarfile.open(fileobj=buffer, mode="w:xz") as archive:
                    info = tarfile.TarInfo(member_name)
                    info.type = kind
                    info.linkname = "/etc/passwd" if kind == tarfile.SYMTYPE else ""
                    archive.addfile(info, io.BytesIO(b""))
                with open(self.archive, "wb") as f:
                    f.write(buffer.getvalue())
                result = run("list", self.archive)
                self.assertNotEqual(result.returncode, 0)
                self.assertIn("unexpected member", result.stderr)


if __name__ == "__main__":
    unittest.main()
