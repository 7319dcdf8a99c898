/*
 * Remembers up to two sound handles per object id so that a cast's sounds can be stopped later,
 * with 0 standing for no sound.
 */
#include "client/state/cast_sounds.h"

#include <array>

#include "game/objects/table/game_object_table.h"
#include "sound/system/sound_system.h"

namespace {

std::array<std::array<int, 2>, kGameObjectSlots> gCastSounds{};

bool Valid(int object, int which) { return object > 0 && object < kGameObjectSlots && (which == 0 || which == 1); }

}  // namespace

void KeepCastSound(int object, int which, int handle) {
    // Replaces the handle without stopping the sound it named.
    if (Valid(object, which)) gCastSounds[static_cast<std::size_t>(object)][static_cast<std::size_t>(which)] = handle;
}

int CastSoundOf(int object, int which) {
    return Valid(object, which) ? gCastSounds[static_cast<std::size_t>(object)][static_cast<std::size_t>(which)] : 0;
}

void StopCastSounds(int object) {
    for (const int which : {kCastSound, kCastLoopSound}) {
        const int handle = CastSoundOf(object, which);
        if (handle > 0) StopSound(handle);
        KeepCastSound(object, which, 0);
    }
}

// Stops nothing; only the handles are dropped.
void ClearCastSounds() { gCastSounds = {}; }
