#pragma once

#include <cstdint>

// A linear change of a value over time. The times are milliseconds of the
// sound clock; an end time of 0 means no fade runs.
struct Fade {
    float start = 0.0f;
    float target = 0.0f;
    std::uint32_t startTime = 0;
    std::uint32_t endTime = 0;

    bool Running() const { return endTime != 0; }
    // Begins a fade from value to target lasting ms milliseconds.
    void Begin(float value, float targetValue, std::uint32_t now, std::uint32_t ms);
    // The value at now: the start value until the start time, the target
    // from the end time on, linear in between. Times are compared as
    // differences so that the clock's wrap-around does no harm.
    float ValueAt(std::uint32_t now) const;
    // True once now has reached the end time.
    bool EndedAt(std::uint32_t now) const;
};
