/*
 * Runs the sound driver against a clock that the tests move by hand. The device tests replace the
 * function that opens an output with a scripted one and look at which formats were tried, and the
 * direction, distance and fade arithmetic is checked without a driver. The remaining tests share a
 * fixture on the null output, where each step moves the clock and then runs one driver frame.
 * Fades, delayed starts, ended voices and end callbacks are therefore observed after a frame step,
 * not merely after time has passed.
 */
#include "sound/driver/sound_driver.h"

#include "sound/driver/fade.h"
#include "sound/driver/voice_position.h"
#include "tests/support/sound_install.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// An output that refuses some formats and says it is emulated on some
// paths, and remembers what was tried.
struct Attempt {
    int path;
    int rate;
    int bits;
};

// A device that renders nothing. Its description is the one thing the driver can judge it by,
// which is how a test makes an output look emulated.
class ScriptedDevice : public AudioDevice {
public:
    explicit ScriptedDevice(std::string text) : text_(std::move(text)) {}
    std::string Description() const override { return text_; }
    void Pump(std::uint32_t) override {}

private:
    std::string text_;
};

// Builds an opener that records each attempt before deciding on it, so refused formats are listed
// too. It keeps a reference to the caller's vector, which must outlive the driver, and it takes a
// plain function pointer, so the lambdas passed in cannot capture. A null device means that the
// attempt failed.
SoundDriver::DeviceOpener Scripted(std::vector<Attempt>& tried, bool (*opens)(const Attempt&), const char* text) {
    return [&tried, opens, text](int path, AudioMixer&, const AudioFormat& format) -> std::unique_ptr<AudioDevice> {
        Attempt attempt{path, format.rate, format.bits};
        tried.push_back(attempt);
        if (!opens(attempt))
            return nullptr;
        return std::make_unique<ScriptedDevice>(text);
    };
}

TEST(SoundDevice, AnEmulatedPrimaryOutputIsClosedAndTheFallbackOpenedAtTheSameRate) {
    std::vector<Attempt> tried;
    // Every attempt succeeds here, so the second one can only come from the description of the
    // first device.
    SoundDriver driver(Scripted(tried, [](const Attempt&) { return true; }, "Emulated output"), SoundTestClock);
    ASSERT_TRUE(driver.StartSoundDriver());
    ASSERT_EQ(tried.size(), 2u);
    EXPECT_EQ(tried[1].path, kFallbackAudioPath);
    EXPECT_EQ(tried[1].rate, 22050);
    EXPECT_EQ(driver.DeviceText(), "Device: Emulated output");
}

TEST(SoundDevice, TriesEachRateAndDepthThenGivesUp) {
    std::vector<Attempt> tried;
    SoundDriver driver(Scripted(tried, [](const Attempt&) { return false; }, ""), SoundTestClock);
    EXPECT_FALSE(driver.StartSoundDriver());
    EXPECT_FALSE(driver.Started());
    // The primary path gets a single try. The fallback path then goes through both rates at 16
    // bits before it drops to 8 bits.
    const std::vector<std::vector<int>> expected = {
        {kPrimaryAudioPath, 22050, 16}, {kFallbackAudioPath, 22050, 16}, {kFallbackAudioPath, 11025, 16},
        {kFallbackAudioPath, 22050, 8}, {kFallbackAudioPath, 11025, 8}};
    ASSERT_EQ(tried.size(), expected.size());
    for (std::size_t i = 0; i < tried.size(); ++i)
        EXPECT_EQ((std::vector<int>{tried[i].path, tried[i].rate, tried[i].bits}), expected[i]) << "attempt " << i;
    // Nothing plays on a driver that never started.
    EXPECT_EQ(driver.PlayVoice(kCategoryEffects, 1, 1.0f, 0.5f, 0, false), -1);
}

// Pan runs from 0 to 1 with 0.5 in the middle, and a quarter turn of 1024 reaches either end.
// Directions behind the listener mirror those in front: 1536 lies 512 short of straight behind, so
// it pans like 512, to 0.5 + 512 / 2048 = 0.75.
TEST(SoundPosition, PanFollowsTheRelativeDirection) {
    struct Case {
        int direction;
        float pan;
    };
    for (const Case& c : {Case{0, 0.5f}, Case{2048, 0.5f}, Case{1024, 1.0f}, Case{-1024, 0.0f}, Case{512, 0.75f},
                          Case{1536, 0.75f}, Case{-512, 0.25f}, Case{-1536, 0.25f}, Case{-2047, 1.0f / 2048.0f * 1023.0f}})
        EXPECT_NEAR(PanOfDirection(c.direction), c.pan, 1e-6f) << "g = " << c.direction;
}

