#include "ui/windows/housing/house_records.h"

namespace {

HouseRecordCalls gCalls;

}  // namespace

void SetHouseInteriorValue(int house, int value) {
    // provisional: the full version updates the house's interior between its begin and end of update
    (void)house;
    gCalls.interiorValue = value;
}

void SetHouseExteriorValue(int house, int value) {
    // provisional: the full version updates the house's exterior between its begin and end of update
    (void)house;
    gCalls.exteriorValue = value;
}

void ClearHouseExteriorItems(int house) {
    // provisional: the full version removes every item placed outside the house
    (void)house;
    ++gCalls.exteriorClears;
}

void SetHouseExteriorItem(const HouseExteriorItem& item) {
    // provisional: the full version places or removes the item's model outside the house (garden models at their scale)
    ++gCalls.exteriorItems;
    gCalls.lastExteriorItem = item;
}

void ClearHouseInteriorItems(int house) {
    // provisional: the full version empties every hook point of the house
    (void)house;
    ++gCalls.interiorClears;
}

void SetHouseHookpointItem(int house, int hookPoint, int objectRow, int degrees, int value, int interiorFlag) {
    // provisional: the full version places or removes the item's model on the hook point
    ++gCalls.hookpointItems;
    const int values[] = {house, hookPoint, objectRow, degrees, value, interiorFlag};
    for (int i = 0; i < 6; ++i) gCalls.lastHookpoint[i] = values[i];
}

void PlaceHouseInteriorItem(const HouseInteriorPlacement& placement) {
    // provisional: the full version places the item in the house's interior when the house tables know its kind
    ++gCalls.placements;
    gCalls.lastPlacement = placement;
}

HouseRecordCalls& RecordedHouseRecordCalls() { return gCalls; }

void OnHouseMessage8(const std::uint8_t*, int) {
    // provisional: the full version applies the interior and decoration state to the house record it names
    ++gCalls.message8Calls;
}

void OnHouseMessage10(int house) {
    // provisional: the full version applies the message to the house record with that id
    gCalls.message10House = house;
}
