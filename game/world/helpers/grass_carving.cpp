/*
 * Lowers the grass density around each tree of a cluster placed in a zone. CarveGrassUnderFixture
 * checks the map and turns, scales and moves each tree position into the zone's own units;
 * CarvePoint spreads the kernel over the entries around it, and Lower takes the amount off the
 * samples of one entry. The work is done directly on the slot's own bytes, so carving the same
 * placement twice lowers the grass twice.
 */
#include "game/world/helpers/grass_carving.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "game/environment/trees/cluster_fixtures.h"
#include "game/state/motion/heading_table.h"
#include "game/world/zones/fixture_placement.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"

namespace {

constexpr int kEntryUnits = 256;
constexpr int kCellEntries = kCellUnits / kEntryUnits;
constexpr float kFixedOne = 65536.0f;
// The turn of a placement whose angle is 0 degrees: three quarters.
constexpr int kBaseTurn = 6144;
// The amounts taken off around a tree: [dx + 1][dy + 1].
constexpr int kKernel[3][3] = {{10, 58, 10}, {58, 151, 58}, {10, 58, 10}};

// Refers to the slot's vector without owning it, so it must not outlive the slot or a resize of
// the map.
struct DensityMap {
    std::vector<std::uint8_t>& bytes;
    int size;        // samples along each side
    int perEntry;    // samples along each side of one 256-unit entry
};

// Takes the amount off every sample of one 256-unit entry.
void Lower(DensityMap& map, int entryX, int entryY, int amount) {
    for (int a = 0; a < map.perEntry; ++a) {
        for (int b = 0; b < map.perEntry; ++b) {
            const int x = entryX * map.perEntry + a;
            const int y = entryY * map.perEntry + b;
            // Both axes need the test: a y past the side would land in the next x row, as samples
            // are stored at x * size + y.
            if (x >= map.size || y >= map.size) continue;
            std::uint8_t& sample = map.bytes[static_cast<std::size_t>(x) * map.size + y];
            // The subtraction runs in int, so 100 - 151 gives -51 and clamps to 0 instead of
            // wrapping to 205.
            sample = static_cast<std::uint8_t>(std::max(0, sample - amount));
        }
    }
}

// The kernel around the entry of a point given in the zone's own units.
void CarvePoint(DensityMap& map, float localX, float localY) {
    // Tested before the conversion, because the cast truncates towards zero and would move -0.5
    // into entry 0.
    if (localX < 0.0f || localY < 0.0f) return;
    const int entryX = static_cast<int>(localX) / kEntryUnits;
    const int entryY = static_cast<int>(localY) / kEntryUnits;
    // Integer division rounds down to the cell's first entry. With 32 entries to a cell, entry 45
    // gives 32, so only entries 32 to 63 may be touched.
    const int firstX = entryX / kCellEntries * kCellEntries;
    const int firstY = entryY / kCellEntries * kCellEntries;
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            const int x = entryX + dx;
            const int y = entryY + dy;
            if (x < firstX || x >= firstX + kCellEntries || y < firstY || y >= firstY + kCellEntries) continue;
            Lower(map, x, y, kKernel[dx + 1][dy + 1]);
        }
    }
}

}  // namespace

void CarveGrassUnderFixture(int zoneSlot, const FixturePlacement& placement, const char* nifFileName) {
    const int cluster = FindClusterByName(nifFileName);
    if (cluster == 0 || zoneSlot < 0 || zoneSlot >= kZoneSlots) return;
    ZoneSlot& slot = CurrentZoneSet().slots[static_cast<std::size_t>(zoneSlot)];
    const int size = slot.grassMapSize;
    // A side under 256 would give 0 samples per entry, and a vector shorter than size * size would
    // be indexed past its end.
    if (size < kEntryUnits || slot.densityMap.size() < static_cast<std::size_t>(size) * size) return;
    DensityMap map{slot.densityMap, size, size / kEntryUnits};
    // The placement's angle turns against the heading: 90 degrees take a quarter off the base,
    // 6144 to 4096. Angles above 270 go below zero, which is why the result is wrapped.
    const int turn = WrapHeading(kBaseTurn - placement.angle * kHeadingUnits / 360);
    const float cosine = static_cast<float>(HeadingCosine(turn)) / kFixedOne;
    const float sine = static_cast<float>(HeadingSine(turn)) / kFixedOne;
    const float scale = static_cast<float>(placement.scale) / 100.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    // The begin call must come first; both calls fill x, y and z and tell whether there is a tree
    // to carve. z goes unused, as the map is flat.
    for (bool more = BeginClusterPositions(cluster, x, y, z); more; more = NextClusterPosition(x, cluster, y, z)) {
        const float turnedX = (x * cosine - y * sine) * scale;
        const float turnedY = (x * sine + y * cosine) * scale;
        CarvePoint(map, placement.x + turnedX - slot.originX, placement.y + turnedY - slot.originY);
    }
}
