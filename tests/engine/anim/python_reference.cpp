/*
 * Runs a Python script on rows of numbers and returns the numbers it prints, one row per output
 * line. Script and input go through files in a temporary directory, and the output comes back
 * through a pipe.
 */
#include "tests/engine/anim/python_reference.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <sstream>
#include <unistd.h>

std::vector<std::vector<double>> RunAnimPythonReference(const std::string& kScript,
                                                        const std::vector<std::vector<double>>& kRows)
{
    namespace fs = std::filesystem;
    static int iRun = 0;
    // The process id and run counter keep parallel processes and repeated calls in separate
    // directories.
    const fs::path kDir =
        fs::temp_directory_path() / ("anim_reference_" + std::to_string(::getpid()) + "_" + std::to_string(++iRun));
    fs::create_directories(kDir);
    const fs::path kScriptPath = kDir / "reference.py";
    const fs::path kInputPath = kDir / "input.txt";
    std::ofstream(kScriptPath) << kScript;
    {
        std::ofstream kOut(kInputPath);
        // Seventeen significant digits let a double survive the trip through text unchanged.
        kOut << std::setprecision(17);
        for (const auto& kRow : kRows) {
            for (double d : kRow)
                kOut << d << ' ';
            kOut << '\n';
        }
    }
    // Error output is dropped, so a script that fails at import simply gives an empty result.
    const std::string kCommand =
        std::string(GAME_TEST_PYTHON) + " " + kScriptPath.string() + " " + kInputPath.string() + " 2>/dev/null";
    std::vector<std::vector<double>> kResult;
    if (FILE* pkPipe = ::popen(kCommand.c_str(), "r")) {
        std::string kText;
        char acBuffer[4096];
        size_t uiRead;
        while ((uiRead = std::fread(acBuffer, 1, sizeof(acBuffer), pkPipe)) > 0)
            kText.append(acBuffer, uiRead);
        ::pclose(pkPipe);
        std::istringstream kLines(kText);
        std::string kLine;
        while (std::getline(kLines, kLine)) {
            std::istringstream kFields(kLine);
            std::vector<double> kRow;
            double d;
            while (kFields >> d)
                kRow.push_back(d);
            // A blank line adds an empty row, which keeps rows in step with output lines.
            kResult.push_back(kRow);
        }
    }
    fs::remove_all(kDir);
    return kResult;
}
