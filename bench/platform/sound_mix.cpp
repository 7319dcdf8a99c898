// CPU time of one second of mixed sound: 32 looping voices at rates that
// all need resampling, a reverb send on each, and the master volume, mixed
// in the output thread's 512-frame pieces. Beside it, in the same run, the
// time libsndfile takes only to decode the same 32 seconds of 16-bit audio
// from memory. Goal: the mix under 1 % of one core (10 ms per second).

#include "bench/support/allocation_counter.h"
#include "platform/sound/audio_mixer.h"
#include "platform/sound/pcm_sample.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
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

void BM_Mix32VoicesWithReverb(benchmark::State& state) {
    AudioMixer mixer(kRate);
    mixer.SetReverb(1.8f, 0.03f, 0.4f);
    for (int v = 0; v < kMixerVoices; ++v) {
        const std::string& image = Images()[static_cast<std::size_t>(v)];
        const int voice = mixer.AllocateVoice();
        mixer.InitVoice(voice, DecodeSoundImage(image.data(), image.size()));
        // Every voice is pitched off its file's rate.
        mixer.SetVoiceRate(voice, mixer.VoiceNativeRate(voice) * (90 + v) / 100);
        mixer.SetVoiceVolumePan(voice, 0.5f, static_cast<float>(v) / kMixerVoices);
        mixer.SetVoiceReverbLevels(voice, 1.0f, 0.3f);
        mixer.SetVoiceLoopCount(voice, 0);
        mixer.StartVoice(voice);
    }
    std::vector<float> out(2 * kPiece);
    mixer.Render(out.data(), kPiece);  // settles the first-use allocations
    const std::uint64_t before = AllocationCount();
    for (auto _ : state) {
        for (int done = 0; done < kRate; done += kPiece)
            mixer.Render(out.data(), kPiece);
        benchmark::DoNotOptimize(out.data());
    }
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