// A full turn is 4096 units and results lie above -2048 and up to 2048, so straight behind is 2048
// and not its negative. With heading 3072 a source at angle 0 gives -3072, which folds to 1024.
// Whole turns in the heading, such as 9 * 4096, change nothing.
TEST(SoundPosition, DirectionIsTheAngleLessTheHeadingFoldedAroundBehind) {
    struct Case {
        float dx, dy;
        std::int32_t heading;
        int direction;
    };
    for (const Case& c : {Case{0, 100, 0, 0}, Case{-100, 0, 0, 1024}, Case{100, 0, 0, -1024}, Case{0, -100, 0, 2048},
                          Case{0, 100, 1024, -1024}, Case{0, 100, 3072, 1024}, Case{0, 100, -1024, 1024},
                          Case{100, 0, 9 * 4096, -1024}})
        EXPECT_EQ(RelativeDirection(c.dx, c.dy, c.heading), c.direction) << c.dx << "," << c.dy << " heading " << c.heading;
}

// At 600 the factor is (1100 - 600) / (1100 - 100) = 0.5. In the last case near and far are equal,
// which leaves no span to divide by, and a distance that is not beyond near still counts as 1.
TEST(SoundPosition, DistanceFactorIsLinearBetweenNearAndFar) {
    struct Case {
        float distance, nearDistance, farDistance, factor;
    };
    for (const Case& c : {Case{0, 100, 1100, 1}, Case{100, 100, 1100, 1}, Case{600, 100, 1100, 0.5f},
                          Case{1100, 100, 1100, 0}, Case{1101, 100, 1100, 0}, Case{50, 50, 50, 1}})
        EXPECT_FLOAT_EQ(DistanceFactor(c.distance, c.nearDistance, c.farDistance), c.factor) << c.distance;
}

TEST(SoundFade, IsLinearInTimeAndHoldsItsEnds) {
    Fade fade;
    // The clock wraps 256 ms after this start, so the value at +500 is read when the clock shows
    // 244. The first case lies 256 ms before the start and must hold the starting value, although
    // the plain unsigned difference would look like a very long elapsed time.
    fade.Begin(1.0f, 0.0f, 0xFFFFFF00u, 1000);  // runs across the clock's wrap
    struct Case {
        std::uint32_t at;
        float value;
    };
    for (const Case& c : {Case{0xFFFFFE00u, 1.0f}, Case{0xFFFFFF00u, 1.0f}, Case{0xFFFFFF00u + 250, 0.75f},
                          Case{0xFFFFFF00u + 500, 0.5f}, Case{0xFFFFFF00u + 1000, 0.0f}, Case{0xFFFFFF00u + 5000, 0.0f}})
        EXPECT_FLOAT_EQ(fade.ValueAt(c.at), c.value) << c.at;
    EXPECT_FALSE(fade.EndedAt(0xFFFFFF00u + 999));
    EXPECT_TRUE(fade.EndedAt(0xFFFFFF00u + 1000));
}

// A started driver on the null output with two short tones.
class SoundDriverTest : public ::testing::Test {
protected:
    // Sample 1 lasts one second and sample 2 lasts 100 ms, and several tests count on these
    // lengths. Samples 3 and 4 have paths that cannot be played, and only sample 1 is given near
    // and far distances.
    void SetUp() override {
        SoundTestTime() = 5000;
        install_.WriteTone("a.wav", 22050, 22050, 440.0);
        install_.WriteTone("b.wav", 22050, 2205, 660.0);
        install_.Write("broken.wav", "RIFF....WAVEnothing here");
        install_.WriteTone("music.wav", 22050, 22050, 220.0);
        ASSERT_TRUE(driver_.StartSoundDriver());
        driver_.SetSamplePath(1, "a.wav");
        driver_.SetSamplePath(2, "b.wav");
        driver_.SetSamplePath(3, "broken.wav");
        driver_.SetSamplePath(4, "missing.wav");
        driver_.SetSampleDistances(1, 100.0f, 1100.0f);
        driver_.SetStreamPath(1, "music.wav");
    }

    // Runs exactly one frame however large the step is, so Advance(1000) is one late frame and not
    // a second of frames.
    void Advance(std::uint32_t ms) {
        SoundTestTime() += ms;
        driver_.SoundDriverFrame();
    }

