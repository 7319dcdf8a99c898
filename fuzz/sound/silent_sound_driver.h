#pragma once

#include "sound/driver/sound_driver.h"

#include <cstdint>
#include <memory>
#include <string>

// A started sound driver for the sound fuzz targets: its output mixes
// nothing (the targets look at the bookkeeping, not at the sound) and its
// clock moves only when a target moves it.
inline std::uint32_t& FuzzSoundTime() {
    static std::uint32_t now = 1000000;
    return now;
}

inline SoundDriver& SilentSoundDriver() {
    class SilentDevice : public AudioDevice {
    public:
        std::string Description() const override { return "silent"; }
        void Pump(std::uint32_t) override {}
    };
    static SoundDriver driver([](int, AudioMixer&, const AudioFormat&) { return std::make_unique<SilentDevice>(); },
                              [] { return FuzzSoundTime(); });
    if (!driver.Started())
        driver.StartSoundDriver();
    return driver;
}
