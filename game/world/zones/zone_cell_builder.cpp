#include "game/world/zones/zone_cell_builder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <numeric>

#include "game/world/zones/cell_sample_block.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_maps.h"

namespace {

constexpr int kAlwaysRetexturedZone = 30;
constexpr int kRetextureZone = 73;

// How a ring cell reads samples that lie outside the zone's maps.
enum class Mirror { kNone, kEdge, kFull };

// The map sample for sample g of an axis of size samples. The edge mirror
// reflects the n = size / 32 samples nearest the edge (the first repeating
// the edge sample) and repeats the n-th further out; the full reflection
// reflects every sample.
int MirrorSample(int g, int size, Mirror mirror) {
    if (g >= 0 && g < size) {
        return g;
    }
    const int n = std::max(1, size / kCellSamples);
    const int k = g < 0 ? -g : g - size + 1;
    const int depth = mirror == Mirror::kEdge ? std::min(k, n) - 1 : std::min(k - 1, size - 1);
    return g < 0 ? depth : size - 1 - depth;
}

struct CellSource {
    int ox = 0, oy = 0;     // origin cell of the zone
    int sizeX = 0, sizeY = 0;  // map samples of the zone
    Mirror mirrorX = Mirror::kNone;
    Mirror mirrorY = Mirror::kNone;
};

// The map columns and rows one cell reads.
struct CellAxes {
    int columns[kCellSamples] = {};
    int rows[kCellSamples] = {};
};

// The samples first.. first + 31 of an axis: a cell inside the maps reads
// them as they are.
void FillAxis(int first, int size, Mirror mirror, int (&axis)[kCellSamples]) {
    if (first >= 0 && first <= size - kCellSamples) {
        std::iota(axis, axis + kCellSamples, first);
        return;
    }
    for (int i = 0; i < kCellSamples; ++i) {
        axis[i] = MirrorSample(first + i, size, mirror);
    }
}

CellAxes AxesOf(const CellSource& source, int cx, int cy) {
    CellAxes axes;
    FillAxis((cx - source.ox) * kCellSamples, source.sizeX, source.mirrorX, axes.columns);
    FillAxis((cy - source.oy) * kCellSamples, source.sizeY, source.mirrorY, axes.rows);
    return axes;
}

// Reads the cell's samples of a loaded map by rows, [row][column] as the map
// holds them, 0 outside the map. Each column and row is checked against the
// map once for the cell; a row whose columns lie side by side inside the map
// is copied whole.
void ReadCellRows(const PcxImage& map, const CellAxes& axes, CellSampleBlock& rows) {
    const int width = map.Width();
    const int height = map.Height();
    bool columnInside[kCellSamples];
    bool allColumnsInside = true;
    bool sideBySide = true;
    for (int i = 0; i < kCellSamples; ++i) {
        columnInside[i] = axes.columns[i] >= 0 && axes.columns[i] < width;
        allColumnsInside = allColumnsInside && columnInside[i];
        sideBySide = sideBySide && axes.columns[i] == axes.columns[0] + i;
    }
    for (int j = 0; j < kCellSamples; ++j) {
        std::uint8_t* out = rows[j];
        const int row = axes.rows[j];
        if (row < 0 || row >= height) {
            std::memset(out, 0, kCellSamples);
            continue;
        }
        const std::uint8_t* line = map.Pixels() + static_cast<std::size_t>(row) * static_cast<std::size_t>(width);
        if (allColumnsInside && sideBySide) {
            std::memcpy(out, line + axes.columns[0], kCellSamples);
            continue;
        }
        for (int i = 0; i < kCellSamples; ++i) {
            out[i] = columnInside[i] ? line[axes.columns[i]] : 0;
        }
    }
}

// The cell's samples of a map in the cell's [i][j] order; all 0 for a map
// not loaded.
void ReadCellSamples(const PcxImage& map, const CellAxes& axes, CellSampleBlock& samples) {
    if (!map.IsLoaded()) {
        std::memset(samples, 0, sizeof(samples));
        return;
    }
    CellSampleBlock rows;
    ReadCellRows(map, axes, rows);
    TransposeCellSamples(rows, samples);
}

// A water index's height (low 16 bits), lava flag (next 8) and kind (top 8)
// for every byte of the water map: indices past the table read zeros, which
// the new cell already holds.
using WaterLookup = std::array<std::uint32_t, 256>;

WaterLookup WaterLookupOf(const ZoneMapSet& maps) {
    WaterLookup lookup{};
    for (std::size_t w = 0; w < static_cast<std::size_t>(kWaterIndices); ++w) {
        lookup[w] = maps.waterHeight[w] | static_cast<std::uint32_t>(maps.lava[w]) << 16 |
                    static_cast<std::uint32_t>(maps.waterKind[w]) << 24;
    }
    return lookup;
}

// What every cell of one zone reads.
struct ZoneBuild {
    int slotIndex = 0;
    const ZoneSlot& slot;
    const ZoneMapSet& maps;
    WaterLookup water;
};

ZoneBuild ZoneBuildOf(int slotIndex, const ZoneMapSet& maps) {
    return {slotIndex, Zones().set.slots[static_cast<std::size_t>(slotIndex)], maps, WaterLookupOf(maps)};
}

// The maps a cell reads. A map the zone lacks reads as zeros, so its pass
// is left out; a ring cell reads no steepness.
struct CellReads {
    bool heights = false;  // terrain.pcx or offset.pcx
    bool shadow = false;
    bool water = false;
    bool steepness = false;

