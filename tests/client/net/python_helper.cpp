/*
 * Lets C++ tests check their results against Python, with bytes passed both ways as hex text. The
 * input goes through a temporary file instead of the command line, and the helpers below build and
 * convert the test data.
 */
#include "tests/client/net/python_helper.h"

#include <gtest/gtest.h>

#include "tests/client/net/standin_process.h"
#include "tests/support/python_runner.h"
#include "tests/util/testing/temp_folder.h"

std::string RunStandinPython(const std::string& code, const std::string& input) {
    // Must outlive the Python run, since the script opens the input file inside it.
    const TempFolder folder;
    const std::string inputFile = folder.Write("input.txt", input);
    const std::string script = "import sys\nsys.path.insert(0, '" + StandinDirectory() + "')\n" + code + "\n";
    const CommandOutput output = RunPythonScript(script, "'" + inputFile + "'");
    // The failure is not fatal, so the output is still returned and callers may get an error text
    // or nothing.
    EXPECT_TRUE(output.Succeeded()) << "python failed: " << output.m_kText;
    return output.m_kText;
}

std::string ToHex(const std::uint8_t* bytes, std::size_t length) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (std::size_t i = 0; i < length; ++i) {
        out += digits[bytes[i] >> 4];
        out += digits[bytes[i] & 15];
    }
    return out;
}

std::string ToHex(const std::vector<std::uint8_t>& bytes) { return ToHex(bytes.data(), bytes.size()); }

// A trailing odd digit is dropped: "abc" gives the single byte 0xab. std::stoi throws when a pair
// does not start with a hex digit.
std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

// Seed 3 gives 3, 10, 17 and so on; as 7 is odd, no value repeats within 256 bytes.
std::vector<std::uint8_t> Pattern(std::size_t length, unsigned seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(7 * i + seed);
    }
    return bytes;
}
