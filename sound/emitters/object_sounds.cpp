#include "sound/emitters/object_sounds.h"

void ReleaseBoundSound(std::uint32_t) {
    // provisional: the full version stops and frees the object-bound sound slot
}

void StopSound(std::uint32_t) {
    // provisional: the full version stops the playing sound of the handle
}
