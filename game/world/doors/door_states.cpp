#include "game/world/doors/door_states.h"

namespace {

DoorStateCall gLast;

}  // namespace

void WldSetDoorState(int doorId, int state, int value, float speed) {
    // provisional: the full version sets the door's entry in the door table and starts its animation
    gLast = DoorStateCall{gLast.calls + 1, doorId, state, value, speed};
}

DoorStateCall& LastDoorStateCall() { return gLast; }

void AddFixtureCellDoors(int, int) {
    // provisional: the full version adds the door nodes of the cell's placed fixtures to the door table
}
