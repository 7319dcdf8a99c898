#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

// A decoded sound: 32-bit float frames, interleaved by channel, at the
// file's own rate.
struct PcmSample {
    int rate = 0;
    int channels = 0;
    std::vector<float> values;

    std::int64_t FrameCount() const {
        return channels > 0 ? static_cast<std::int64_t>(values.size()) / channels : 0;
    }
};

// Decodes a whole sound file held in memory; the decoder tells the type from
// the file's own header (WAV, AIFF, FLAC, Ogg, MP3 ...). Mono and stereo files
// are read; null for anything else or a file it cannot read.
std::shared_ptr<const PcmSample> DecodeSoundImage(const void* data, std::size_t size);