    bool Any() const { return heights || shadow || water || steepness; }
};

CellReads CellReadsOf(const ZoneMapSet& maps, bool withSteepness) {
    return {maps.terrain.IsLoaded() || maps.offset.IsLoaded(), maps.shadow.IsLoaded(), maps.water.IsLoaded(),
            withSteepness && maps.steep.IsLoaded()};
}

// Heights keep the low 16 bits of the sum, however large the factors.
void PutHeights(ZoneCell& cell, const ZoneSlot& slot, const CellSampleBlock& terrain, const CellSampleBlock& offset) {
    const auto scaleFactor = static_cast<std::uint32_t>(slot.scaleFactor);
    const auto offsetFactor = static_cast<std::uint32_t>(slot.offsetFactor);
    for (int i = 0; i < kCellSamples; ++i) {
        const std::uint8_t* const scaled = terrain[i];
        const std::uint8_t* const offsets = offset[i];
        std::uint16_t* const heights = cell.heights[i];
        for (int j = 0; j < kCellSamples; ++j) {
            heights[j] = static_cast<std::uint16_t>(scaled[j] * scaleFactor + offsets[j] * offsetFactor);
        }
    }
}

void PutWater(ZoneCell& cell, const CellSampleBlock& water, const WaterLookup& lookup) {
    const std::uint32_t* const table = lookup.data();
    for (int i = 0; i < kCellSamples; ++i) {
        const std::uint8_t* const indices = water[i];
        std::uint16_t* const heights = cell.waterHeights[i];
        std::uint8_t* const lava = cell.lava[i];
        std::uint8_t* const kinds = cell.waterKinds[i];
        for (int j = 0; j < kCellSamples; ++j) {
            const std::uint32_t value = table[indices[j]];
            heights[j] = static_cast<std::uint16_t>(value);
            lava[j] = static_cast<std::uint8_t>(value >> 16);
            kinds[j] = static_cast<std::uint8_t>(value >> 24);
        }
    }
}

// Fills a new cell, whose samples are all zero.
void FillCell(ZoneCell& cell, const ZoneBuild& build, const CellSource& source, int cx, int cy,
              bool withSteepness) {
    const ZoneMapSet& maps = build.maps;
    const CellReads reads = CellReadsOf(maps, withSteepness);
    const CellAxes axes = reads.Any() ? AxesOf(source, cx, cy) : CellAxes{};
    CellSampleBlock samples, more;
    if (reads.heights) {
        ReadCellSamples(maps.terrain, axes, samples);
        ReadCellSamples(maps.offset, axes, more);
        PutHeights(cell, build.slot, samples, more);
    }
    if (reads.shadow) {
        ReadCellSamples(maps.shadow, axes, samples);
        std::memcpy(cell.shadow, samples, sizeof(cell.shadow));
    }
    // Without a water map every sample has the water of index 0.
    if (reads.water || build.water[0] != 0) {
        ReadCellSamples(maps.water, axes, samples);
        PutWater(cell, samples, build.water);
    }
    if (reads.steepness) {
        ReadCellSamples(maps.steep, axes, samples);
        for (int i = 0; i < kCellSamples; ++i) {
            cell.steepness[i] = NonZeroSampleBits(samples[i]);
        }
    }
}

std::int16_t LocalPosition(int cell, int origin, int flip) {
    return static_cast<std::int16_t>(flip != 0 ? origin - cell + 7 : cell - origin);
}

void PlaceCell(const ZoneBuild& build, int cx, int cy, const CellSource& source, bool border) {
    if (!IsWorldCell(cx, cy)) {
        return;
    }
    ZoneWorld& world = Zones();
    const ZoneSlot& slot = build.slot;
    ZoneCell& cell = world.cells.Make(CellIndex(cx, cy));
    const int flipX = border && source.mirrorX != Mirror::kNone ? !slot.flipX : slot.flipX;
    const int flipY = border && source.mirrorY != Mirror::kNone ? !slot.flipY : slot.flipY;
    cell.flipX = static_cast<std::int16_t>(flipX);
    cell.flipY = static_cast<std::int16_t>(flipY);
    cell.localX = LocalPosition(cx, source.ox, slot.flipX);
    cell.localY = LocalPosition(cy, source.oy, slot.flipY);
    cell.textureZone = static_cast<std::int16_t>(CellTextureZone(slot));
    cell.border = border ? 1 : 0;
    FillCell(cell, build, source, cx, cy, !border);
    world.cellTable[CellIndex(cx, cy)] = static_cast<std::int16_t>(build.slotIndex);
}

CellSource SourceOf(const ZoneSlot& slot) {
    CellSource source;
    source.ox = CellOfCoordinate(slot.originX);
    source.oy = CellOfCoordinate(slot.originY);
    source.sizeX = slot.width * kCellSamples;
    source.sizeY = slot.height * kCellSamples;
    return source;
}

}  // namespace

