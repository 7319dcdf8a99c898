/*
 * Scales the screens' clock, adds each frame's difference to two timers, and moves from standing
 * through one fidget to done, starting actions through the caller's callback.
 */
#include "ui/pregame/figures/figure_idle.h"

#include "platform/runtime/crt_rand.h"

namespace {

constexpr float kSecondsPerClockUnit = 5.0f;
constexpr float kStandingSeconds = 1.0f;
constexpr int kFidgets[] = {55, 56, 65, 67};

}  // namespace

float FigureIdle::Update(float clock, const StartAction& start) {
    const float now = clock * kSecondsPerClockUnit;
    // The first call after a reset has no earlier reading, so its step is lastStep_, which is
    // still 0.
    const float step = hasLast_ ? now - last_ : lastStep_;
    hasLast_ = true;
    last_ = now;
    lastStep_ = step;
    total_ += step;
    actionTime_ += step;
    if (state_ == kFidgeting && actionTime_ >= actionLength_) {
        state_ = kDone;
        start(kIdleAction);
    } else if (state_ == kStanding && total_ > kStandingSeconds) {
        actionLength_ = start(kFidgets[CrtRand() % 4]);
        actionTime_ = 0.0f;
        state_ = kFidgeting;
    }
    return step;
}
