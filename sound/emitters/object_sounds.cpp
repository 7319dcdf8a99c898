#include "sound/emitters/object_sounds.h"

void RegisterObjectSound(int, float, float, float, std::uint32_t) {
    // provisional: the full version gives the object a positional emitter in the sound manager
}

void UnregisterObjectSound(int) {
    // provisional: the full version removes the object's emitter from the sound manager
}

void ReleaseBoundSound(std::uint32_t) {
    // provisional: the full version stops and frees the object-bound sound slot
}

void StopSound(std::uint32_t) {
    // provisional: the full version stops the playing sound of the handle
}