int CellTextureZone(const ZoneSlot& slot) {
    if (slot.zoneId == kAlwaysRetexturedZone) {
        return kRetextureZone;
    }
    return slot.textureZone != 0 ? slot.textureZone : slot.zoneId;
}

void BuildZoneCells(int slotIndex, const ZoneMapSet& maps) {
    const ZoneBuild build = ZoneBuildOf(slotIndex, maps);
    const CellSource source = SourceOf(build.slot);
    for (int x = source.ox; x < source.ox + build.slot.width; ++x) {
        for (int y = source.oy; y < source.oy + build.slot.height; ++y) {
            PlaceCell(build, x, y, source, false);
        }
    }
}

int BorderRingSize(int w, int h) {
    return 2 * w + 2 * h + 4;
}

void BuildZoneBorderCells(int slotIndex, const ZoneMapSet& maps, const bool* flags, int flagCount) {
    const ZoneBuild build = ZoneBuildOf(slotIndex, maps);
    const ZoneSlot& slot = build.slot;
    const CellSource inner = SourceOf(slot);
    const int ox = inner.ox, oy = inner.oy, w = slot.width, h = slot.height;
    int flag = 0;
    const auto place = [&](int cx, int cy, Mirror mx, Mirror my) {
        if (flag < flagCount && flags[flag]) {
            CellSource source = inner;
            source.mirrorX = mx;
            source.mirrorY = my;
            PlaceCell(build, cx, cy, source, true);
        }
        ++flag;
    };
    for (int x = 0; x < w; ++x) {
        place(ox + x, oy - 1, Mirror::kNone, Mirror::kEdge);
    }
    place(ox + w, oy - 1, Mirror::kEdge, Mirror::kFull);
    for (int y = 0; y < h; ++y) {
        place(ox + w, oy + y, Mirror::kEdge, Mirror::kNone);
    }
    place(ox + w, oy + h, Mirror::kEdge, Mirror::kFull);
    place(ox - 1, oy + h, Mirror::kEdge, Mirror::kFull);
    for (int x = 0; x < w; ++x) {
        place(ox + x, oy + h, Mirror::kNone, Mirror::kEdge);
    }
    place(ox - 1, oy - 1, Mirror::kEdge, Mirror::kFull);
    for (int y = 0; y < h; ++y) {
        place(ox - 1, oy + y, Mirror::kEdge, Mirror::kNone);
    }
}
