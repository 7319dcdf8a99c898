#pragma once

#include <cstdint>

// The client settings the world code reads, set by the client core from its
// settings before the world is entered.
struct WorldOptions {
    // Off when the client runs the older terrain (its setting is absent).
    bool newerTerrain = true;
    // The client's water setting has value 1: sector.dat rivers as records.
    bool classicRivers = false;
    std::int32_t oldRiverFlag = 0;
    std::int32_t oldShadowFlag = 0;
    // The shadow-detail exponent of the projected shadows (10 or 9); 0 none.
    std::int32_t shadowSetting = 0;
    std::int32_t waterSupportLevel = 1;
    std::int32_t terrainOptionA = 0;
    // Which figure sets the account's characters use: 0 the first, 1 the
    // second, 2 both (decides the skins marked for loading at start).
    std::int32_t figureSetKind = 0;
};

WorldOptions& CurrentWorldOptions();
