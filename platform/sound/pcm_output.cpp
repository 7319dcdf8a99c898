/*
 * Turns elapsed milliseconds into a frame count, has the mixer render that many float frames, and
 * converts them to PCM bytes.
 */
#include "platform/sound/pcm_output.h"

#include "platform/sound/audio_mixer.h"

#include <algorithm>
#include <cmath>

void ConvertToPcm(const float* values, int count, int bits, std::uint8_t* out) {
    for (int i = 0; i < count; ++i) {
        float v = std::clamp(values[i], -1.0f, 1.0f);
        if (bits == 8) {
            // Silence is 128; -1 becomes 1 and 1 becomes 255.
            out[i] = static_cast<std::uint8_t>(std::lrint(v * 127.0f) + 128);
        } else {
            auto s = static_cast<std::int16_t>(std::lrint(v * 32767.0f));
            out[2 * i] = static_cast<std::uint8_t>(s & 0xFF);
            out[2 * i + 1] = static_cast<std::uint8_t>((s >> 8) & 0xFF);
        }
    }
}

PcmRenderer::PcmRenderer(AudioMixer& mixer, int rate, int bits) : mixer_(mixer), rate_(rate), bits_(bits) {}

// At 22050 Hz, 16 ms make 352800 / 1000 = 352 frames with 800 left over; the next 16 ms then make
// 353.
int PcmRenderer::FramesFor(std::uint32_t elapsedMs) {
    std::uint64_t total = static_cast<std::uint64_t>(elapsedMs) * static_cast<std::uint64_t>(rate_) + remainder_;
    remainder_ = total % 1000;
    // The cap keeps the cast and the buffer sizes computed from it within int.
    return static_cast<int>(std::min<std::uint64_t>(total / 1000, 1u << 24));
}

void PcmRenderer::RenderFrames(int frames, std::vector<std::uint8_t>& bytes) {
    mixed_.resize(static_cast<std::size_t>(2 * frames));
    mixer_.Render(mixed_.data(), frames);
    bytes.resize(static_cast<std::size_t>(2 * frames * (bits_ / 8)));
    ConvertToPcm(mixed_.data(), 2 * frames, bits_, bytes.data());
}
