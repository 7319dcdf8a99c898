#pragma once

#include <cstdint>

// The house messages' records handed to the house record table: the
// exterior (code 209), the interior (code 8) and its removal (code 10), the
// decorations (code 9), the garden entries (code 210) and the lights words
// (code 15). Every operation does nothing while housing data is not loaded.

struct HouseExteriorItem {
    int objectRow = 0;  // 0 removes the item at the position
    int rotationKind = 0;
    int house = 0;
    int position = 0;
    int value = 0;
    int x = 0;
    int y = 0;
    int heading = 0;
    float scale = 100.0f;
    int model = 0;  // with the alternate flag in bit 16
};

struct HouseInteriorPlacement {
    int house = 0;
    int height = 0;
    std::uint32_t x = 0;
    std::uint32_t y = 0;
    int placement = 0;
    int value = 0;
    int flags = 0;  // bits 0..2
    int part = 0;
    int variant = 0;
    int colour = 0;  // bit 7: the model's alternate flag
    int itemKind = 0;
    int appearance[6] = {};
    char name[64] = {};
};

// The lights word of the interior or the exterior, between a begin and an
// end of update.
void SetHouseInteriorValue(int house, int value);
void SetHouseExteriorValue(int house, int value);
// The decorations: position = decoration entry, value and rotation kind the
// plane kind and number, model = colour code.
void ClearHouseExteriorItems(int house);
void SetHouseExteriorItem(const HouseExteriorItem& item);
// The garden: hook point = garden entry, value = garden point; an object row
// of 0 empties the entry.
void ClearHouseInteriorItems(int house);
void SetHouseHookpointItem(int house, int hookPoint, int objectRow, int degrees, int value, int interiorFlag);
// The exterior: part, variant and colour are the emblem word's colour, kind
// and emblem; placement, value and item kind the heading, porch colour and
// model.
void PlaceHouseInteriorItem(const HouseInteriorPlacement& placement);

// Server code 8: the interior and decoration state of a house record.
void OnHouseMessage8(const std::uint8_t* payload, int length);
// Server code 10: applies to the house with that 16-bit id.
void OnHouseMessage10(int house);
