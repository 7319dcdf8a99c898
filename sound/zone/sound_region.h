#pragma once

#include <cstdint>

class IniReader;
class SoundDriver;
class SoundManager;
struct ZoneReverb;

inline constexpr int kRegionSounds = 128;
inline constexpr int kRegionShapes = 128;

enum RegionSoundType : std::int32_t { kRandomSound = 1, kLoopingBed = 2, kRegionMusic = 3 };

struct RegionSound {
    bool inUse = false;
    std::int32_t type = 0;
    std::int32_t handle = 0;  // a sound handle, an mp3 handle for music
    std::int32_t voice = 0;
    std::uint32_t voiceSequence = 0;
    std::int32_t chance = 0;
    std::int32_t intervalMin = 0, intervalRange = 0;  // s
    std::int32_t interval = 0;                        // s
    float volume = 0.0f;
    std::int32_t startTime = 0, endTime = 0;  // HHMM, 0 = always
    std::int32_t weatherCondition = 0;
    std::int32_t waterCondition = 0;
    std::uint32_t nextPlay = 0;
    std::int32_t areaCode = -1;
    bool stopped = false;
};

// A rectangle (kind 0) holds a <= x <= c, b <= y <= d; any other kind is a
// circle round (a, b) of radius c.
struct RegionShape {
    bool inUse = false;
    std::int32_t kind = 0;
    std::uint32_t a = 0, b = 0, c = 0, d = 0;

    bool Contains(std::int32_t x, std::int32_t y) const;
};

// What a region looks at around the player each frame.
struct RegionSurroundings {
    std::int32_t zoneUnderPlayer = -1;
    float playerZ = 0.0f;
    bool nearClockNode = false;
    std::int32_t weatherIntensity = 0;
    std::int32_t weatherLevel = 50;
    bool underWater = false;
};

// One sound region of a zone's sounds.dat: an area made of shapes, cut by
// exclusion shapes, with random sounds, looping beds and music.
class SoundRegion {
public:
    std::int32_t number = -1;
    std::int32_t randomSoundSpacing = 5;
    std::int32_t fadeTime = 3;
    std::int32_t fadeOnMp3 = 0;
    std::int32_t fadeOnMp3Time = 1;
    std::int32_t instantStart = 0;
    std::int32_t zoneWideSounds = 0;
    std::int32_t ignoreRandomOffset = 0;
    std::int32_t soundType = 1;
    std::int32_t fadeOnWeatherTime = 1;
    std::int32_t fadeOnUnderwaterTime = 1;

    RegionSound sounds[kRegionSounds];
    RegionShape shapes[kRegionShapes];
    RegionShape exclusions[kRegionShapes];
    std::int32_t soundCount = 0, shapeCount = 0, exclusionCount = 0;

    std::int32_t shapeIndex = -1;
    std::int32_t exclusionIndex = -1;
    std::uint32_t lastRandomSound = 0;
    std::int32_t musicState = 0;
    std::int32_t lastWeather = 0, lastWater = 0, lastMusic = 0;
    std::int32_t areaCode = -1;

    // Reads the region's section (the reader stands in it).
    void Load(IniReader& reader, const SoundManager& manager, std::uint32_t now);
    // Fades every voice out and forgets sounds and shapes.
    void Clear(SoundDriver& driver);
    void Frame(SoundDriver& driver, SoundManager& manager, const ZoneReverb& reverb, float gameTime,
               std::int32_t zoneX, std::int32_t zoneY, const RegionSurroundings& around);
    bool Active() const { return exclusionIndex < 0 && (zoneWideSounds != 0 || shapeIndex >= 0); }

private:
    struct FrameState;

    void AddSound(const char* value, std::int32_t version, const SoundManager& manager, std::uint32_t now);
    void DrawInterval(RegionSound& sound) const;
    void FadeSound(SoundDriver& driver, RegionSound& sound, float target, std::int32_t seconds);
    bool PassesConditions(SoundDriver& driver, RegionSound& sound, const FrameState& state);
    bool PassesCondition(SoundDriver& driver, RegionSound& sound, bool ok, bool changed, std::int32_t fadeSeconds);
    void StepTimer(RegionSound& sound, std::uint32_t now);
    void StartSound(SoundDriver& driver, SoundManager& manager, const ZoneReverb& reverb, RegionSound& sound,
                    const FrameState& state);
};
