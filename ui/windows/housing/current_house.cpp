#include "ui/windows/housing/current_house.h"

#include "game/environment/sky/sky_calls.h"
#include "ui/windows/housing/house_commands.h"

namespace {

int gCurrentHouse = 0;

}  // namespace

void SetCurrentHouse(int house) {
    gCurrentHouse = house;
    CurrentHouseWindowLinks().windowHouse = house;
    SkyHideCelestials(house != 0 ? 1 : 0);
}

int CurrentHouse() { return gCurrentHouse; }
