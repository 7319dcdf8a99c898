/*
 * Adds a reverb tail to a stereo buffer from a mono send. The input passes a pre-delay, then four
 * damped combs side by side, then two all-passes in a row, and the result goes equally to both
 * channels. Configure and Process share the delay state without a lock of their own; the mixer
 * calls both under its lock.
 */
#include "platform/sound/simple_reverb.h"

#include <algorithm>
#include <cmath>

namespace {

// Delay lengths tuned at 44.1 kHz, mutually prime so that the echoes do not
// pile up on each other.
constexpr int kCombLengths[4] = {1116, 1188, 1277, 1356};
constexpr int kAllPassLengths[2] = {556, 441};
constexpr float kAllPassFeedback = 0.5f;
constexpr float kMaxPreDelaySeconds = 0.5f;
// Averages the four combs.
constexpr float kCombGain = 0.25f;

// At 22050 Hz a length of 1116 becomes 558. The minimum of 1 keeps each line non-empty for the
// index wrap.
int Scaled(int length, int rate) {
    return std::max(1, length * rate / 44100);
}

}  // namespace

SimpleReverb::SimpleReverb(int rate) : rate_(rate) {
    for (int i = 0; i < 4; ++i)
        combs_[i].line.assign(static_cast<std::size_t>(Scaled(kCombLengths[i], rate)), 0.0f);
    for (int i = 0; i < 2; ++i)
        allPasses_[i].line.assign(static_cast<std::size_t>(Scaled(kAllPassLengths[i], rate)), 0.0f);
    // Sized for the longest pre-delay, so Configure can change the length without allocating.
    preDelay_.assign(static_cast<std::size_t>(rate * kMaxPreDelaySeconds) + 1, 0.0f);
}

void SimpleReverb::Configure(float time, float preDelay, float damping) {
    on_ = time > 0.0f;
    damping_ = std::clamp(damping, 0.0f, 1.0f);
    // At least 1, because the position is taken modulo this length; a pre-delay of 0 therefore
    // still delays by one frame.
    preDelayLength_ = std::clamp(static_cast<int>(std::clamp(preDelay, 0.0f, kMaxPreDelaySeconds) * rate_), 1,
                                 static_cast<int>(preDelay_.size()));
    // A shorter delay could otherwise leave the position outside the part now in use.
    preDelayPosition_ %= preDelayLength_;
    for (Comb& comb : combs_) {
        // Each pass round the comb loses 60 dB * length / (time * rate).
        float seconds = static_cast<float>(comb.line.size()) / static_cast<float>(rate_);
        // A line of 0.025 s with a time of 1 s gives 10^-0.075, about 0.84 per pass.
        comb.feedback = on_ ? std::pow(10.0f, -3.0f * seconds / time) : 0.0f;
    }
}

void SimpleReverb::Process(const float* wet, float* out, int count) {
    if (!on_)
        return;
    for (int i = 0; i < count; ++i) {
        float& delayed = preDelay_[static_cast<std::size_t>(preDelayPosition_)];
        float input = delayed;
        delayed = wet[i];
        preDelayPosition_ = (preDelayPosition_ + 1) % preDelayLength_;

        float sum = 0.0f;
        for (Comb& comb : combs_) {
            float& cell = comb.line[static_cast<std::size_t>(comb.position)];
            float output = cell;
            // A one-pole low-pass in the loop: higher damping makes treble fade faster than bass,
            // and 0 passes the echo unchanged.
            comb.store = output * (1.0f - damping_) + comb.store * damping_;
            cell = input + comb.store * comb.feedback;
            comb.position = (comb.position + 1) % static_cast<int>(comb.line.size());
            sum += output;
        }
        sum *= kCombGain;
        for (AllPass& pass : allPasses_) {
            float& cell = pass.line[static_cast<std::size_t>(pass.position)];
            float buffered = cell;
            // The input is stored with half the old value and then subtracted from that old value,
            // which spreads the echoes more densely.
            cell = sum + buffered * kAllPassFeedback;
            sum = buffered - sum;
            pass.position = (pass.position + 1) % static_cast<int>(pass.line.size());
        }
        out[2 * i] += sum;
        out[2 * i + 1] += sum;
    }
}
