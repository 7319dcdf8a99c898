"""The build's one running nif_text: answers a line per request, keeps
serving after a faulty scene or a request it cannot read, and is started
again when it ends under a request. CONTENT_TOOLS names the folder of the
built nif_text; without it the tests of the real tool are skipped."""
import os
import stat
import subprocess
import textwrap
import unittest

from content.scene_writer import SceneWriter
from content.tests.test_build import NEEDS_TOOLS, TOOLS, Folder

GOOD_SCENE = 'node "a" {\n  translate 1 2 3\n}\n'
BROKEN_SCENE = 'node "a" {\n  translate 1 2\n}\n'


@NEEDS_TOOLS
class Serve(Folder):
    def test_each_request_gets_its_answer_and_faults_do_not_stop_the_tool(self):
        good, broken = self.file("good.scene", GOOD_SCENE), self.file("broken.scene", BROKEN_SCENE)
        out = os.path.join(self.root, "out.nif")
        requests = [
            f"write\t{broken}\t{out}",
            "",
            "write",
            f"write\t{good}",
            f"read\t{good}\t{out}",
            f"write\t{good}\t{out}\textra",
            f"write\t{os.path.join(self.root, 'missing.scene')}\t{out}",
            f"write\t{good}\t{out}",
        ]
        done = subprocess.run([os.path.join(TOOLS, "nif_text"), "serve"], input="\n".join(requests) + "\n",
                              capture_output=True, text=True, encoding="latin-1", check=False)
        self.assertEqual(done.returncode, 0, done.stderr)
        answers = done.stdout.splitlines()
        self.assertEqual(len(answers), len(requests))
        self.assertTrue(answers[0].startswith(f"fault\t{broken}:3: expected a number"), answers[0])
        for answer in answers[1:6]:
            self.assertTrue(answer.startswith("fault\tnot a request"), answer)
        self.assertTrue(answers[6].endswith("missing.scene: cannot read the file"), answers[6])
        self.assertEqual(answers[7], "ok")
        # The one written scene is what a run of its own writes.
        alone = os.path.join(self.root, "alone.nif")
        subprocess.run([os.path.join(TOOLS, "nif_text"), "write", good, alone], check=True)
        with open(out, "rb") as served, open(alone, "rb") as written:
            self.assertEqual(served.read(), written.read())

    def test_the_writer_reports_a_fault_as_the_tool_run_alone_does(self):
        broken = self.file("broken.scene", BROKEN_SCENE)
        writer = SceneWriter(TOOLS)
        try:
            status, fault = writer.write(broken, os.path.join(self.root, "out.nif"))
            self.assertEqual(status, 1)
            self.assertEqual(fault, f"{broken}:3: expected a number, found '}}'")
            self.assertEqual(writer.write(self.file("good.scene", GOOD_SCENE), os.path.join(self.root, "out.nif")),
                             (0, ""))
        finally:
            writer.close()
        self.assertFalse(os.path.exists(os.path.join(self.root, "out.nif.partial")))


class ToolThatEnds(Folder):
    def test_a_tool_ending_under_a_request_reports_its_output_and_is_started_again(self):
        tools = os.path.join(self.root, "tools")
        fake = self.file("tools/nif_text", textwrap.dedent(f"""\
            #!/bin/sh
            echo started >> {self.root}/starts
            read request
            echo "the tool broke down" >&2
            exit 3
            """))
        os.chmod(fake, os.stat(fake).st_mode | stat.S_IXUSR)
        writer = SceneWriter(tools)
        try:
            self.assertEqual(writer.write("a.scene", "a.nif"), (3, "the tool broke down"))
            self.assertEqual(writer.write("b.scene", "b.nif"), (3, "the tool broke down"))
        finally:
            writer.close()
        with open(os.path.join(self.root, "starts"), encoding="latin-1") as starts:
            self.assertEqual(starts.read().split(), ["started", "started"])


if __name__ == "__main__":
    unittest.main()
