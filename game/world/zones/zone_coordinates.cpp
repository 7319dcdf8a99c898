/*
 * Finds the zone that holds a world point and converts between world and zone-relative
 * coordinates. Outside a dungeon or sky city, a point leads to a cell, the cell table entry gives
 * the slot, and the slot's origin is subtracted or added; indoors WldGetZoneSlotAtPoint answers
 * slot 0 for every point. Slot lookups accept only loaded slots, and a failed one ends in 0, -1 or
 * an empty name. Terrain samples take another path, from grid coordinates straight to a cell and
 * an index within it.
 */
#include "game/world/zones/zone_coordinates.h"

#include <cmath>
#include <limits>

#include "game/state/player/player_session.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

bool SlotZeroIsIndoorWorld() {
    const ZoneSlot& slot = Zones().set.slots[0];
    return slot.loaded != 0 && (slot.type == kZoneDungeon || slot.type == kZoneSkyCity);
}

// Takes raw cell table results too, so -1 gives null just as an unloaded slot does.
const ZoneSlot* LoadedSlot(int index) {
    if (index < 0 || index >= kZoneSlots) {
        return nullptr;
    }
    const ZoneSlot& slot = Zones().set.slots[static_cast<std::size_t>(index)];
    return slot.loaded != 0 ? &slot : nullptr;
}

const ZoneSlot* SlotAtPoint(float x, float y) {
    return LoadedSlot(WldGetZoneSlotAtPoint(x, y));
}

const ZoneSlot* SlotOfZone(int zone) {
    for (int index = 0; index < kZoneSlots; ++index) {
        const ZoneSlot* slot = LoadedSlot(index);
        if (slot != nullptr && slot->zoneId == zone) {
            return slot;
        }
    }
    return nullptr;
}

// Splits grid coordinates into cell and sample: with 32 samples a side, gx 70 is sample 6 of cell
// 2. Negative values are refused first because division truncates towards zero, which would put gx
// -5 in cell 0 at index -5.
ZoneCell* CellOfSample(int gx, int gy, int& i, int& j) {
    if (gx < 0 || gy < 0) {
        return nullptr;
    }
    i = gx % kCellSamples;
    j = gy % kCellSamples;
    return GetZoneCell(gx / kCellSamples, gy / kCellSamples);
}

bool IsZoneId(int zone) {
    return zone >= 0 && zone < kZoneIds;
}

}  // namespace

