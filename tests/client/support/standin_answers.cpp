#include "tests/client/support/standin_answers.h"

#include <gtest/gtest.h>

#include <utility>

#include "tests/support/python_runner.h"

std::vector<std::string> RunStandinScript(const std::string& kScript, const std::string& kArguments)
{
    const CommandOutput kOutput =
        RunPythonScript("import sys\nsys.path.insert(0, sys.argv[1])\n" + kScript,
                        std::string(GAME_SOURCE_DIR) + "/tools/standin_service " + kArguments);
    if (!kOutput.Succeeded()) {
        ADD_FAILURE() << "the stand-in script failed with status " << kOutput.m_iStatus;
        return {};
    }
    std::vector<std::string> kLines;
    std::string kLine;
    for (char c : kOutput.m_kText) {
        if (c != '\n') {
            kLine += c;
            continue;
        }
        // A line counts once its newline arrives; text after the last newline is left out.
        kLines.push_back(kLine);
        kLine.clear();
    }
    return kLines;
}

std::vector<StandinMessage> ParseStandinAnswer(const std::string& kLine)
{
    std::vector<StandinMessage> kMessages;
    std::size_t uiAt = 0;
    while (uiAt < kLine.size()) {
        std::size_t uiEnd = kLine.find(' ', uiAt);
        if (uiEnd == std::string::npos)
            uiEnd = kLine.size();
        const std::string kWord = kLine.substr(uiAt, uiEnd - uiAt);
        const std::size_t uiColon = kWord.find(':');
        StandinMessage kMessage;
        // The code is decimal and the payload hexadecimal: 41:0a1f gives code 41 and the bytes 0a
        // and 1f. Two spaces in a row would make an empty word, on which stoi throws.
        kMessage.code = std::stoi(kWord.substr(0, uiColon));
        for (std::size_t i = uiColon + 1; i + 1 < kWord.size(); i += 2)
            kMessage.payload.push_back(static_cast<std::uint8_t>(std::stoi(kWord.substr(i, 2), nullptr, 16)));
        kMessages.push_back(std::move(kMessage));
        uiAt = uiEnd + 1;
    }
    return kMessages;
}
