#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One message of the stand-in service: its code and payload.
struct StandinMessage {
    int code = 0;
    std::vector<std::uint8_t> payload;
};

// Runs a Python script that can import the stand-in service's modules
// (tools/standin_service) and prints the service's answers, one line per
// answer, as space-separated "code:hex" words. kArguments follow the
// modules' folder on the command line (sys.argv[2:]) as shell text. The
// lines printed, or none (with a test failure) when the script fails.
std::vector<std::string> RunStandinScript(const std::string& kScript, const std::string& kArguments = "");

// The messages of one answer line, in order.
std::vector<StandinMessage> ParseStandinAnswer(const std::string& kLine);
