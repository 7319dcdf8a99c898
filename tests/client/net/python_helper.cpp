#include "tests/client/net/python_helper.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sys/wait.h>

#include "tests/client/net/standin_process.h"

std::string RunStandinPython(const std::string& code, const std::string& input) {
    const auto dir = std::filesystem::temp_directory_path() / ("net_py_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const auto script = dir / "snippet.py";
    const auto inputFile = dir / "input.txt";
    {
        std::ofstream out(script);
        out << "import sys\nsys.path.insert(0, '" << StandinDirectory() << "')\n" << code << "\n";
        std::ofstream in(inputFile);
        in << input;
    }
    const std::string command = std::string(GAME_TEST_PYTHON) + " " + script.string() + " " + inputFile.string();
    FILE* pipe = ::popen(command.c_str(), "r");
    std::string output;
    if (pipe == nullptr) {
        ADD_FAILURE() << "cannot run " << command;
        return output;
    }
    char buffer[4096];
    size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof(buffer), pipe)) > 0) {
        output.append(buffer, n);
    }
    const int status = ::pclose(pipe);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "python failed: " << output;
    std::filesystem::remove_all(dir);
    return output;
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

std::vector<std::uint8_t> FromHex(const std::string& hex) {
    std::vector<std::uint8_t> out;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        out.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    }
    return out;
}

std::vector<std::uint8_t> Pattern(std::size_t length, unsigned seed) {
    std::vector<std::uint8_t> bytes(length);
    for (std::size_t i = 0; i < length; ++i) {
        bytes[i] = static_cast<std::uint8_t>(7 * i + seed);
    }
    return bytes;
}
