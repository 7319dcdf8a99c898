/*
 * Plays the mixer through an SDL audio device. SDL calls back on its own thread whenever it needs
 * sound; the callback renders float frames from the mixer and converts them into SDL's buffer.
 * Open must succeed before the device is handed out, and the destructor undoes whatever part of it
 * was done.
 */
#include "platform/sound/audio_device.h"
#include "platform/sound/pcm_output.h"

#include "platform/sound/audio_mixer.h"

#include <SDL.h>

#include <algorithm>
#include <vector>

namespace {

// About 23 ms of sound at 22050 Hz.
constexpr Uint16 kCallbackFrames = 512;

class SdlAudioDevice : public AudioDevice {
public:
    SdlAudioDevice(AudioMixer& mixer, const AudioFormat& format) : mixer_(mixer), format_(format) {}

    ~SdlAudioDevice() override {
        // Closing the device ends the callbacks, so it comes before the members they use are
        // destroyed.
        if (device_ != 0)
            SDL_CloseAudioDevice(device_);
        if (subsystemStarted_)
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }

    bool Open() {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
        subsystemStarted_ = true;
        SDL_AudioSpec want{};
        want.freq = format_.rate;
        want.format = format_.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
        want.channels = 2;
        want.samples = kCallbackFrames;
        want.callback = &SdlAudioDevice::Callback;
        want.userdata = this;
        SDL_AudioSpec have{};
        // With no changes allowed, SDL converts to the hardware's format itself, and the callback
        // can rely on the requested one.
        device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (device_ == 0)
            return false;
        // The device opens paused, so the buffer is sized before the first callback can use it.
        mixed_.resize(2 * kCallbackFrames);
        const char* driver = SDL_GetCurrentAudioDriver();
        driverName_ = driver != nullptr ? driver : "";
        SDL_PauseAudioDevice(device_, 0);
        return true;
    }

    std::string Description() const override {
        // SDL's "dummy" and "disk" drivers only pretend to play.
        bool emulated = driverName_ == "dummy" || driverName_ == "disk";
        return std::string(emulated ? "Emulated " : "") + "SDL " + driverName_ + ", " + std::to_string(format_.rate) +
               " Hz " + std::to_string(format_.bits) + "-bit stereo";
    }

    void Pump(std::uint32_t) override {}

private:
    static void Callback(void* user, Uint8* stream, int length) {
        auto* self = static_cast<SdlAudioDevice*>(user);
        // 4 bytes for 16-bit stereo, 2 for 8-bit.
        const int bytesPerFrame = 2 * self->format_.bits / 8;
        int frames = length / bytesPerFrame;
        while (frames > 0) {
            // mixed_ holds kCallbackFrames stereo frames, so a longer request is served in several
            // blocks.
            int block = std::min<int>(frames, kCallbackFrames);
            self->mixer_.Render(self->mixed_.data(), block);
            ConvertToPcm(self->mixed_.data(), 2 * block, self->format_.bits, stream);
            stream += block * bytesPerFrame;
            frames -= block;
        }
    }

    AudioMixer& mixer_;
    AudioFormat format_;
    SDL_AudioDeviceID device_ = 0;
    bool subsystemStarted_ = false;
    std::string driverName_;
    std::vector<float> mixed_;
};

}  // namespace

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer, const AudioFormat& format) {
    // SDL keeps a raw pointer to this object as callback data, so it is built on the heap, where
    // its address stays the same.
    auto device = std::make_unique<SdlAudioDevice>(mixer, format);
    if (!device->Open())
        return nullptr;
    return device;
}
