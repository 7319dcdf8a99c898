/*
 * Remembers the current house number and passes each new value on to the house commands and the
 * sky.
 */
#include "ui/windows/housing/current_house.h"

#include "game/environment/sky/sky_calls.h"
#include "ui/manager/calls/ifm_house_context.h"

namespace {

int gCurrentHouse = 0;

}  // namespace

void SetCurrentHouse(int house) {
    gCurrentHouse = house;
    IFM_SetCurrentHouse(house);
    SkyHideCelestials(house != 0 ? 1 : 0);
}

int CurrentHouse() { return gCurrentHouse; }
