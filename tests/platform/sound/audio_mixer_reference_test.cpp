// The mixer's output on the WAV file device against a numpy reference of
// the same scenarios (mixer_reference.py): rate changes, volume, pan,
// resampling, loops, volume fades and the master volume. Tolerance: 2 LSB
// of the 16-bit output, for float rounding in the interpolation.

#include "platform/sound/audio_device.h"
#include "platform/sound/audio_mixer.h"
#include "platform/sound/pcm_sample.h"
#include "tests/support/python_runner.h"
#include "tests/support/sound_install.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <sstream>

namespace {

constexpr int kRate = 22050;
constexpr int kBlockMs = 20;
// 22050 * 20 / 1000 is exactly 441, so no fraction of a frame is lost between blocks. The script
// is given the same figure and changes volumes at the same frames as the mixer.
constexpr int kBlockFrames = kRate * kBlockMs / 1000;
// Twelve blocks make 240 ms, or 5292 frames.
constexpr int kBlocks = 12;
constexpr int kToleranceLsb = 2;

// One sound in a mix. The rate is the playback rate, which may differ from the file's own; a pan
// of 0.5 is the centre and 1.0 hard right; a loop count of 0 repeats without end. Render indexes
// volumes by block, so it must hold kBlocks entries.
struct VoiceCase {
    std::string wav;
    int rate;
    float pan;
    int loops;
    std::vector<float> volumes;  // one per block
};

struct MixCase {
    std::string name;
    std::vector<VoiceCase> voices;
    std::vector<float> master;  // one per block
};

std::vector<float> Constant(float value) {
    return std::vector<float>(kBlocks, value);
}

// Both ends are included, hence the division by kBlocks - 1. Ramp(1, 0) gives 1 for block 0, about
// 0.909 for block 1 and exactly 0 for block 11.
std::vector<float> Ramp(float from, float to) {
    std::vector<float> values;
    for (int b = 0; b < kBlocks; ++b)
        values.push_back(from + (to - from) * static_cast<float>(b) / (kBlocks - 1));
    return values;
}

std::string Json(const std::vector<float>& values) {
    std::ostringstream out;
    out << "[";
    // The stream writes six significant digits, so 1/11 becomes 0.0909091, an error far below the
    // tolerance.
    for (std::size_t i = 0; i < values.size(); ++i)
        out << (i ? "," : "") << values[i];
    return out.str() + "]";
}

std::shared_ptr<const PcmSample> Decode(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DecodeSoundImage(bytes.data(), bytes.size());
}

// Plays one case through the mixer into a WAV file. It returns void because the ASSERT macros
// require that. The device is handed the mixer, so it is declared after it and destroyed first;
// both are gone on return, before the script reads the output.
void Render(const MixCase& mix, const std::string& output, const std::string& root) {
    AudioMixer mixer(kRate);
    std::unique_ptr<AudioDevice> device = OpenWavFileDevice(mixer, AudioFormat{kRate, 16}, output);
    ASSERT_NE(device, nullptr);
    std::vector<int> handles;
    for (const VoiceCase& voice : mix.voices) {
        const int handle = mixer.AllocateVoice();
        ASSERT_TRUE(mixer.InitVoice(handle, Decode(root + "/" + voice.wav)));
        mixer.SetVoiceRate(handle, voice.rate);
        mixer.SetVoiceLoopCount(handle, voice.loops);
        mixer.StartVoice(handle);
        handles.push_back(handle);
    }
    for (int b = 0; b < kBlocks; ++b) {
        // Volume, pan and master are set before the pump, so block b is rendered with entry b of
        // each list.
        for (std::size_t v = 0; v < mix.voices.size(); ++v)
            mixer.SetVoiceVolumePan(handles[v], mix.voices[v].volumes[static_cast<std::size_t>(b)], mix.voices[v].pan);
        mixer.SetMasterVolume(mix.master[static_cast<std::size_t>(b)]);
        device->Pump(kBlockMs);
    }
}

TEST(AudioMixerReference, MatchesTheNumpyMixSampleBySample) {
    SoundInstall install;
    install.WriteTone("tone22k.wav", 22050, 4000, 440.0);
    install.WriteTone("tone11k.wav", 11025, 3000, 300.0);
    install.WriteTone("short.wav", 22050, 300, 1000.0);
    // The two channels differ in amplitude, sign and frequency, so swapping or merging them would
    // change the output. The 2000 frames run out in the fifth block when played once at 22050,
    // which also covers a voice that ends in the middle of a block.
    std::vector<std::int16_t> stereo;
    for (int i = 0; i < 2000; ++i) {
        stereo.push_back(static_cast<std::int16_t>(12000.0 * std::sin(i * 0.05)));
        stereo.push_back(static_cast<std::int16_t>(-9000.0 * std::sin(i * 0.11)));
    }
    install.WriteWav("stereo.wav", 22050, 2, stereo);

    // A voice lists its file, rate, pan, loops and volumes, and the master volumes follow the
    // voices. Rates that differ from 22050 exercise interpolation: 30011 steps about 1.361 source
    // frames per output frame, 17000 about 0.771, and the stereo sound at 11025 exactly 0.5.
    const std::vector<MixCase> cases = {
        {"plain", {{"tone22k.wav", 22050, 0.5f, 1, Constant(1.0f)}}, Constant(1.0f)},
        {"volume_and_pan", {{"tone22k.wav", 22050, 0.2f, 1, Constant(0.5f)}}, Constant(1.0f)},
        {"hard_right", {{"tone22k.wav", 22050, 1.0f, 1, Constant(0.8f)}}, Constant(1.0f)},
        {"upsampled_11k", {{"tone11k.wav", 11025, 0.5f, 1, Constant(1.0f)}}, Constant(1.0f)},
        {"pitched_up", {{"tone22k.wav", 30011, 0.5f, 1, Constant(1.0f)}}, Constant(1.0f)},
        {"three_passes", {{"short.wav", 22050, 0.5f, 3, Constant(1.0f)}}, Constant(1.0f)},
        {"endless_loop_pitched", {{"short.wav", 17000, 0.7f, 0, Constant(0.9f)}}, Constant(1.0f)},
        {"stereo_sample", {{"stereo.wav", 22050, 0.6f, 1, Constant(1.0f)}}, Constant(1.0f)},
        {"fade_out", {{"tone22k.wav", 22050, 0.5f, 0, Ramp(1.0f, 0.0f)}}, Constant(1.0f)},
        {"master_fade_in", {{"tone22k.wav", 22050, 0.5f, 0, Constant(1.0f)}}, Ramp(0.0f, 1.0f)},
        {"two_voices",
         {{"tone22k.wav", 22050, 0.5f, 0, Constant(1.0f)}, {"stereo.wav", 11025, 0.3f, 0, Constant(1.0f)}},
         Constant(1.0f)},
    };
    // The same cases are described to the script as JSON, together with the path of each rendered
    // file, so both sides work from one table.
    std::ostringstream mixes;
    mixes << "{\"rate\":" << kRate << ",\"block\":" << kBlockFrames << ",\"blocks\":" << kBlocks << ",\"scenarios\":[";
    for (std::size_t c = 0; c < cases.size(); ++c) {
        const MixCase& mix = cases[c];
        const std::string output = install.Root() + "/out_" + mix.name + ".wav";
        Render(mix, output, install.Root());
        mixes << (c ? "," : "") << "{\"name\":\"" << mix.name << "\",\"output\":\"" << output
             << "\",\"master\":" << Json(mix.master) << ",\"voices\":[";
        for (std::size_t v = 0; v < mix.voices.size(); ++v) {
            const VoiceCase& voice = mix.voices[v];
            mixes << (v ? "," : "") << "{\"wav\":\"" << install.Root() << "/" << voice.wav << "\",\"rate\":" << voice.rate
                 << ",\"pan\":" << voice.pan << ",\"loops\":" << voice.loops << ",\"volumes\":" << Json(voice.volumes)
                 << "}";
        }
        mixes << "]}";
    }
    mixes << "]}";
    install.Write("mixes.json", mixes.str());

    CommandOutput result = CaptureCommand(std::string(GAME_TEST_PYTHON) + " " + GAME_SOURCE_DIR +
                                          "/tests/platform/sound/mixer_reference.py " + install.Root() + "/mixes.json");
    ASSERT_TRUE(result.Succeeded()) << result.m_kText;
    std::map<std::string, std::string> errors;
    std::istringstream lines(result.m_kText);
    std::string name, error;
    // The script's output is read as pairs of case name and largest error split at white space, so
    // a case name must not contain a space.
    while (lines >> name >> error)
        errors[name] = error;
    for (const MixCase& mix : cases) {
        // Presence is asserted first, because indexing the map with an absent name would insert an
        // empty string and std::stoi would throw on it.
        ASSERT_EQ(errors.count(mix.name), 1u) << mix.name << "\n" << result.m_kText;
        EXPECT_LE(std::stoi(errors[mix.name]), kToleranceLsb) << mix.name;
    }
}

// Mixer and sample share a rate of 1000, so one sample value lasts one output frame and two passes
// of 100 values end at frames 100 and 200. The first render stops at 150, past the first end and
// halfway into the second pass; the next one reaches 250, past the last end.
TEST(AudioMixer, ReportsEachPassEndOnceAskedAndEndsAfterTheLastPass) {
    AudioMixer mixer(1000);
    auto sample = std::make_shared<PcmSample>();
    sample->rate = 1000;
    sample->channels = 1;
    sample->values.assign(100, 0.25f);
    const int voice = mixer.AllocateVoice();
    ASSERT_TRUE(mixer.InitVoice(voice, sample));
    mixer.SetVoiceLoopCount(voice, 2);
    mixer.StartVoice(voice);
    mixer.RequestEndEvent(voice, true);
    // The output is interleaved stereo, two floats a frame, even for a mono sample.
    std::vector<float> out(2 * 150);
    mixer.Render(out.data(), 150);
    EXPECT_EQ(mixer.TakeEndEvents(), std::vector<int>{voice});
    EXPECT_EQ(mixer.VoiceStatus(voice), kVoicePlaying);
    // The request was used up: the second end is not reported.
    mixer.Render(out.data(), 100);
    EXPECT_TRUE(mixer.TakeEndEvents().empty());
    EXPECT_EQ(mixer.VoiceStatus(voice), kVoiceDone);
}

TEST(PcmSample, DamagedImagesDecodeToNothing) {
    // The image breaks off right after the name of the format chunk, before its size. It contains
    // zero bytes, so its length comes from sizeof, less the terminator, and not from a string
    // function.
    const char truncatedHeader[] = "RIFF\x24\x00\x00\x00WAVEfmt ";
    EXPECT_EQ(DecodeSoundImage(truncatedHeader, sizeof(truncatedHeader) - 1), nullptr);
    EXPECT_EQ(DecodeSoundImage("not a sound", 11), nullptr);
    EXPECT_EQ(DecodeSoundImage(nullptr, 0), nullptr);
}

}  // namespace