    // Declared before the driver, so the install is built first and is destroyed only after the
    // driver is gone.
    SoundInstall install_;
    SoundDriver driver_{NullSoundOutput(), SoundTestClock};
};

TEST_F(SoundDriverTest, OneStartPerSampleFilePerFrame) {
    EXPECT_GT(driver_.PlayVoice(kCategoryEffects, 1, 1.0f, 0.5f, 0, false), 0);
    EXPECT_LT(driver_.PlayVoice(kCategoryEffects, 1, 1.0f, 0.5f, 0, false), 0);
    EXPECT_GT(driver_.PlayVoice(kCategoryEffects, 2, 1.0f, 0.5f, 0, false), 0) << "another file starts";
    // The first one-second tone is still sounding after 10 ms, so the limit is on starts within a
    // frame and not on voices that share a sample.
    Advance(10);
    EXPECT_GT(driver_.PlayVoice(kCategoryEffects, 1, 1.0f, 0.5f, 0, false), 0);
}

TEST_F(SoundDriverTest, PlayResultCodes) {
    EXPECT_EQ(driver_.PlayVoice(kCategoryEffects, 0, 1.0f, 0.5f, 0, false), -3);
    EXPECT_EQ(driver_.PlayVoice(kCategoryEffects, 4501, 1.0f, 0.5f, 0, false), -3);
    EXPECT_EQ(driver_.PlayVoice(kCategoryEffects, 1, 0.0f, 0.5f, 0, false), -4);
    // The disabled category and the silent one are different categories, so neither check can hide
    // the result of the other.
    driver_.SetCategoryEnabled(kCategoryAmbient, false);
    EXPECT_EQ(driver_.PlayVoice(kCategoryAmbient, 1, 1.0f, 0.5f, 0, false), -5);
    driver_.SetCategoryVolume(kCategoryAmbientMusic, 0.0f);
    EXPECT_EQ(driver_.PlayVoice(kCategoryAmbientMusic, 1, 1.0f, 0.5f, 0, false), -7);
    // A missing file and a damaged one: silence, never a crash.
    EXPECT_EQ(driver_.PlayVoice(kCategoryEffects, 4, 1.0f, 0.5f, 0, false), -8);
    EXPECT_EQ(driver_.PlayVoice(kCategoryEffects, 3, 1.0f, 0.5f, 0, false), -9);
    // Voices are numbered from 1, and a voice whose sample is 0 is free.
    for (int v = 1; v <= kDriverVoices; ++v)
        EXPECT_EQ(driver_.VoiceSample(v), 0) << "a failed start frees its voice";
}

TEST_F(SoundDriverTest, PositionalVolumeAndPan) {
    driver_.SetListener(0, 0.0f, 0.0f, 0.0f);
    EXPECT_EQ(driver_.PlayVoiceAt(1, 0.0f, 1200.0f, 0.0f, 1.0f, 0, false), -6) << "beyond the far distance";
    // The refused play just before did not use up this sample's start for the frame. At 600 units
    // the distance factor is 0.5, so the volume is 0.8 * 0.5 = 0.4, and straight ahead pans to the
    // middle.
    const int between = driver_.PlayVoiceAt(1, 0.0f, 600.0f, 0.0f, 0.8f, 0, false);
    ASSERT_GT(between, 0);
    EXPECT_FLOAT_EQ(driver_.VoiceVolume(between), 0.8f * 0.5f);
    EXPECT_FLOAT_EQ(driver_.VoicePan(between), 0.5f);
    // The listener turns a quarter: the source is now to one side.
    driver_.SetListener(1024, 0.0f, 0.0f, 0.0f);
    Advance(10);
    // The direction is now 0 - 1024 = -1024, a full quarter to one side, so the pan is 0.5 - 0.5 =
    // 0.
    EXPECT_FLOAT_EQ(driver_.VoicePan(between), 0.0f);
    // Closer than 20 units it is heard ahead whatever the direction.
    driver_.SetSoundPosition(between, 15.0f, 0.0f, 0.0f);
    Advance(10);
    EXPECT_FLOAT_EQ(driver_.VoicePan(between), 0.5f);
    // 15 units is inside the near distance of 100, so the volume is no longer reduced.
    EXPECT_FLOAT_EQ(driver_.VoiceVolume(between), 0.8f);
}

