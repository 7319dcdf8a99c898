#pragma once

#include <cstdint>

struct GameObject;

// What the object table asks of the floors above it: the figures keep each
// object's look, an object going away takes its figure, plate, model node,
// effects and mount links with it, and the sound system keeps an emitter for
// each player figure and stops an object's sounds as it goes. The play floor
// hands these over when it starts the table; until then the table only frees
// its own slots.
struct ObjectTableHooks {
    // The look of a slot that was just created or cleared starts afresh.
    void (*resetLook)(std::int32_t id) = nullptr;
    // Everything the object holds outside the table goes, before its
    // sounds stop and its slot is cleared; takes it out of use on the way.
    void (*releaseObject)(std::int32_t id) = nullptr;
    // A player figure's sound emitter comes with its slot and goes with it,
    // before everything else the object holds.
    void (*addSoundEmitter)(std::int32_t id) = nullptr;
    void (*removeSoundEmitter)(std::int32_t id) = nullptr;
    // The object's sounds stop (its animation sound, its ambient and extra
    // sounds) once it is out of use, before its slot is cleared.
    void (*stopSounds)(const GameObject& object) = nullptr;
};

void SetObjectTableHooks(const ObjectTableHooks& hooks);
