#pragma once

#include <cstdint>
#include <memory>
#include <string>

class AudioMixer;

// The PCM format an output device is opened with; always stereo.
struct AudioFormat {
    int rate = 22050;
    int bits = 16;  // 16 signed or 8 unsigned
};

// Where the mixed sound goes. A device pulls from the mixer it was opened
// with, which must outlive it.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // A short description of the output, such as "SDL pulseaudio, 22050 Hz
    // 16-bit stereo". Outputs that only pretend to play say "Emulated".
    virtual std::string Description() const = 0;

    // Called once per game frame with the milliseconds since the last call.
    // Devices without a clock of their own render that much sound here; a
    // sound card's device renders on its own thread and ignores it.
    virtual void Pump(std::uint32_t elapsedMs) = 0;
};

// The output paths tried by the sound driver.
inline constexpr int kPrimaryAudioPath = 0;
inline constexpr int kFallbackAudioPath = 1;

// Opens the output of a path with the format; null when it cannot.
// The primary path is the sound card through SDL, unless the environment
// variable GAME_SOUND_DEVICE names another: "null" (render and discard) or
// "file:<path>" (a 16-bit stereo WAV file of everything mixed). The fallback
// path is the null device, which always opens.
std::unique_ptr<AudioDevice> OpenAudioDevice(int path, AudioMixer& mixer, const AudioFormat& format);

std::unique_ptr<AudioDevice> OpenSdlAudioDevice(AudioMixer& mixer, const AudioFormat& format);
std::unique_ptr<AudioDevice> OpenNullAudioDevice(AudioMixer& mixer, const AudioFormat& format);
// Writes the mixed stream to a WAV file of the format; the header's sizes
// are completed when the device closes. Null when the file cannot be made.
std::unique_ptr<AudioDevice> OpenWavFileDevice(AudioMixer& mixer, const AudioFormat& format, const std::string& path);
