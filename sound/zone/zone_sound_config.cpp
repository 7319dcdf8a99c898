/*
 * Holds the zone's sound regions with the reverb they share and passes each frame on to them. Load
 * reads the reverb, then one section per region, and Frame gives every region the same
 * surroundings. Until the driver has started, Reset, Load and Frame do nothing. Load does not
 * empty the regions, so Reset must come before another zone is loaded, or new sounds join the old
 * ones.
 */
#include "sound/zone/zone_sound_config.h"

#include "sound/driver/sound_driver.h"
#include "sound/manager/sound_manager.h"
#include "util/ini/ini_reader.h"
#include "util/stream/file_stream.h"

#include <cstdio>

ZoneSoundConfig::ZoneSoundConfig(SoundDriver& driver, SoundManager& manager)
    : driver_(driver), manager_(manager), regions_(std::make_unique<SoundRegion[]>(kSoundRegions)) {}

void ZoneSoundConfig::Reset() {
    if (!driver_.Started())
        return;
    for (int r = 0; r < kSoundRegions; ++r)
        regions_[r].Clear(driver_);
}

bool ZoneSoundConfig::Load(const char* path) {
    if (!driver_.Started())
        return false;
    FileStream file(path);
    if (!file.IsRead())
        return false;
    IniReader reader(file);
    // Switched off first, so a file without usable reverb values does not keep the last zone's.
    reverb_ = ZoneReverb{};
    if (reader.FindSection("reverb")) {
        int enable = 0;
        reader.GetInt("enable_reverb", &enable, 0);
        if (enable != 0) {
            float time = 0.0f, preDelay = 0.0f, damping = 0.0f;
            reader.GetFloat("reverb_time", &time, 0.0f);
            reader.GetFloat("reverb_pre_delay", &preDelay, 0.0f);
            reader.GetFloat("reverb_damping", &damping, 0.0f);
            // A zero in any of the three leaves the reverb off.
            if (time != 0.0f && preDelay != 0.0f && damping != 0.0f) {
                driver_.SetMasterReverb(time, preDelay, damping);
                reverb_.on = true;
                reader.GetFloat("global_sound_wet_level", &reverb_.wet, 0.0f);
                reader.GetFloat("global_sound_dry_level", &reverb_.dry, 0.0f);
            }
        }
    }
    // Stands outside the block so that the manager also hears when reverb is off.
    manager_.SetReverbOn(reverb_.on);
    // One time for all regions, so their waits count from the same moment.
    const std::uint32_t now = driver_.Now();
    for (int r = 0; r < kSoundRegions; ++r) {
        SoundRegion& region = regions_[r];
        region.number = r;
        char section[32];
        std::snprintf(section, sizeof(section), "soundregion%02d", r);
        if (reader.FindSection(section))
            region.Load(reader, manager_, now);
    }
    return true;
}

void ZoneSoundConfig::Frame(float gameTime, std::int32_t zoneX, std::int32_t zoneY, const RegionSurroundings& around) {
    if (!driver_.Started())
        return;
    for (int r = 0; r < kSoundRegions; ++r)
        regions_[r].Frame(driver_, manager_, reverb_, gameTime, zoneX, zoneY, around);
}
