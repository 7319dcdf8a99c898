#pragma once

#include <cstdint>

// Releases what an object holds outside the object table when it goes: its
// horse, the follow, its plate, timed effects, figure and model node, the
// player's mount, its rider's and passengers' links, its attached effect
// groups and the text menu it speaks. The object table calls it through its
// hooks before it stops the object's sounds and clears the slot.
void ReleaseGameObject(std::int32_t id);
