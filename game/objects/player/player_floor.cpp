#include "game/objects/player/player_floor.h"

int KeepPlayerAboveFloor() {
    // provisional: the full version picks the floor under the player's motion record and raises the player onto it
    return 0;
}