// Comparisons with a NaN are false, so a bad coordinate could slip through a range check and spoil
// the volume and pan. New plays must be refused, and moves of a voice or of the listener must
// leave the last good values in place.
TEST_F(SoundDriverTest, PositionsThatAreNotFiniteAreRefused) {
    driver_.SetListener(0, 0.0f, 0.0f, 0.0f);
    const int voice = driver_.PlayVoiceAt(1, 600.0f, 0.0f, 0.0f, 0.8f, 0, true);
    ASSERT_GT(voice, 0);
    const float volume = driver_.VoiceVolume(voice), pan = driver_.VoicePan(voice);
    const float kNan = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    for (const std::array<float, 3>& at : {std::array{kNan, 0.0f, 0.0f}, std::array{0.0f, kNan, 0.0f},
                                           std::array{0.0f, 0.0f, kNan}, std::array{kInf, 0.0f, 0.0f},
                                           std::array{0.0f, -kInf, 0.0f}}) {
        EXPECT_EQ(driver_.PlayVoiceAt(2, at[0], at[1], at[2], 1.0f, 0, false), -6) << at[0] << "," << at[1];
        driver_.SetSoundPosition(voice, at[0], at[1], at[2]);
        // The heading has to be rejected together with the position. If 512 were kept, the voice's
        // direction would become -1536 and its pan 0.25 instead of 0.
        driver_.SetListener(512, at[0], at[1], at[2]);
        Advance(10);
        EXPECT_FLOAT_EQ(driver_.VoiceVolume(voice), volume) << at[0] << "," << at[1] << "," << at[2];
        EXPECT_FLOAT_EQ(driver_.VoicePan(voice), pan) << at[0] << "," << at[1] << "," << at[2];
    }
    // Far but finite places are heard as beyond every distance.
    const float kFar = std::numeric_limits<float>::max();
    // The square of the largest float overflows to infinity, so even an infinite distance has to
    // end up out of range.
    EXPECT_EQ(driver_.PlayVoiceAt(2, kFar, -kFar, kFar, 1.0f, 0, false), -6);
    driver_.SetListener(0, -kFar, kFar, -kFar);
    Advance(10);
    EXPECT_FLOAT_EQ(driver_.VoiceVolume(voice), 0.0f);
}

TEST_F(SoundDriverTest, EffectsVolumeZeroSilencesPositionalVoicesToo) {
    const int voice = driver_.PlayVoiceAt(1, 0.0f, 0.0f, 0.0f, 1.0f, 0, true);
    ASSERT_GT(voice, 0);
    // Positional voices have a category of their own, which must follow the effects volume.
    driver_.SetCategoryVolume(kCategoryEffects, 0.0f);
    EXPECT_FLOAT_EQ(driver_.CategoryVolume(kCategoryPositional), 0.0f);
    // Silence is not a stop: the voice goes on running in the mixer.
    EXPECT_EQ(driver_.Mixer()->VoiceStatus(1), kVoicePlaying);
}

TEST_F(SoundDriverTest, VoiceFadesRunInFrameStepsAndAVoiceAtZeroIsStopped) {
    // The voice loops because its one-second tone would otherwise run out just as the fade ends,
    // and the test could not tell which of the two had stopped it.
    const int voice = driver_.PlayVoice(kCategoryEffects, 1, 1.0f, 0.5f, 0, true);
    ASSERT_GT(voice, 0);
    driver_.FadeVoiceVolume(voice, 0.0f, 1.0f);
    EXPECT_TRUE(driver_.IsVoiceFading(voice));
    Advance(250);
    EXPECT_NEAR(driver_.VoiceVolume(voice), 0.75f, 1e-6f);
    Advance(750);
    EXPECT_FALSE(driver_.IsVoiceFading(voice));
    EXPECT_EQ(driver_.VoiceSample(voice), 0) << "stopped at volume 0";
    // A target outside 0..1 is ignored.
    const int other = driver_.PlayVoice(kCategoryEffects, 2, 1.0f, 0.5f, 0, true);
    driver_.FadeVoiceVolume(other, 1.5f, 1.0f);
    EXPECT_FALSE(driver_.IsVoiceFading(other));
    // A fade longer than the clock can count runs for as long as it can.
    driver_.FadeVoiceVolume(other, 0.0f, 1e10f);
    EXPECT_TRUE(driver_.IsVoiceFading(other));
    // 1e10 seconds are 1e13 ms, far more than the 4294967295 ms a 32-bit clock can count. With the
    // length held to that limit, one second lowers the volume by less than a millionth, whereas an
    // overflow could give a much shorter fade.
    Advance(1000);
    EXPECT_GT(driver_.VoiceVolume(other), 0.99f);
}

