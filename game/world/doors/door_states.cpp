#include "game/world/doors/door_states.h"

namespace {

DoorStateCall gLast;

}  // namespace

void WldSetDoorState(int doorId, int state, int value, float speed) {
    // provisional: the full version sets the door's entry in the door table and starts its animation
    gLast = DoorStateCall{gLast.calls + 1, doorId, state, value, speed};
}

DoorStateCall& LastDoorStateCall() { return gLast; }
