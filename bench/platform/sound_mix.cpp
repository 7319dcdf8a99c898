// CPU time of one second of mixed sound: 32 looping voices at rates that
// all need resampling, a reverb send on each, and the master volume, mixed
// in the output thread's 512-frame pieces. In paired rounds beside a plain
// float mixing loop of the same voices into the same output (the same linear
// resampling, gains, reverb and master volume, without the mixer's voice
// handling): the mixer's own cost, goal at most 1.1 times the loop. Then the
// mix alone against its budget (under 1 % of one core, 10 ms per second),
// and the time libsndfile takes only to decode the same 32 seconds of 16-bit
// audio from memory.

#include "bench/support/allocation_counter.h"
#include "bench/support/paired_rounds.h"
#include "platform/sound/audio_mixer.h"
#include "platform/sound/pcm_sample.h"
#include "platform/sound/simple_reverb.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr int kPiece = 512;

void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// One second of a 16-bit mono tone as a WAV file image.
std::string ToneImage(int rate, double frequency) {
    std::string image = "RIFF";
    PutLe(image, 36 + 2 * static_cast<std::uint32_t>(rate), 4);
    image += "WAVEfmt ";
    PutLe(image, 16, 4);
    PutLe(image, 1, 2);
    PutLe(image, 1, 2);
    PutLe(image, static_cast<std::uint32_t>(rate), 4);
    PutLe(image, 2 * static_cast<std::uint32_t>(rate), 4);
    PutLe(image, 2, 2);
    PutLe(image, 16, 2);
    image += "data";
    PutLe(image, 2 * static_cast<std::uint32_t>(rate), 4);
    for (int i = 0; i < rate; ++i)
        PutLe(image, static_cast<std::uint16_t>(std::lround(12000.0 * std::sin(2 * M_PI * frequency * i / rate))), 2);
    return image;
}

const std::vector<std::string>& Images() {
    static const std::vector<std::string> images = [] {
        std::vector<std::string> out;
        for (int v = 0; v < kMixerVoices; ++v)
            out.push_back(ToneImage(v % 2 ? 11025 : 22050, 200.0 + 37.0 * v));
        return out;
    }();
    return images;
}

constexpr float kReverbTime = 1.8f;
constexpr float kReverbPreDelay = 0.03f;
constexpr float kReverbDamping = 0.4f;
constexpr float kVolume = 0.5f;
constexpr float kDry = 1.0f;
constexpr float kWet = 0.3f;

float PanOf(int voice) { return static_cast<float>(voice) / kMixerVoices; }

// The 32 voices started on a mixer, each pitched off its file's rate.
void StartVoices(AudioMixer& mixer) {
    mixer.SetReverb(kReverbTime, kReverbPreDelay, kReverbDamping);
    for (int v = 0; v < kMixerVoices; ++v) {
        const std::string& image = Images()[static_cast<std::size_t>(v)];
        const int voice = mixer.AllocateVoice();
        mixer.InitVoice(voice, DecodeSoundImage(image.data(), image.size()));
        mixer.SetVoiceRate(voice, mixer.VoiceNativeRate(voice) * (90 + v) / 100);
        mixer.SetVoiceVolumePan(voice, kVolume, PanOf(v));
        mixer.SetVoiceReverbLevels(voice, kDry, kWet);
        mixer.SetVoiceLoopCount(voice, 0);
        mixer.StartVoice(voice);
    }
}

// The peer: the same voices mixed by a plain loop, looping mono samples
// resampled linearly, dry to both channels by the pan and a reverb send.
class PlainMix {
public:
    PlainMix() : reverb_(kRate), wet_(kPiece) {
        reverb_.Configure(kReverbTime, kReverbPreDelay, kReverbDamping);
        for (int v = 0; v < kMixerVoices; ++v) {
            const std::string& image = Images()[static_cast<std::size_t>(v)];
            Voice voice;
            voice.sample = DecodeSoundImage(image.data(), image.size());
            voice.step = static_cast<double>(voice.sample->rate * (90 + v) / 100) / kRate;
            const float left = kVolume * std::min(1.0f, 2.0f * (1.0f - PanOf(v)));
            const float right = kVolume * std::min(1.0f, 2.0f * PanOf(v));
            voice.left = left * kDry;
            voice.right = right * kDry;
            voice.send = 0.5f * (left + right) * kWet;
            voices_.push_back(std::move(voice));
        }
    }

