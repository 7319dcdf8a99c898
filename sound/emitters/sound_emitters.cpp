#include "sound/emitters/sound_emitters.h"

#include <array>

#include "game/objects/table/game_object_table.h"

namespace {

std::array<std::uint32_t, kGameObjectSlots>& EmitterFlags() {
    static std::array<std::uint32_t, kGameObjectSlots> flags{};
    return flags;
}

bool IsObjectId(int object) {
    return object >= 0 && object < kGameObjectSlots;
}

}  // namespace

void RegisterObjectSound(int object, float, float, float, std::uint32_t flags) {
    // provisional: the full version gives the object a positional emitter in the sound manager
    if (IsObjectId(object)) {
        EmitterFlags()[static_cast<std::size_t>(object)] = flags;
    }
}

void UnregisterObjectSound(int object) {
    // provisional: the full version removes the object's emitter from the sound manager
    if (IsObjectId(object)) {
        EmitterFlags()[static_cast<std::size_t>(object)] = 0;
    }
}

void SetEmitterFlags(int object, std::uint32_t flags) {
    // provisional: the full version sets the bits on the emitter the sound manager keeps for the object
    if (IsObjectId(object)) {
        EmitterFlags()[static_cast<std::size_t>(object)] |= flags;
    }
}

void ClearEmitterFlags(int object, std::uint32_t flags) {
    // provisional: the full version clears the bits on the emitter the sound manager keeps for the object
    if (IsObjectId(object)) {
        EmitterFlags()[static_cast<std::size_t>(object)] &= ~flags;
    }
}

std::uint32_t GetEmitterFlags(int object) {
    return IsObjectId(object) ? EmitterFlags()[static_cast<std::size_t>(object)] : 0;
}

void KeepEmitterSoundAlive(int, int, float) {
    // provisional: the full version keeps the emitter's sound set playing for the given seconds
}
