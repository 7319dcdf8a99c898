#pragma once

#include <cstdint>

#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_xform.h"

// Rain and snow must not fall inside buildings: shelters registered by the
// world hide the particles under their roofs, and rain splashes land on the
// roofs instead of the ground. The active height grids (nhd_grids.h) are
// the shelters of a city world; fixture shelters, keep shelters (in marchfall
// regions) and the roof height count in the terrain world.

inline constexpr int kShelterSlots = 10;

// A fixture record of the world that shelters: slot number, scale in
// percent and its height grid (a slot of the environment's grid table).
struct ShelterFixture {
    int fixture = 0;
    int scalePercent = 100;
    int gridKey = -1;
};

int ShelterAddFixture(const ShelterFixture* fixture);
// None empties the list, else removes the record; the roof height goes too.
int ShelterClearFixtures(const ShelterFixture* fixture);
// Into the first free pair; nothing when all ten are used.
void ShelterAddKeepPiece(int keep, int piece);
void ShelterClearKeepPieces();
void SetShelterRoofHeight(float height);

// Clears the flag of every tested point (every second one when everySecond
// is set, taken to the world by toWorld) that lies under a roof. 0 when
// there is nothing to test, else 1.
int PrecipitationShelterTest(int count, const NiVec3* positions, std::uint8_t* flags, bool everySecond,
                             const NiXform& toWorld);

// The height a splash lands at over (x, y) with the ground at z.
float RainSplashGroundHeight(float x, float y, float z);
