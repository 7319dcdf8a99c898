/*
 * Makes a temporary folder of sound files and supplies the clock, output and voice count for a
 * sound test. WriteTone computes samples, WriteWav puts a header before them, and Write stores the
 * bytes. SoundTestClock reads the variable that SoundTestTime hands out by reference, so assigning
 * through that reference moves the clock.
 */
#include "tests/support/sound_install.h"

#include "sound/system/sound_system.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

// Appends the low bytes of the value, least significant first, whatever the machine's own byte
// order: 44100 in 4 bytes becomes 44 AC 00 00.
void PutLe(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

}  // namespace

SoundInstall::SoundInstall() {
    char pattern[] = "/tmp/sound_install_XXXXXX";
    root_ = mkdtemp(pattern);
    previous_ = std::filesystem::current_path().string();
    std::filesystem::current_path(root_);
}

SoundInstall::~SoundInstall() {
    std::filesystem::current_path(previous_);
    // With an error code remove_all reports failure without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
}

void SoundInstall::Write(const std::string& path, const std::string& text) const {
    const std::filesystem::path full = std::filesystem::path(root_) / path;
    std::filesystem::create_directories(full.parent_path());
    std::ofstream(full, std::ios::binary) << text;
}

void SoundInstall::WriteWav(const std::string& path, int rate, int channels, const std::vector<std::int16_t>& values) const {
    std::string bytes = "RIFF";
    const auto dataBytes = static_cast<std::uint32_t>(values.size() * 2);
    // The RIFF size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk, 8
    // for the data chunk's header, then the samples. Four samples are 8 bytes, so 44 is written.
    PutLe(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    PutLe(bytes, 16, 4);
    PutLe(bytes, 1, 2);
    PutLe(bytes, static_cast<std::uint32_t>(channels), 2);
    PutLe(bytes, static_cast<std::uint32_t>(rate), 4);
    // Bytes per second: 22050 Hz in stereo gives 22050 * 2 * 2 = 88200.
    PutLe(bytes, static_cast<std::uint32_t>(rate * channels * 2), 4);
    PutLe(bytes, static_cast<std::uint32_t>(channels * 2), 2);
    PutLe(bytes, 16, 2);
    bytes += "data";
    PutLe(bytes, dataBytes, 4);
    for (std::int16_t v : values)
        PutLe(bytes, static_cast<std::uint16_t>(v), 2);
    Write(path, bytes);
}

void SoundInstall::WriteTone(const std::string& path, int rate, int frames, double frequency) const {
    std::vector<std::int16_t> values(static_cast<std::size_t>(frames));
    // 16383 is half of the 16-bit peak 32767. At a rate of 8000 and 1000 Hz a period takes 8
    // frames, so frame 2 holds the peak.
    for (int i = 0; i < frames; ++i)
        values[static_cast<std::size_t>(i)] =
            static_cast<std::int16_t>(std::lround(16383.0 * std::sin(2.0 * M_PI * frequency * i / rate)));
    WriteWav(path, rate, 1, values);
}

std::uint32_t& SoundTestTime() {
    // The value carries over from test to test within one program, so a test should work with
    // differences or set it first.
    static std::uint32_t now = 1000;
    return now;
}

std::uint32_t SoundTestClock() {
    return SoundTestTime();
}

SoundDriver::DeviceOpener NullSoundOutput() {
    return [](int, AudioMixer& mixer, const AudioFormat& format) { return OpenNullAudioDevice(mixer, format); };
}

int PlayingSoundVoices() {
    int count = 0;
    // Driver voices are numbered from 1, so the last one is kDriverVoices itself.
    for (int v = 1; v <= kDriverVoices; ++v)
        count += TheSoundDriver().VoiceSample(v) != 0;
    return count;
}
