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
    // Removes every house and frees the housing tables (the world goes).
    void (*unload)() = [] {};
    // The root of a placed house by its slot, null for an empty slot.
    NiAVObject* (*houseNode)(int slot) = [](int) -> NiAVObject* { return nullptr; };
};

void SetHousingHooks(const HousingHooks& hooks);
const HousingHooks& Housing();
