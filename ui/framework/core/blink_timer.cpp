/*
 * Counts a pulse or flash down by the time passed between steps and returns what the icon should
 * change, leaving the caller to apply it.
 */
#include "ui/framework/core/blink_timer.h"

namespace {

constexpr int kFadeMs = 500;
constexpr int kFlashRestartBelowMs = 1000;
constexpr int kFlashRunMs = 10000;
constexpr float kFadePerMs = 0.0012f;

}  // namespace

BlinkTimer::Step BlinkTimer::Advance(uint32_t uiNow)
{
    Step kStep;
    if (mode == MODE_NONE)
        return kStep;
    if (remaining == 0) {
        kStep.setBrightness = true;
        mode = MODE_NONE;
        return kStep;
    }
    remaining -= static_cast<int>(uiNow - lastTick);
    lastTick = uiNow;
    // Refilled before the clamp below, so a flash with 600 ms left goes to 10000 rather than
    // running out.
    if (mode == MODE_FLASH && remaining < kFlashRestartBelowMs)
        remaining = kFlashRunMs;
    if (remaining < 0)
        remaining = 0;
    if (mode == MODE_PULSE) {
        kStep.setBrightness = true;
        // With 250 ms left this gives 0.4 + 250 * 0.0012 = 0.7.
        kStep.brightness = remaining >= kFadeMs ? kDim : kDim + static_cast<float>(kFadeMs - remaining) * kFadePerMs;
    } else if (mode == MODE_FLASH && remaining < kFlashRunMs) {
        kStep.visibility = (remaining / kFadeMs) % 2 == 0 ? 1 : 0;
    }
    return kStep;
}