// Positions come from the service's 32-bit fields, which a float may carry
// past the int range.
int ToZoneUnits(float value) {
    // The lowest int, -2^31, is exact as a float but the highest is not, so the upper test uses
    // the negation, 2^31. Values out of range are caught before the cast, whose result would be
    // undefined.
    constexpr float kLowest = static_cast<float>(std::numeric_limits<int>::min());
    if (std::isnan(value)) {
        return 0;
    }
    if (value >= -kLowest) {
        return std::numeric_limits<int>::max();
    }
    if (value <= kLowest) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

int WldGetZoneAtPoint(float x, float y) {
    if (SlotZeroIsIndoorWorld()) {
        return Zones().set.slots[0].zoneId;
    }
    const ZoneSlot* slot = SlotAtPoint(x, y);
    return slot != nullptr ? slot->zoneId : -1;
}

int WldGetZoneAtPointEx(float x, float y, int* border) {
    const ZoneSlot& first = Zones().set.slots[0];
    if (SlotZeroIsIndoorWorld()) {
        x -= first.originX + kCellUnits;
        y -= first.originY + kCellUnits;
    }
    const int cx = CellOfCoordinate(x);
    const int cy = CellOfCoordinate(y);
    const ZoneSlot* slot = LoadedSlot(GetCellZoneSlot(cx, cy));
    if (slot == nullptr) {
        return -1;
    }
    const ZoneCell* cell = GetZoneCell(cx, cy);
    // Tests slot 0's type, not that of the slot found, so a cell without terrain still answers
    // when slot 0 is a city or indoors.
    if (first.type == kZoneOutdoor && cell == nullptr) {
        return -1;
    }
    if (cell != nullptr && cell->border != 0 && border != nullptr) {
        *border = 1;
    }
    return slot->zoneId;
}

int WldGetZoneSlotAtPoint(float x, float y) {
    if (SlotZeroIsIndoorWorld()) {
        return 0;
    }
    return GetCellZoneSlot(CellOfCoordinate(x), CellOfCoordinate(y));
}

// Both coordinates are needed to find the slot, though only x is converted. In a slot with origin
// 65536, x 70000 gives 4464.
int WldWorldToZoneX(float x, float y) {
    const ZoneSlot* slot = SlotAtPoint(x, y);
    return slot != nullptr ? ToZoneUnits(x - slot->originX) : 0;
}

int WldWorldToZoneY(float x, float y) {
    const ZoneSlot* slot = SlotAtPoint(x, y);
    return slot != nullptr ? ToZoneUnits(y - slot->originY) : 0;
}

int WldGetPlayerZoneX() {
    const PlayerMotion* motion = Session().records.motion;
    return motion != nullptr ? WldWorldToZoneX(motion->x, motion->y) : 0;
}

int WldGetPlayerZoneY() {
    const PlayerMotion* motion = Session().records.motion;
    return motion != nullptr ? WldWorldToZoneY(motion->x, motion->y) : 0;
}

float WldZoneToWorldX(int zone, int x) {
    const ZoneSlot* slot = SlotOfZone(zone);
    return slot != nullptr ? static_cast<float>(x) + slot->originX : 0.0f;
}

float WldZoneToWorldY(int zone, int y) {
    const ZoneSlot* slot = SlotOfZone(zone);
    return slot != nullptr ? static_cast<float>(y) + slot->originY : 0.0f;
}

void WldSetCurrentZoneOrigin(int x, int y) {
    ZoneSlot& slot = Zones().set.slots[0];
    if (slot.type != kZoneCity) {
        slot.originX = static_cast<float>(x);
        slot.originY = static_cast<float>(y);
    }
}

const char* WldGetZoneNameAtPoint(float x, float y) {
    const ZoneSlot* slot = SlotZeroIsIndoorWorld() ? &Zones().set.slots[0] : SlotAtPoint(x, y);
    return slot != nullptr ? slot->name : "";
}

const char* WldGetZoneName(int zone) {
    if (!IsZoneId(zone)) {
        return "";
    }
    const ZoneWorld& world = Zones();
    // A proxy of 0 means the zone has none, so zone 0 cannot serve as a proxy.
    const int proxy = world.proxies[static_cast<std::size_t>(zone)];
    return world.names[static_cast<std::size_t>(proxy != 0 ? proxy : zone)].data();
}

int WldGetProxiedZone(int zone) {
    if (!IsZoneId(zone)) {
        return 0;
    }
    const int user = Zones().reverseProxies[static_cast<std::size_t>(zone)];
    return user != 0 ? user : zone;
}

float WldGetCellHeight(int gx, int gy) {
    int i = 0, j = 0;
    const ZoneCell* cell = CellOfSample(gx, gy, i, j);
    return cell != nullptr ? static_cast<float>(cell->heights[i][j]) : 0.0f;
}

float WldGetCellWater(int gx, int gy, int* lava) {
    int i = 0, j = 0;
    const ZoneCell* cell = CellOfSample(gx, gy, i, j);
    if (cell == nullptr) {
        return 0.0f;
    }
    if (lava != nullptr) {
        *lava = cell->lava[i][j];
    }
    return static_cast<float>(cell->waterHeights[i][j]);
}

int WldGetCellWaterKind(int gx, int gy) {
    int i = 0, j = 0;
    const ZoneCell* cell = CellOfSample(gx, gy, i, j);
    return cell != nullptr ? cell->waterKinds[i][j] : 0;
}

bool WldIsTooSteep(float x, float y) {
    const ZoneSlot& first = Zones().set.slots[0];
    // The negated comparisons also reject NaN, and the limit keeps the casts below within the int
    // range.
    if (first.loaded == 0 || first.type != kZoneOutdoor || !(std::fabs(x) < 1.0e9f) || !(std::fabs(y) < 1.0e9f)) {
        return false;
    }
    const int gx = static_cast<int>(x) / kSampleUnits;
    const int gy = static_cast<int>(y) / kSampleUnits;
    int i = 0, j = 0;
    const ZoneCell* cell = CellOfSample(gx, gy, i, j);
    // Each steepness entry holds one bit per j, so sample (6, 3) is bit 3 of entry 6.
    return cell != nullptr && (cell->steepness[i] >> j & 1u) != 0;
}
