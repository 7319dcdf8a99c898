#pragma once

#include <cstdint>

// Where the listener stands: the player's position and heading, and whether
// the player is under water.
struct SoundListenerPlace {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    std::int32_t heading = 0;  // 0..4095
    bool underWater = false;
};

// The family of folders that the current zone's sounds load from.
enum class ZoneSoundFolder { kZones, kHousing, kMarchfall, kTutorial };

// What the sound system asks of the world above it: the client hands these
// over at start-up. Until then, and for any hook left as it is, the answers
// are those of no world: no player, no zone, no figure, no mount.
struct SoundWorldHooks {
    // The player's place; false while there is no player.
    bool (*playerPlace)(SoundListenerPlace& place) = [](SoundListenerPlace&) { return false; };
    bool (*worldLoaded)() = [] { return false; };
    int (*zoneAtPoint)(float x, float y) = [](float, float) { return 0; };
    // The zone whose sounds the zone plays; 0 for its own.
    int (*proxyZone)(int zone) = [](int) { return 0; };
    // A world position in the coordinates of the zone it lies in.
    int (*worldToZoneX)(float x, float y) = [](float, float) { return 0; };
    int (*worldToZoneY)(float x, float y) = [](float, float) { return 0; };
    ZoneSoundFolder (*currentZoneFolder)() = [] { return ZoneSoundFolder::kZones; };
    // The name of the world node at a point; null where there is none.
    const char* (*nameAtPoint)(float x, float y, float negatedZ) = [](float, float, float) -> const char* {
        return nullptr;
    };
    // The sky: how hard it rains or snows (percent), the temperature, and
    // the time of day in seconds.
    int (*precipitationPercent)() = [] { return 0; };
    int (*temperature)() = [] { return 0; };
    float (*timeOfDay)() = [] { return 0.0f; };
    bool (*isEnemy)(int objectId) = [](int) { return false; };
    // The animation the object's figure plays (0 none), and whether it has
    // ended (a figure without animation has).
    int (*objectAnimation)(std::int32_t objectId) = [](std::int32_t) { return 0; };
    bool (*objectAnimationDone)(std::int32_t objectId) = [](std::int32_t) { return true; };
    // The object's animation sound has stopped: the object forgets its slot.
    void (*forgetAnimationSound)(std::int32_t objectId) = [](std::int32_t) {};
    // The objects.csv row of the mount the player rides; 0 without one.
    std::int32_t (*playerMountRow)() = [] { return std::int32_t{0}; };
};

void SetSoundWorldHooks(const SoundWorldHooks& hooks);
const SoundWorldHooks& SoundWorld();
