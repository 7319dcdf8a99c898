#pragma once

#include <string>
#include <vector>

// The list of calls a recording device saw, one line per call, such as
// "SetRenderState(7, 1)" or "CreateTexture(64, 64, 1, 0, 21, 1) = 0".
class CallLog {
public:
    void Add(std::string line) { lines_.push_back(std::move(line)); }
    const std::vector<std::string>& Lines() const { return lines_; }
    void Clear() { lines_.clear(); }
    // Number of lines that start with a call name followed by "(".
    size_t Count(const std::string& call) const;
    // Whether some line equals the text exactly.
    bool Contains(const std::string& line) const;

private:
    std::vector<std::string> lines_;
};
