/*
 * Turns house calls and raw message bytes into the field structures of the record table. The names
 * of the item functions run across the kinds: those for exterior items fill an interior record's
 * decorations, and those for interior and hookpoint items fill an exterior's garden.
 * PlaceHouseInteriorItem likewise delivers a whole exterior, while message 8 delivers an interior
 * and message 10 removes one. A house has to be received before its items, because the table
 * ignores entries for a record it does not hold.
 */
#include "ui/windows/housing/house_records.h"

#include <cstring>

#include "ui/manager/calls/call_watch.h"
#include "ui/windows/housing/house_record_table.h"

namespace {

// Fields of the interior message, in host order after its conversion.
constexpr int kInteriorDoorOffset = 18;
constexpr int kInteriorCarpetOffset = 19;

// A field that does not fit wholly into the payload reads as 0. Copying the bytes avoids an
// unaligned 16-bit read.
int Word(const std::uint8_t* payload, int length, int at) {
    if (at + 2 > length) return 0;
    std::uint16_t value = 0;
    std::memcpy(&value, payload + at, sizeof value);
    return value;
}

std::uint32_t Long(const std::uint8_t* payload, int length, int at) {
    if (at + 4 > length) return 0;
    std::uint32_t value = 0;
    std::memcpy(&value, payload + at, sizeof value);
    return value;
}

int Byte(const std::uint8_t* payload, int length, int at) { return at < length ? payload[at] : 0; }

// The orientation code of a garden item's heading in degrees.
int OrientationOfDegrees(int degrees) {
    // Other angles fall to code 2, which GardenHeading turns into 0, so 45 degrees ends as heading
    // 0.
    switch (degrees) {
        case 180: return 0;
        case 270: return 1;
        case 90: return 3;
        default: return 2;
    }
}

// Values 0 and 1 are the lights word of the interior or, less 2, of the
// exterior, set between a begin and an end of update.
void SetHouseLightsValue(int house, int kind, int value) {
    BeginHouseUpdate(house, kind);
    SetHouseLightsFromService(house, value != 0, kind);
    EndHouseUpdate(house, kind);
}

}  // namespace

void SetHouseInteriorValue(int house, int value) {
    WatchCall("SetHouseInteriorValue", house, value);
    SetHouseLightsValue(house, kHouseInterior, value);
}

void SetHouseExteriorValue(int house, int value) {
    WatchCall("SetHouseExteriorValue", house, value);
    SetHouseLightsValue(house, kHouseExterior, value);
}

void ClearHouseExteriorItems(int house) {
    WatchCall("ClearHouseExteriorItems", house);
    ClearHouseDecorations(house);
}

void SetHouseExteriorItem(const HouseExteriorItem& item) {
    WatchCall("SetHouseExteriorItem", item);
    HouseDecorationFields fields;
    fields.item = item.objectRow;
    fields.floor = item.value;
    fields.plane = item.rotationKind;
    fields.x = item.x;
    fields.y = item.y;
    fields.heading = item.heading;
    fields.scale = static_cast<int>(item.scale);
    // A model of 0 is passed on as the no-colour code, not as colour 0.
    fields.colour = item.model != 0 ? item.model : kNoColourCode;
    SetHouseDecoration(item.house, item.position, fields);
}

void ClearHouseInteriorItems(int house) {
    WatchCall("ClearHouseInteriorItems", house);
    ClearHouseGarden(house);
}

void SetHouseHookpointItem(int house, int hookPoint, int objectRow, int degrees, int value, int interiorFlag) {
    WatchCall("SetHouseHookpointItem", house, hookPoint, objectRow, degrees, value, interiorFlag);
    // The hook point is the entry number and value the garden point, so using a hook point again
    // replaces its item.
    SetHouseGardenEntry(house, hookPoint, objectRow, value, OrientationOfDegrees(degrees));
}

void PlaceHouseInteriorItem(const HouseInteriorPlacement& placement) {
    WatchCall("PlaceHouseInteriorItem", placement);
    HouseExteriorFields fields;
    fields.house = placement.house;
    fields.x = placement.x;
    fields.y = placement.y;
    // ReceiveHouseExterior negates once more, so a height of 50 goes in as -50 and ends as z 50.
    fields.height = -placement.height;
    fields.heading = placement.placement;
    fields.porchColour = placement.value;
    fields.flags = (placement.flags & 7) | ((placement.colour & 0x80) != 0 ? 8 : 0);
    // Packs what UnpackHouseEmblem takes apart. Colour 0x85 puts 5 into bits 9-15 here and its top
    // bit into the form flag above, which together unpack to emblem 133.
    fields.emblemWord = (placement.part & 0x7F) | ((placement.variant & 3) << 7) | ((placement.colour & 0x7F) << 9);
    fields.model = placement.itemKind;
    for (int i = 0; i < 6; ++i) fields.parts[i] = placement.appearance[i];
    ReceiveHouseExterior(fields, placement.name);
}

void OnHouseMessage8(const std::uint8_t* payload, int length) {
    WatchCall("OnHouseMessage8", payload, length);
    HouseInteriorFields fields;
    fields.house = Word(payload, length, 0);
    // Word gives an unsigned value, so the cast restores the sign: 0xFFF6 becomes -10, not 65526.
    fields.height = static_cast<std::int16_t>(Word(payload, length, 2));
    fields.x = Long(payload, length, 4);
    fields.y = Long(payload, length, 8);
    fields.flags = Word(payload, length, 12);
    fields.emblemWord = Word(payload, length, 14);
    fields.model = Word(payload, length, 16);
    fields.door = Byte(payload, length, kInteriorDoorOffset);
    for (int i = 0; i < 4; ++i) fields.carpets[i] = Byte(payload, length, kInteriorCarpetOffset + i);
    ReceiveHouseInterior(fields);
}

void OnHouseMessage10(int house) {
    WatchCall("OnHouseMessage10", house);
    RemoveHouseInterior(house);
}
