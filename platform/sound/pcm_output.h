#pragma once

#include <cstdint>
#include <vector>

class AudioMixer;

// Renders elapsed time from a mixer into PCM bytes, keeping the fraction of
// a frame that a millisecond count leaves over for the next call.
class PcmRenderer {
public:
    PcmRenderer(AudioMixer& mixer, int rate, int bits);

    // Mixes frames frames into bytes of the output format (16-bit signed
    // little-endian or 8-bit unsigned, stereo).
    void RenderFrames(int frames, std::vector<std::uint8_t>& bytes);
    // The frames that elapsedMs milliseconds make at the rate.
    int FramesFor(std::uint32_t elapsedMs);

    int Rate() const { return rate_; }
    int Bits() const { return bits_; }

private:
    AudioMixer& mixer_;
    int rate_;
    int bits_;
    std::uint64_t remainder_ = 0;
    std::vector<float> mixed_;
};

// Converts float stereo values to the output format.
void ConvertToPcm(const float* values, int count, int bits, std::uint8_t* out);
