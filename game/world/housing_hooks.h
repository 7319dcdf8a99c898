#pragma once

class NiAVObject;

// The player housing that the world loads, updates and draws. The game
// windows hand their operations over at start-up; until then the world has
// no housing.
struct HousingHooks {
    // Reads the housing tables when the data is present; the loaded flag.
    bool (*load)() = [] { return false; };
    // The frame's house placing and animation, with the frame's seconds.
    void (*update)(float seconds) = [](float) {};
    // Takes the scene of every placed house out of the world; the houses
    // wait to be placed again.
    void (*releaseScenes)() = [] {};
    // Removes every house and frees the housing tables (the world goes).
    void (*unload)() = [] {};
    // The root of a placed house by its slot, null for an empty slot.
    NiAVObject* (*houseNode)(int slot) = [](int) -> NiAVObject* { return nullptr; };
    // The near test of a house against the player: kHouseJoinsCollision,
    // kHouseLeavesCollision or any other value for no change.
    int (*collisionChange)(int slot, float x, float y) = [](int, float, float) { return -1; };
    // Marks the house as in the collision groups or out of them.
    void (*setCollisionFlag)(int slot, bool in) = [](int, bool) {};
    // The larger of the x and y distances to the house; -1 for an empty slot.
    float (*distance)(int slot, float x, float y) = [](int, float, float) { return -1.0f; };
};

inline constexpr int kHouseJoinsCollision = 0;
inline constexpr int kHouseLeavesCollision = 1;
inline constexpr int kHouseSlotCount = 300;

void SetHousingHooks(const HousingHooks& hooks);
const HousingHooks& Housing();
