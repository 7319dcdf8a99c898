#pragma once

#include "sound/driver/sound_driver.h"

#include <cstdint>
#include <string>
#include <vector>

// A small sound installation made for one test in a temporary folder: the
// working folder moves into it while the object lives, so that the game's
// relative data names ("Sounds\\Tessin_sounds.csv") find its files.
class SoundInstall {
public:
    SoundInstall();
    ~SoundInstall();
    SoundInstall(const SoundInstall&) = delete;
    SoundInstall& operator=(const SoundInstall&) = delete;

    const std::string& Root() const { return root_; }
    // Writes a text file, making its folders.
    void Write(const std::string& path, const std::string& text) const;
    // Writes a 16-bit PCM WAV file of the frames (interleaved when stereo).
    void WriteWav(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& values) const;
    // A sine tone of the frequency, amplitude 0.5.
    void WriteTone(const std::string& path, int rate, int frames, double frequency) const;

private:
    std::string root_;
    std::string previous_;
};

// A clock for the sound system that moves only when a test moves it.
std::uint32_t& SoundTestTime();
std::uint32_t SoundTestClock();

// An output that opens the null device on every path.
SoundDriver::DeviceOpener NullSoundOutput();

// The number of driver voices of the sound system playing a sample now.
int PlayingSoundVoices();
