#include "ui/windows/housing/current_house.h"

namespace {

int gCurrentHouse = 0;

}  // namespace

void SetCurrentHouse(int house) {
    // provisional: the full version also makes the placed house current for the housing windows and hides sun and moon inside
    gCurrentHouse = house;
}

int CurrentHouse() { return gCurrentHouse; }
