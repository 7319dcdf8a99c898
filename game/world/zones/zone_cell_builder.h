#pragma once

#include <array>
#include <cstdint>

#include "game/world/zones/zone_set.h"
#include "util/image/pcx_image.h"

// The maps and water table of one outdoor zone while its cells are built.
struct ZoneMapSet {
    PcxImage terrain, offset, shadow, water, steep;
    std::array<std::uint16_t, kWaterIndices> waterHeight{};
    std::array<std::uint8_t, kWaterIndices> waterKind{};
    std::array<std::uint8_t, kWaterIndices> lava{};
};

// The texture zone a zone's cells draw: the slot's texture zone when set,
// else the zone; zone 30 always draws zone 73.
int CellTextureZone(const ZoneSlot& slot);

// Builds every cell (cx, cy) of the zone in slot slotIndex from the 32 by 32
// sample block of the maps at ((cx - ox) x 32, (cy - oy) x 32), replacing a
// cell already there, and enters the slot in the cell table.
void BuildZoneCells(int slotIndex, const ZoneMapSet& maps);

// The flags of the ring of cells around a zone of width w and height h: the
// w cells below, the lower right corner, the h cells to the right, the upper
// right and upper left corners, the w cells above, the lower left corner and
// the h cells to the left.
int BorderRingSize(int w, int h);
// Builds the flagged ring cells from mirrored samples of the zone's maps.
void BuildZoneBorderCells(int slotIndex, const ZoneMapSet& maps, const bool* flags, int flagCount);
