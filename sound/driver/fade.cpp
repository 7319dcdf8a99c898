/*
 * Does the arithmetic of linear fades on a wrapping millisecond clock; the owner polls ValueAt,
 * then EndedAt, and clears the finished fade itself.
 */
#include "sound/driver/fade.h"

void Fade::Begin(float value, float targetValue, std::uint32_t now, std::uint32_t ms) {
    start = value;
    target = targetValue;
    startTime = now;
    // 0 is reserved for "no fade"; a fade ending at tick 0 ends a tick later.
    endTime = now + ms != 0 ? now + ms : 1;
}

float Fade::ValueAt(std::uint32_t now) const {
    const auto elapsed = static_cast<std::int32_t>(now - startTime);
    const auto length = static_cast<std::int32_t>(endTime - startTime);
    if (elapsed <= 0)
        return start;
    if (elapsed >= length)
        return target;
    // Fading from 0 to 1 over 4000 ms, 1000 ms in gives 0.25.
    return start + (target - start) * static_cast<float>(elapsed) / static_cast<float>(length);
}

bool Fade::EndedAt(std::uint32_t now) const {
    return static_cast<std::int32_t>(now - endTime) >= 0;
}
