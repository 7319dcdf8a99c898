/*
 * Applies one door call to both placed parts of the current house. The call is recorded in gLast
 * before any check, so its count rises even when no door moves.
 */
#include "ui/windows/housing/house_doors.h"

#include "sound/system/sound_system.h"
#include "ui/windows/housing/current_house.h"
#include "ui/windows/housing/house_record_table.h"
#include "ui/windows/housing/house_tables.h"
#include "ui/windows/housing/placed_houses.h"

namespace {

constexpr int kCloseDoor = 0;
constexpr int kOpenDoor = 1;
constexpr int kOpeningSound = 0;
constexpr int kClosingSound = 1;

HouseDoorCall gLast;

void MoveDoor(const HouseRecord* record, int state, int sound) {
    if (record == nullptr || !IsHouseSlotUsed(record->slot)) return;
    // State 0 gives false and 1 gives true; a state such as 2 gives the reverse of this part's own
    // door, so exterior and interior toggle separately.
    const bool open = state == kOpenDoor || (state != kCloseDoor && !IsHouseDoorOpen(record->slot));
    // A door already in the wanted position returns here and so makes no sound.
    if (open == IsHouseDoorOpen(record->slot)) return;
    SetHouseDoorOpen(record->slot, open);
    if (sound != 0) PlayDoorSoundAt(sound, open ? kOpeningSound : kClosingSound, record->x, record->y, record->z, 0);
}

}  // namespace

void SetHouseDoorState(int state, int value) {
    gLast = HouseDoorCall{gLast.calls + 1, state, value};
    if (!IsHousingDataLoaded() || CurrentHouse() == 0) return;
    MoveDoor(GetHouseRecord(CurrentHouse(), kHouseExterior), state, value);
    MoveDoor(GetHouseRecord(CurrentHouse(), kHouseInterior), state, value);
}

HouseDoorCall& LastHouseDoorCall() { return gLast; }
