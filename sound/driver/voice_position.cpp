/*
 * Works out how loud and how far to one side a source is heard, from its distance, its offset and
 * the listener's heading. RelativeDirection folds its result into the range PanOfDirection
 * expects.
 */
#include "sound/driver/voice_position.h"

#include <cmath>

namespace {

// 1 / 6.28318, the turn of the game's heading unit.
constexpr double kTurnsPerRadian = 0.15915507752443828;

}  // namespace

float DistanceFactor(float distance, float nearDistance, float farDistance) {
    if (distance > farDistance)
        return 0.0f;
    // When both distances are equal, these two tests settle the result before the division, which
    // would be by zero. With 10 and 30, a distance of 15 gives 15 / 20 = 0.75.
    if (distance <= nearDistance)
        return 1.0f;
    return (farDistance - distance) / (farDistance - nearDistance);
}

int RelativeDirection(float dx, float dy, std::int32_t heading) {
    double angle = std::atan2(-static_cast<double>(dx), static_cast<double>(dy));
    auto g = static_cast<std::int64_t>(std::trunc(angle * kTurnsPerRadian * 4096.0)) - heading;
    g %= 4096;
    if (g < 0)
        g += 4096;
    if (g > 2048)
        g -= 4096;
    return static_cast<int>(g);
}

float PanOfDirection(int g) {
    if (g == 0 || g == 2048)
        return 0.5f;
    if (g == 1024)
        return 1.0f;
    if (g == -1024)
        return 0.0f;
    if (g > 0 && g < 1024)
        return 0.5f + static_cast<float>(g) / 2048.0f;
    if (g > 1024)
        return 1.0f - static_cast<float>(g - 1024) / 2048.0f;
    if (g > -1024)
        return 0.5f + static_cast<float>(g) / 2048.0f;
    return static_cast<float>(-g - 1024) / 2048.0f;
}
