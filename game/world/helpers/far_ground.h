#pragma once

#include <cstdint>

// The far ground and fog of the current zone, from its sector.dat.
struct FarGround {
    std::int32_t fogAmount = 0;
    std::int32_t fogClip = 640;
    std::int32_t rotation = 0;
    char name[256] = {};
};
FarGround& CurrentFarGround();

// Reads [fog] "amount" and "clip", [rotate] "rotate" and [farground]
// "farground" of slot 0's sector.dat; only when "amount" is present are the
// four values replaced. False when the zone's archives or sector.dat cannot
// be read (the values stay).
bool LoadFarground();

// The slot's data-archive number: its proxy zone when set, else its zone id.
int GetZoneDataNumber(int slot);
