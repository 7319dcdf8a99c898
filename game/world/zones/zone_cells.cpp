/*
 * Gives bounds-checked access to the cells, slots and light definitions kept in Zones() and
 * RegionFeatures(). Getters test the index first and answer null, -1 or an empty list when it is
 * out of range, while setters ignore such a call. Nothing here tests a slot's loaded flag, so
 * callers that need a loaded zone must do it themselves.
 */
#include "game/world/zones/zone_cells.h"

namespace {

// The fallback is static because callers hand out references into the record's lists, which must
// outlive the call.
const ZoneSlot& SlotOrEmpty(int slot) {
    static const ZoneSlot empty;
    const ZoneSlot* record = GetZoneSlot(slot);
    return record != nullptr ? *record : empty;
}

}  // namespace

ZoneCell* GetZoneCell(int cellX, int cellY) {
    return IsWorldCell(cellX, cellY) ? Zones().cells.Get(CellIndex(cellX, cellY)) : nullptr;
}

int GetCellZoneSlot(int cellX, int cellY) {
    return IsWorldCell(cellX, cellY) ? Zones().cellTable[CellIndex(cellX, cellY)] : -1;
}

const ZoneSlot* GetZoneSlot(int slot) {
    return slot >= 0 && slot < kZoneSlots ? &Zones().set.slots[static_cast<std::size_t>(slot)] : nullptr;
}

WorldOrigin& CurrentWorldOrigin() {
    return Zones().origin;
}

const std::vector<ZoneLight>& GetZoneLights(int slot) {
    return SlotOrEmpty(slot).lights;
}

const std::vector<BoundarySegment>& GetZoneBoundaries(int slot) {
    return SlotOrEmpty(slot).boundaries;
}

const std::vector<ZoneJump>& GetZoneJumps(int slot) {
    return SlotOrEmpty(slot).jumps;
}

const LightDefinition* GetLightDefinition(int number) {
    return number >= 0 && number < kLightDefinitions ? &RegionFeatures().lights[static_cast<std::size_t>(number)]
                                                      : nullptr;
}

// Writes the record and the cell table entry together, so that GetZoneCell and GetCellZoneSlot
// agree on the cell.
void SetZoneCell(int cellX, int cellY, int zoneSlot, const ZoneCell& cell) {
    if (IsWorldCell(cellX, cellY)) {
        Zones().cells.Make(CellIndex(cellX, cellY)) = cell;
        Zones().cellTable[CellIndex(cellX, cellY)] = static_cast<std::int16_t>(zoneSlot);
    }
}

void SetZoneSlot(int slot, const ZoneSlot& record) {
    if (slot >= 0 && slot < kZoneSlots) {
        Zones().set.slots[static_cast<std::size_t>(slot)] = record;
    }
}

// Replaces the three lists outright instead of appending; the slot's other fields, such as loaded,
// stay as they were.
void SetZoneFeatures(int slot, std::vector<ZoneLight> lights, std::vector<BoundarySegment> boundaries,
                     std::vector<ZoneJump> jumps) {
    if (slot >= 0 && slot < kZoneSlots) {
        ZoneSlot& record = Zones().set.slots[static_cast<std::size_t>(slot)];
        record.lights = std::move(lights);
        record.boundaries = std::move(boundaries);
        record.jumps = std::move(jumps);
    }
}

void SetLightDefinition(int number, const LightDefinition& definition) {
    if (number >= 0 && number < kLightDefinitions) {
        RegionFeatures().lights[static_cast<std::size_t>(number)] = definition;
    }
}

void ClearZoneCells() {
    ResetZoneWorld(0);
    // Grass, light definitions and the detail map live outside Zones(), so they need a clearing
    // call of their own.
    ClearRegionFeatures();
    Zones().origin = WorldOrigin{};
}
