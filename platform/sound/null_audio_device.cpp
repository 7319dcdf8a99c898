#include "platform/sound/audio_device.h"
#include "platform/sound/pcm_output.h"

namespace {

// Mixes in real time as the game's frames pass and drops the result, so
// that voices still advance, end and report their ends without a card.
class NullAudioDevice : public AudioDevice {
public:
    NullAudioDevice(AudioMixer& mixer, const AudioFormat& format) : renderer_(mixer, format.rate, format.bits) {}

    std::string Description() const override {
        return "Emulated null output, " + std::to_string(renderer_.Rate()) + " Hz " +
               std::to_string(renderer_.Bits()) + "-bit stereo";
    }

    void Pump(std::uint32_t elapsedMs) override { renderer_.RenderFrames(renderer_.FramesFor(elapsedMs), bytes_); }

private:
    PcmRenderer renderer_;
    std::vector<std::uint8_t> bytes_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenNullAudioDevice(AudioMixer& mixer, const AudioFormat& format) {
    return std::make_unique<NullAudioDevice>(mixer, format);
}
