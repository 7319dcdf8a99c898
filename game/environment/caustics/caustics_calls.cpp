#include "game/environment/caustics/caustics_calls.h"

void DungeonCausticsOn() {
    // provisional: the full version projects the caustics onto the player's figure with strength 200
}

void DungeonCausticsOff() {
    // provisional: the full version takes the caustics off the player's figure (strength 800)
}

void CausticsDetachAll(int) {
    // provisional: the full version detaches the caustic projector from every node it was attached to
}
