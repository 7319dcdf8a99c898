#include "ui/windows/housing/house_doors.h"

namespace {

HouseDoorCall gLast;

}  // namespace

void SetHouseDoorState(int state, int value) {
    // provisional: the full version opens or closes the door of the placed house
    gLast = HouseDoorCall{gLast.calls + 1, state, value};
}

HouseDoorCall& LastHouseDoorCall() { return gLast; }
