#pragma once

#include <string>

#include "game/world/log_hooks.h"

// Gathers the world's debug and critical log lines while the object lives.
class WorldLogCapture {
public:
    WorldLogCapture() {
        Debug().clear();
        Critical().clear();
        SetWorldLogWriters([](const char* line) { Debug() += line; }, [](const char* line) { Critical() += line; });
    }
    ~WorldLogCapture() { SetWorldLogWriters(nullptr, nullptr); }
    WorldLogCapture(const WorldLogCapture&) = delete;
    WorldLogCapture& operator=(const WorldLogCapture&) = delete;

    static std::string& Debug() {
        static std::string lines;
        return lines;
    }
    static std::string& Critical() {
        static std::string lines;
        return lines;
    }
};

// The number of times text occurs in lines.
inline int CountOf(const std::string& lines, const std::string& text) {
    int count = 0;
    for (std::size_t at = lines.find(text); at != std::string::npos; at = lines.find(text, at + 1)) {
        ++count;
    }
    return count;
}
