/*
 * Converts frame time to whole milliseconds and runs the control timers down with it.
 */
#include "game/play/player/control_countdowns.h"

#include <algorithm>

#include "game/play/input/input_records.h"

namespace {

// The frame's duration is counted in 0.1 ms.
constexpr int kFrameUnitsPerMs = 10;

}  // namespace

// Integer division drops the fraction: a duration of 166 gives 16 ms.
std::int32_t FrameMilliseconds(const CommandInput& input) { return input.frameDuration / kFrameUnitsPerMs; }

void LowerCountdowns(const CommandInput& input, std::initializer_list<std::int32_t*> countdowns) {
    const std::int32_t frameMs = FrameMilliseconds(input);
    // With 16 ms, 1000 becomes 984 and 10 becomes 0, never negative.
    for (std::int32_t* countdown : countdowns) *countdown = std::max(*countdown - frameMs, 0);
}
