"""The nif_text tool of one build, started once: it writes every scene of the
build in answer to requests on its standard input ("nif_text serve") instead
of a new process, and a new start of the engine, for each scene."""
import os
import subprocess
import tempfile

TOOL = "nif_text"


class SceneWriter:
    """Writes scene texts as NIF files through one running nif_text. A tool
    that ends under a request (a crash, a sanitizer's report) is started
    again for the next one."""

    def __init__(self, tools):
        self.tools = tools
        self.process = None
        self.errors = None

    def program(self):
        """The tool's path, or None when the tools folder does not hold it."""
        path = os.path.join(self.tools, TOOL) if self.tools else None
        return path if path and os.access(path, os.X_OK) else None

    def write(self, text_path, target):
        """Writes the scene text file to the target: (0, "") or a non-zero
        status and the fault as the tool reports it."""
        if any(c in text_path + target for c in "\t\n"):
            # Names a request line cannot carry go to a run of their own.
            done = subprocess.run([self.program(), "write", text_path, target], capture_output=True, text=True,
                                  encoding="latin-1", check=False)
            return done.returncode, done.stderr
        if self.process is None:
            self._start()
        try:
            self.process.stdin.write(f"write\t{text_path}\t{target}\n")
            self.process.stdin.flush()
            answer = self.process.stdout.readline()
        except OSError:
            answer = ""
        if answer == "ok\n":
            return 0, ""
        if answer.startswith("fault\t"):
            return 1, answer[len("fault\t"):].rstrip("\n")
        return self._ended()

    def close(self):
        if self.process is not None:
            self._stop()

    def _start(self):
        self.errors = tempfile.TemporaryFile(mode="w+", encoding="latin-1")
        self.process = subprocess.Popen([self.program(), "serve"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=self.errors, text=True, encoding="latin-1")

    def _ended(self):
        """The status and report of a tool that ended without an answer."""
        status, report = self._stop()
        return status or 1, report.strip() or f"{TOOL} ended without an answer"

    def _stop(self):
        """Ends the tool's input, waits for it; its status and what it wrote
        to its standard error."""
        self.process.stdin.close()
        status = self.process.wait()
        self.process.stdout.close()
        self.errors.seek(0)
        report = self.errors.read()
        self.errors.close()
        self.process = None
        return status, report