    void Render(float* out, int frames) {
        std::fill(out, out + 2 * frames, 0.0f);
        std::fill(wet_.begin(), wet_.begin() + frames, 0.0f);
        for (Voice& voice : voices_) {
            const float* values = voice.sample->values.data();
            const auto length = static_cast<double>(voice.sample->values.size());
            const auto last = static_cast<std::int64_t>(voice.sample->values.size()) - 1;
            double position = voice.position;
            for (int i = 0; i < frames; ++i) {
                const auto at = static_cast<std::int64_t>(position);
                const float fraction = static_cast<float>(position - static_cast<double>(at));
                const float a = values[at];
                const float value = a + (values[at < last ? at + 1 : 0] - a) * fraction;
                out[2 * i] += value * voice.left;
                out[2 * i + 1] += value * voice.right;
                wet_[static_cast<std::size_t>(i)] += value * voice.send;
                position += voice.step;
                if (position >= length)
                    position = std::fmod(position, length);
            }
            voice.position = position;
        }
        reverb_.Process(wet_.data(), out, frames);
        for (int i = 0; i < 2 * frames; ++i)
            out[i] *= kMaster;
    }

private:
    static constexpr float kMaster = 1.0f;
    struct Voice {
        std::shared_ptr<const PcmSample> sample;
        double step = 0.0;
        double position = 0.0;
        float left = 0.0f;
        float right = 0.0f;
        float send = 0.0f;
    };
    std::vector<Voice> voices_;
    SimpleReverb reverb_;
    std::vector<float> wet_;
};

void MixOneSecond(AudioMixer& mixer, float* out) {
    for (int done = 0; done < kRate; done += kPiece)
        mixer.Render(out, kPiece);
    benchmark::DoNotOptimize(out);
}

void BM_MixerBesidePlainMixingLoop(benchmark::State& state) {
    AudioMixer mixer(kRate);
    StartVoices(mixer);
    PlainMix plain;
    std::vector<float> out(2 * kPiece);
    RunPairedRounds<ThreadCpuClock>(
        state, [&] { MixOneSecond(mixer, out.data()); },
        [&] {
            for (int done = 0; done < kRate; done += kPiece)
                plain.Render(out.data(), kPiece);
            benchmark::DoNotOptimize(out.data());
        });
}
BENCHMARK(BM_MixerBesidePlainMixingLoop)->Unit(benchmark::kMillisecond)->Iterations(100);

void BM_Mix32VoicesWithReverb(benchmark::State& state) {
    AudioMixer mixer(kRate);
    StartVoices(mixer);
    std::vector<float> out(2 * kPiece);
    mixer.Render(out.data(), kPiece);  // settles the first-use allocations
    const std::uint64_t before = AllocationCount();
    for (auto _ : state)
        MixOneSecond(mixer, out.data());
    state.counters["allocations_per_second_of_sound"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.SetLabel("one iteration = 1 s of 22050 Hz stereo output");
}
BENCHMARK(BM_Mix32VoicesWithReverb)->Unit(benchmark::kMillisecond);

void BM_DecodeTheSame32SecondsWithLibsndfile(benchmark::State& state) {
    for (auto _ : state) {
        for (const std::string& image : Images())
            benchmark::DoNotOptimize(DecodeSoundImage(image.data(), image.size()));
    }
    state.SetLabel("one iteration = 32 one-second files decoded from memory");
}
BENCHMARK(BM_DecodeTheSame32SecondsWithLibsndfile)->Unit(benchmark::kMillisecond);

}  // namespace
