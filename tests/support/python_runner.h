#pragma once

#include <string>
#include <vector>

// What a shell command printed on its standard output and how it ended.
struct CommandOutput {
    std::string m_kText;
    int m_iStatus = -1;  // as pclose gives it; -1 when the command did not start

    bool Succeeded() const { return m_iStatus == 0; }
};

// Runs a command through the shell and captures its standard output; its
// standard error goes where the test's own goes.
CommandOutput CaptureCommand(const std::string& kCommand);

// Runs the script with Debian's Python. The script is written to a temporary
// file that is removed afterwards; kArguments follow its name on the command
// line as shell text.
CommandOutput RunPythonScript(const std::string& kScript, const std::string& kArguments);

// Runs a numpy/scipy script over rows of numbers: the script reads the rows,
// whitespace-separated, from the file named by sys.argv[1] and prints one
// row of numbers per input row. An empty result means the interpreter or its
// modules were unavailable.
std::vector<std::vector<double>> RunPythonReference(const std::string& kScript,
                                                    const std::vector<std::vector<double>>& kRows);
