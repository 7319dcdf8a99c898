#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

// One builder call and the frame it must queue; kNoFrame when it must send
// nothing.
inline constexpr int kNoFrame = -1;
struct BuilderCase {
    std::string name;
    std::function<void()> send;
    int code = kNoFrame;
    int parameter = 0;
    std::vector<std::uint8_t> payload;
};

// A case that must send nothing.
BuilderCase NoFrame(std::string name, std::function<void()> send);

// Runs each case and checks its code, parameter word and payload bytes.
void CheckBuilderCases(const std::vector<BuilderCase>& cases);
