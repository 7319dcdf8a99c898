/*
 * Runs a Python service as a child process for a test and reads back what it logged. The
 * constructor makes a directory of its own, writes the script into it, forks and waits for the
 * port file; the log is then read from the same directory. One small parser serves both the port
 * file and the log lines. WaitForExit and the destructor share pid_, which is positive only while
 * there is a child left to reap.
 */
#include "tests/client/net/standin_process.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <signal.h>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>


namespace {

// Parses one flat JSON object line.
StandinProcess::Record ParseFlatObject(const std::string& line) {
    StandinProcess::Record record;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '{' || line[i] == '}')) ++i;
    };
    // Starts on the opening quote and ends just past the closing one. A backslash is dropped and
    // the next character taken as it is, so an escaped quote doesn't end the string.
    auto readString = [&] {
        std::string out;
        ++i;
        while (i < line.size() && line[i] != '"') {
            if (line[i] == '\\' && i + 1 < line.size()) ++i;
            out += line[i++];
        }
        ++i;
        return out;
    };
    while (true) {
        skipSpace();
        if (i >= line.size() || line[i] != '"') break;
        const std::string key = readString();
        while (i < line.size() && (line[i] == ':' || line[i] == ' ')) ++i;
        if (i < line.size() && line[i] == '"') {
            record[key] = readString();
        } else if (i < line.size() && line[i] == '{') {
            // A nested object is kept as raw text by counting braces: for {"a": {"b": 1}} the
            // value of a is {"b": 1}.
            int depth = 0;
            const std::size_t start = i;
            do {
                depth += line[i] == '{' ? 1 : line[i] == '}' ? -1 : 0;
                ++i;
            } while (i < line.size() && depth > 0);
            record[key] = line.substr(start, i - start);
        } else {
            // A bare value runs up to the next comma or closing brace, so {"tcp_port": 5000}
            // stores the text 5000.
            const std::size_t start = i;
            while (i < line.size() && line[i] != ',' && line[i] != '}') ++i;
            record[key] = line.substr(start, i - start);
        }
    }
    return record;
}

}  // namespace

std::string StandinDirectory() { return std::string(GAME_SOURCE_DIR) + "/tools/standin_service"; }

StandinProcess::StandinProcess(const std::string& scriptJson, double maxSeconds) {
    static int counter = 0;
    // The process id separates test programs running side by side, and the counter separates
    // instances within one. remove_all clears what an earlier process with the same id may have
    // left.
    dir_ = (std::filesystem::temp_directory_path() /
            ("standin_" + std::to_string(::getpid()) + "_" + std::to_string(counter++)))
               .string();
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    const std::string script = dir_ + "/script.json";
    // The temporary stream closes at the end of this statement, so the script is complete before
    // the child starts.
    std::ofstream(script) << scriptJson;
    const std::string service = StandinDirectory() + "/standin_service.py";
    const std::string portFile = dir_ + "/ports.json";
    const std::string logFile = dir_ + "/received.jsonl";
    const std::string seconds = std::to_string(maxSeconds);
    pid_ = ::fork();
    if (pid_ == 0) {
        ::execl(GAME_TEST_PYTHON, GAME_TEST_PYTHON, service.c_str(), "--script", script.c_str(), "--log",
                logFile.c_str(), "--port-file", portFile.c_str(), "--max-seconds", seconds.c_str(),
                static_cast<char*>(nullptr));
        // Reached only if execl fails. _Exit skips the exit handlers and stream buffers copied
        // from the parent.
        std::_Exit(127);
    }
    // Waits at most 200 * 25 ms, or 5 seconds. Without a port file the text is empty, the ports
    // stay 0 and Started() returns false.
    for (int tries = 0; tries < 200 && !std::filesystem::exists(portFile); ++tries) {
        std::this_thread::sleep_for(std::chrono::milliseconds(25));
    }
    std::ifstream in(portFile);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const Record ports = ParseFlatObject(text);
    if (ports.count("tcp_port") != 0 && ports.count("udp_port") != 0) {
        tcpPort_ = std::stoi(ports.at("tcp_port"));
        udpPort_ = std::stoi(ports.at("udp_port"));
    }
}

StandinProcess::~StandinProcess() {
    // The check matters because kill with -1 would signal every process the user may signal. pid_
    // is -1 after WaitForExit has reaped the child or when fork failed.
    if (pid_ > 0) {
        ::kill(pid_, SIGKILL);
        ::waitpid(pid_, nullptr, 0);
    }
    std::filesystem::remove_all(dir_);
}

bool StandinProcess::WaitForExit(int timeoutMs) {
    // Polls without blocking. On a timeout pid_ is kept, so the destructor still ends the child;
    // once the child is reaped, a further call returns false at once.
    for (int waited = 0; pid_ > 0 && waited < timeoutMs; waited += 10) {
        int status = 0;
        if (::waitpid(pid_, &status, WNOHANG) == pid_) {
            pid_ = -1;
            return WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

std::vector<StandinProcess::Record> StandinProcess::Log() const {
    std::vector<Record> records;
    std::ifstream in(dir_ + "/received.jsonl");
    for (std::string line; std::getline(in, line);) {
        records.push_back(ParseFlatObject(line));
    }
    return records;
}

std::vector<StandinProcess::Record> StandinProcess::Frames(const std::string& transport) const {
    std::vector<Record> frames;
    for (const Record& record : Log()) {
        // Log lines without a transport are skipped; the count check keeps at() from throwing on
        // them.
        if (record.count("transport") != 0 && record.at("transport") == transport) {
            frames.push_back(record);
        }
    }
    return frames;
}
