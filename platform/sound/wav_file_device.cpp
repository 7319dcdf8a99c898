/*
 * Writes the mixer's output to a WAV file. The constructor puts down a header with zero data
 * bytes, each Pump renders the elapsed time and appends it, and the destructor goes back to write
 * the header again with the final sizes. The file is complete only after destruction.
 */
#include "platform/sound/audio_device.h"
#include "platform/sound/pcm_output.h"

#include <cstdio>

namespace {

// Shifting gives the low byte first whatever the host's byte order.
void PutLe(std::FILE* file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

class WavFileDevice : public AudioDevice {
public:
    WavFileDevice(AudioMixer& mixer, const AudioFormat& format, std::FILE* file)
        : renderer_(mixer, format.rate, format.bits), file_(file) {
        WriteHeader();
    }

    ~WavFileDevice() override {
        // The header has a fixed length of 44 bytes, so the second one covers the first exactly
        // and leaves the samples alone.
        std::fseek(file_, 0, SEEK_SET);
        WriteHeader();
        std::fclose(file_);
    }

    std::string Description() const override { return "WAV file output, " + std::to_string(renderer_.Rate()) + " Hz"; }

    void Pump(std::uint32_t elapsedMs) override {
        renderer_.RenderFrames(renderer_.FramesFor(elapsedMs), bytes_);
        // Counts the bytes fwrite accepted, so the header's size follows what was written.
        dataBytes_ += static_cast<std::uint32_t>(std::fwrite(bytes_.data(), 1, bytes_.size(), file_));
    }

private:
    void WriteHeader() {
        // Bytes per stereo frame: 2 * 16 / 8 = 4 at 16 bits.
        const std::uint32_t blockAlign = 2 * static_cast<std::uint32_t>(renderer_.Bits()) / 8;
        std::fwrite("RIFF", 1, 4, file_);
        // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36.
        PutLe(file_, 36 + dataBytes_, 4);
        std::fwrite("WAVEfmt ", 1, 8, file_);
        PutLe(file_, 16, 4);
        PutLe(file_, 1, 2);  // PCM
        PutLe(file_, 2, 2);
        PutLe(file_, static_cast<std::uint32_t>(renderer_.Rate()), 4);
        PutLe(file_, blockAlign * static_cast<std::uint32_t>(renderer_.Rate()), 4);
        PutLe(file_, blockAlign, 2);
        PutLe(file_, static_cast<std::uint32_t>(renderer_.Bits()), 2);
        std::fwrite("data", 1, 4, file_);
        PutLe(file_, dataBytes_, 4);
    }

    PcmRenderer renderer_;
    std::FILE* file_;
    std::uint32_t dataBytes_ = 0;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenWavFileDevice(AudioMixer& mixer, const AudioFormat& format, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr)
        return nullptr;
    return std::make_unique<WavFileDevice>(mixer, format, file);
}
