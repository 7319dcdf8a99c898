#include "game/world/zones/zone_set.h"

#include <cmath>
#include <cstring>
#include <memory>

void ZoneWorld::RenewSet(int region) {
    // Made anew where it stands: no blank set of twenty slots is built aside
    // to be moved from.
    std::destroy_at(&set);
    std::construct_at(&set);
    set.region = region;
}

ZoneCell& ZoneCellTable::Make(int index) {
    std::unique_ptr<ZoneCell>& entry = cells_[static_cast<std::size_t>(index)];
    if (entry != nullptr) {
        *entry = ZoneCell{};
        return *entry;
    }
    entry = std::make_unique<ZoneCell>();
    held_.push_back(index);
    return *entry;
}

void ZoneCellTable::Clear() {
    for (const int index : held_) {
        cells_[static_cast<std::size_t>(index)].reset();
    }
    // The list keeps its room for the next region's cells.
    held_.clear();
}

ZoneWorld& Zones() {
    static const auto world = std::make_unique<ZoneWorld>();
    return *world;
}

ZoneSet& CurrentZoneSet() {
    return Zones().set;
}

int CellOfCoordinate(float value) {
    // Points far outside the world (or not numbers) land outside the table.
    if (!(std::fabs(value) < 1.0e9f)) {
        return value < 0.0f ? -kWorldCells : kWorldCells * 2;
    }
    return static_cast<int>(value) / kCellUnits;
}

bool IsWorldCell(int cx, int cy) {
    return cx >= 0 && cx < kWorldCells && cy >= 0 && cy < kWorldCells;
}

int FreeZoneCells() {
    ZoneWorld& world = Zones();
    world.cells.Clear();
    for (ZoneSlot& slot : world.set.slots) {
        slot.rivers = {};
        slot.boundaries = {};
        slot.jumps = {};
        slot.fogRegions = {};
        slot.lights = {};
        slot.grassMap = {};
        slot.grassMap1 = {};
        slot.densityMap = {};
        slot.densityMap1 = {};
        slot.shadeMap = {};
        slot.shadePalette = {};
    }
    return 1;
}

void ResetZoneWorld(int region) {
    ZoneWorld& world = Zones();
    FreeZoneCells();
    world.RenewSet(region);
    // Every entry -1: all bits set.
    std::memset(world.cellTable.data(), 0xff, sizeof(world.cellTable));
    world.regionFlags = RegionFlags{};
    world.proxies = {};
    world.reverseProxies = {};
}
