#pragma once

#include <cstdint>
#include <initializer_list>

struct CommandInput;

// The frame's duration in whole ms.
std::int32_t FrameMilliseconds(const CommandInput& input);
// Lowers each countdown (in ms) by the frame's time and holds it at 0.
void LowerCountdowns(const CommandInput& input, std::initializer_list<std::int32_t*> countdowns);
