/*
 * Captures the output of shell commands through a pipe, and runs Python on top of that.
 * RunPythonReference writes its rows to a file, passes the file's path to RunPythonScript and
 * parses what the script prints. The temporary folders are locals, so script and input exist until
 * the command has ended.
 */
#include "tests/support/python_runner.h"

#include <cstdio>
#include <iomanip>
#include <sstream>

#include "tests/util/testing/temp_folder.h"

CommandOutput CaptureCommand(const std::string& kCommand)
{
    CommandOutput kOutput;
    FILE* pkPipe = ::popen(kCommand.c_str(), "r");
    if (!pkPipe)
        return kOutput;
    char acBuffer[4096];
    size_t uiRead;
    // Appending by count keeps zero bytes in the output; fread gives 0 at the end of the output or
    // on an error.
    while ((uiRead = std::fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0)
        kOutput.m_kText.append(acBuffer, uiRead);
    // pclose waits for the command to end, which is what makes its exit status available.
    kOutput.m_iStatus = ::pclose(pkPipe);
    return kOutput;
}

CommandOutput RunPythonScript(const std::string& kScript, const std::string& kArguments)
{
    const TempFolder kFolder;
    const std::string kScriptPath = kFolder.Write("script.py", kScript);
    // Only the script path is quoted here; callers quote their own arguments.
    return CaptureCommand(std::string(GAME_TEST_PYTHON) + " '" + kScriptPath + "' " + kArguments);
}

std::vector<std::vector<double>> RunPythonReference(const std::string& kScript,
                                                    const std::vector<std::vector<double>>& kRows)
{
    std::ostringstream kInput;
    // 17 significant digits let every finite double come back from its text unchanged.
    kInput << std::setprecision(17);
    for (const auto& kRow : kRows) {
        for (double d : kRow)
            kInput << d << ' ';
        kInput << '\n';
    }
    const TempFolder kFolder;
    const std::string kInputPath = kFolder.Write("input.txt", kInput.str());
    // The exit status is dropped, so a script that fails shows only as missing rows.
    std::istringstream kLines(RunPythonScript(kScript, "'" + kInputPath + "'").m_kText);
    std::vector<std::vector<double>> kResult;
    std::string kLine;
    while (std::getline(kLines, kLine)) {
        std::istringstream kFields(kLine);
        std::vector<double> kRow;
        double d;
        // Reading stops at the first field that is not a number; a blank line gives an empty row.
        while (kFields >> d)
            kRow.push_back(d);
        kResult.push_back(kRow);
    }
    return kResult;
}
