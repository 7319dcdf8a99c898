#include "game/world/zones/zone_cells.h"

#include <array>
#include <memory>

namespace {

struct CellEntry {
    std::unique_ptr<ZoneCell> cell;
    int zoneSlot = -1;
};

std::array<CellEntry, kWorldCells * kWorldCells>& Grid() {
    // provisional: the full version is the region load's cell grid and cell table, filled from the zone's maps
    static std::array<CellEntry, kWorldCells * kWorldCells> grid;
    return grid;
}

struct ZoneFeatures {
    std::vector<ZoneLight> lights;
    std::vector<BoundarySegment> boundaries;
    std::vector<ZoneJump> jumps;
};

std::array<ZoneFeatures, kZoneSlots + 1>& Features() {
    // provisional: the full version reads the lists from the zone's "lights.csv", "bound.csv" and "zonejump.csv"
    static std::array<ZoneFeatures, kZoneSlots + 1> features;
    return features;
}

std::array<LightDefinition, kLightDefinitions>& LightDefinitions() {
    // provisional: the full version reads the definitions from "zones/textures/lightdef.csv"
    static std::array<LightDefinition, kLightDefinitions> definitions;
    return definitions;
}

const ZoneFeatures& FeaturesOf(int slot) { return Features()[slot >= 0 && slot < kZoneSlots ? slot : kZoneSlots]; }

std::array<ZoneSlot, kZoneSlots>& Slots() {
    static std::array<ZoneSlot, kZoneSlots> slots;
    return slots;
}

bool InWorld(int cellX, int cellY) {
    return cellX >= 0 && cellX < kWorldCells && cellY >= 0 && cellY < kWorldCells;
}

}  // namespace

WorldOrigin& CurrentWorldOrigin() {
    static WorldOrigin origin;
    return origin;
}

ZoneCell* GetZoneCell(int cellX, int cellY) {
    return InWorld(cellX, cellY) ? Grid()[cellX * kWorldCells + cellY].cell.get() : nullptr;
}

int GetCellZoneSlot(int cellX, int cellY) {
    return InWorld(cellX, cellY) ? Grid()[cellX * kWorldCells + cellY].zoneSlot : -1;
}

const ZoneSlot* GetZoneSlot(int slot) {
    return slot >= 0 && slot < kZoneSlots ? &Slots()[slot] : nullptr;
}

void SetZoneCell(int cellX, int cellY, int zoneSlot, const ZoneCell& cell) {
    if (!InWorld(cellX, cellY)) {
        return;
    }
    CellEntry& entry = Grid()[cellX * kWorldCells + cellY];
    entry.cell = std::make_unique<ZoneCell>(cell);
    entry.zoneSlot = zoneSlot;
}

void SetZoneSlot(int slot, const ZoneSlot& record) {
    if (slot >= 0 && slot < kZoneSlots) {
        Slots()[slot] = record;
    }
}

const std::vector<ZoneLight>& GetZoneLights(int slot) { return FeaturesOf(slot).lights; }

const std::vector<BoundarySegment>& GetZoneBoundaries(int slot) { return FeaturesOf(slot).boundaries; }

const std::vector<ZoneJump>& GetZoneJumps(int slot) { return FeaturesOf(slot).jumps; }

const LightDefinition* GetLightDefinition(int number) {
    return number >= 0 && number < kLightDefinitions ? &LightDefinitions()[number] : nullptr;
}

void SetZoneFeatures(int slot, std::vector<ZoneLight> lights, std::vector<BoundarySegment> boundaries,
                     std::vector<ZoneJump> jumps) {
    if (slot >= 0 && slot < kZoneSlots) {
        Features()[slot] = {std::move(lights), std::move(boundaries), std::move(jumps)};
    }
}

void SetLightDefinition(int number, const LightDefinition& definition) {
    if (number >= 0 && number < kLightDefinitions) {
        LightDefinitions()[number] = definition;
    }
}

void ClearZoneCells() {
    Features() = {};
    LightDefinitions() = {};
    for (CellEntry& entry : Grid()) {
        entry = CellEntry{};
    }
    Slots() = {};
    CurrentWorldOrigin() = WorldOrigin{};
}