TEST_F(SoundDriverTest, AVoiceThatEndsIsFreedAndItsSequenceDies) {
    const int voice = driver_.PlayVoice(kCategoryEffects, 2, 1.0f, 0.5f, 0, false);
    // Voice numbers are used again once they are free, so the sequence is what identifies this one
    // start.
    const std::uint32_t sequence = driver_.VoiceSequence(voice);
    EXPECT_TRUE(driver_.IsVoiceAlive(sequence));
    Advance(50);
    EXPECT_TRUE(driver_.IsVoiceAlive(sequence));
    Advance(100);  // the 100 ms tone has run out
    // The end is reached while the previous step renders, and it takes one more frame for the
    // driver to free the voice.
    Advance(10);
    EXPECT_FALSE(driver_.IsVoiceAlive(sequence));
}

TEST_F(SoundDriverTest, EndOfBufferCallbacksRunOnTheNextFrame) {
    // Static, so that the callback can reach it without a capture. It therefore outlives the test
    // and has to be emptied before use.
    static std::vector<std::pair<int, std::intptr_t>> calls;
    calls.clear();
    const int voice = driver_.PlayVoice(kCategoryEffects, 2, 1.0f, 0.5f, 0, false);
    driver_.RegisterVoiceEndCallback(voice, 77, [](int v, std::intptr_t value) { calls.emplace_back(v, value); });
    Advance(120);  // the output renders past the end during this frame step
    EXPECT_TRUE(calls.empty()) << "the end is handed to the next frame";
    Advance(10);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(voice, std::intptr_t{77}));
}

TEST_F(SoundDriverTest, DelayedStartsBeginWhenDue) {
    // The result is the slot of the waiting start, not a voice. The start is due at 300 ms
    // exactly: the frame at 200 finds it waiting and the frame at 300 starts it.
    const int slot = driver_.PlayVoiceDelayed(2, kCategoryEffects, 1.0f, 0.5f, 0, false, 300);
    EXPECT_EQ(slot, 1);
    Advance(200);
    EXPECT_EQ(driver_.VoiceSample(1), 0);
    Advance(100);
    EXPECT_EQ(driver_.VoiceSample(1), 2);
    // The file is checked at the call and not when the start falls due. These codes are separate
    // from those of an immediate play, where -5 means a disabled category.
    EXPECT_EQ(driver_.PlayVoiceDelayed(4, kCategoryEffects, 1.0f, 0.5f, 0, false, 10), -5) << "missing file";
}

TEST_F(SoundDriverTest, StreamRestartsOnlyForAnotherTrackAndClosesOnceFadedOut) {
    ASSERT_EQ(driver_.StartStream(1, 0.5f, true), 0);
    EXPECT_TRUE(driver_.IsStreamPlaying());
    Advance(100);
    // Asking for the track that is already playing only changes its volume.
    ASSERT_EQ(driver_.StartStream(1, 0.8f, true), 0);
    EXPECT_FLOAT_EQ(driver_.StreamVolume(), 0.8f);
    EXPECT_TRUE(driver_.IsStreamPlaying());
    // Track 2 has no path and 101 is out of range. Neither failure disturbs the playing stream,
    // which is still track 1 further down.
    EXPECT_EQ(driver_.StartStream(2, 1.0f, true), -4);
    EXPECT_EQ(driver_.StartStream(101, 1.0f, true), -3);
    driver_.FadeStreamVolume(0.0f, 1);
    Advance(500);
    EXPECT_TRUE(driver_.IsStreamFading());
    EXPECT_EQ(driver_.CurrentStream(), 1);
    Advance(500);
    EXPECT_EQ(driver_.CurrentStream(), 0) << "closed on the frame it reached 0";
    EXPECT_FALSE(driver_.IsStreamPlaying());
}

TEST_F(SoundDriverTest, MasterFadeAndReverbReachTheMixer) {
    // A fade of zero seconds takes effect at once, without waiting for a frame.
    driver_.FadeMasterVolume(0.0f, 0);
    EXPECT_FLOAT_EQ(driver_.Mixer()->MasterVolume(), 0.0f);
    driver_.FadeMasterVolume(1.0f, 1);
    Advance(500);
    EXPECT_FLOAT_EQ(driver_.Mixer()->MasterVolume(), 0.5f);
    Advance(500);
    EXPECT_FLOAT_EQ(driver_.Mixer()->MasterVolume(), 1.0f);
}

}  // namespace
