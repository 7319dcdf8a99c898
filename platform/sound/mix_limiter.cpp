#include "platform/sound/mix_limiter.h"

#include <algorithm>
#include <cmath>

namespace {

// Closer to 1 than this the gain is taken as recovered.
constexpr double kSettled = 1e-4;

}  // namespace

MixLimiter::MixLimiter(int rate)
    : release_(1.0 - std::exp(-1.0 / (kReleaseSeconds * static_cast<double>(std::max(rate, 1))))) {}

void MixLimiter::Process(float* stereo, int frames) {
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (peak * gain_ > kCeiling)
            gain_ = kCeiling / static_cast<double>(peak);
        if (gain_ < 1.0) {
            // The clamp only takes off what rounding left above the ceiling.
            const auto gain = static_cast<float>(gain_);
            left = std::clamp(left * gain, -kCeiling, kCeiling);
            right = std::clamp(right * gain, -kCeiling, kCeiling);
            gain_ += (1.0 - gain_) * release_;
            if (1.0 - gain_ < kSettled)
                gain_ = 1.0;
        }
    }
}
