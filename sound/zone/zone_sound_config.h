#pragma once

#include "sound/zone/sound_region.h"

#include <cstdint>
#include <memory>

class SoundDriver;
class SoundManager;

inline constexpr int kSoundRegions = 64;

// The zone's reverb: while on, voices started from the sound tables and the
// regions get the wet and dry levels.
struct ZoneReverb {
    bool on = false;
    float wet = 0.0f;
    float dry = 0.0f;
};

// The sound regions of the current zone, from its sounds.dat.
class ZoneSoundConfig {
public:
    ZoneSoundConfig(SoundDriver& driver, SoundManager& manager);

    void Reset();
    bool Load(const char* path);
    void Frame(float gameTime, std::int32_t zoneX, std::int32_t zoneY, const RegionSurroundings& around);

    const ZoneReverb& Reverb() const { return reverb_; }
    void SetReverb(const ZoneReverb& reverb) { reverb_ = reverb; }
    const SoundRegion& Region(int r) const { return regions_[r]; }

private:
    SoundDriver& driver_;
    SoundManager& manager_;
    ZoneReverb reverb_;
    std::unique_ptr<SoundRegion[]> regions_;
};
