// The mixer's output stays under full scale however many loud voices sound
// together, while a mix that stays below the ceiling passes unchanged.

#include "platform/sound/audio_mixer.h"
#include "platform/sound/mix_limiter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr int kLimiterTestRate = 22050;

// A mono sine of the amplitude lasting the frames.
std::shared_ptr<const PcmSample> LimiterTestSine(float amplitude, int frames) {
    auto sample = std::make_shared<PcmSample>();
    sample->rate = kLimiterTestRate;
    sample->channels = 1;
    for (int i = 0; i < frames; ++i)
        sample->values.push_back(amplitude * std::sin(2.0f * 3.14159265f * 440.0f * static_cast<float>(i) / kLimiterTestRate));
    return sample;
}

void StartLimiterTestVoice(AudioMixer& mixer, const std::shared_ptr<const PcmSample>& sample) {
    const int voice = mixer.AllocateVoice();
    ASSERT_TRUE(mixer.InitVoice(voice, sample));
    mixer.StartVoice(voice);
}

float LimiterTestPeak(const std::vector<float>& values) {
    float peak = 0.0f;
    for (float v : values)
        peak = std::max(peak, std::fabs(v));
    return peak;
}

TEST(MixLimiter, LoudVoicesTogetherStayUnderTheCeiling) {
    for (int voices : {2, 3, 8, 32}) {
        AudioMixer mixer(kLimiterTestRate);
        for (int v = 0; v < voices; ++v)
            StartLimiterTestVoice(mixer, LimiterTestSine(0.6f, kLimiterTestRate));
        std::vector<float> out(2 * kLimiterTestRate / 2);
        mixer.Render(out.data(), kLimiterTestRate / 2);
        EXPECT_LE(LimiterTestPeak(out), MixLimiter::kCeiling) << voices << " voices";
        // The limiter lowers the level; it does not silence the mix.
        EXPECT_GT(LimiterTestPeak(out), 0.5f) << voices << " voices";
    }
}

TEST(MixLimiter, QuietMixPassesUnchanged) {
    const std::vector<float> quiet = {0.1f, -0.2f, 0.94f, -0.94f, 0.0f, 0.5f};
    std::vector<float> out = quiet;
    MixLimiter limiter(kLimiterTestRate);
    limiter.Process(out.data(), static_cast<int>(out.size() / 2));
    EXPECT_EQ(out, quiet);
    EXPECT_EQ(limiter.Gain(), 1.0);
}

TEST(MixLimiter, GainRecoversAfterAPeak) {
    MixLimiter limiter(kLimiterTestRate);
    std::vector<float> burst = {1.9f, -1.9f};
    limiter.Process(burst.data(), 1);
    EXPECT_FLOAT_EQ(burst[0], MixLimiter::kCeiling);
    EXPECT_FLOAT_EQ(burst[1], -MixLimiter::kCeiling);
    // Three seconds of silence bring the gain back to 1, after which a quiet
    // frame passes at its own level.
    std::vector<float> silence(2 * 3 * kLimiterTestRate, 0.0f);
    limiter.Process(silence.data(), 3 * kLimiterTestRate);
    EXPECT_EQ(limiter.Gain(), 1.0);
    std::vector<float> quiet = {0.3f, -0.3f};
    limiter.Process(quiet.data(), 1);
    EXPECT_EQ(quiet[0], 0.3f);
}

}  // namespace
