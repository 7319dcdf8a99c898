#pragma once

#include <cstdint>

// The kind of the world now built.
enum WorldKindValue : std::int32_t {
    kWorldNone = 0,
    kWorldTerrain = 1,
    kWorldCity = 2,
    kWorldDungeon = 3,
    kWorldSkyCity = 4,
};
// provisional: the zone entry sets it to the kind of the world it builds and the world's teardown to 0
extern std::int32_t gWorldKind;
