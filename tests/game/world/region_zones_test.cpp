// Loading a region's zones from zones.dat and the zone archives, and the
// point and coordinate queries over the result.

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cell_builder.h"
#include "game/world/zones/zone_coordinates.h"
#include "game/world/zones/zone_paths.h"
#include "game/world/zones/zone_proxies.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/zone_install.h"

namespace {

// Zone 1 lies with its low corner at cell (10, 12) and is 2 by 2 cells. At 32 samples to a cell
// side its maps are 64 by 64 pixels.
constexpr int kOx = 10;
constexpr int kOy = 12;
constexpr int kCells = 2;
constexpr int kSamples = kCells * 32;

// The map patterns weigh x and y differently, so a loader that swapped the axes or shifted a cell
// would give other numbers. The results stay below 256 and fit a byte pixel.
int TerrainPixel(int x, int y) { return (x * 3 + y) % 200; }
int OffsetPixel(int x, int y) { return (x + y * 5) % 40; }
// Water index 1 (a lake) on the left half, index 2 (lava) on the lower right
// quarter, none (15) elsewhere.
int WaterPixel(int x, int y) { return x < kSamples / 2 ? 1 : y < kSamples / 2 ? 2 : 15; }
// One steep sample at column 5, row 7 of the zone's first cell; a neighbour that reads as steep
// would show an error in the bit's place.
int SteepPixel(int x, int y) { return (x == 5 && y == 7) ? 1 : 0; }

// The sections cover the cases of a load. For region 1, zones 1, 2 and 8 are taken, zone 3 is
// disabled and zone 7 belongs to region 5, so it matters only as the proxy of zone 8. Region 9
// holds the dungeon zone 30 and has no expansion key. Zone 2 has no temperature, and its name is
// the caller's, to test long ones.
std::string ZonesDat(const std::string& longName) {
    return "[region001]\nexpansion=2\n\n[region002]\nproxy_region=1\n\n[region009]\n\n"
           "[zone001]\nenabled=1\nregion=1\nname=Vale\ntype=0\nregion_offset_x=" + std::to_string(kOx) +
           "\nregion_offset_y=" + std::to_string(kOy) + "\nwidth=2\nheight=2\ntemperature=55\n\n"
           "[zone002]\nenabled=1\nregion=1\nname=" + longName + "\ntype=1\nregion_offset_x=20\n"
           "region_offset_y=20\nwidth=1\nheight=1\n\n"
           "[zone003]\nenabled=0\nregion=1\nname=Closed\n\n"
           "[zone007]\nenabled=1\nregion=5\nname=Seven\n\n"
           "[zone008]\nenabled=1\nregion=1\nproxy_zone=7\nname=Eight\ntype=1\nregion_offset_x=30\n"
           "region_offset_y=30\nwidth=1\nheight=1\n\n"
           "[zone030]\nenabled=1\nregion=9\nname=Thirty\ntype=2\nregion_offset_x=40\nregion_offset_y=40\n"
           "width=1\nheight=1\n";
}

// Writes the three archives that zone 1 is read from: the maps with their sector file, the steep
// map, and the border flags the caller gives. River types are written in both upper and lower
// case, and there is no section for water index 15, which therefore means no water.
void WriteOutdoorZone(const ZoneInstall& install, const std::string& borders) {
    const std::string sector =
        "[terrain]\nscalefactor=4\noffsetfactor=16\n[river01]\nheight=3000\ntype=LAKE\n"
        "[river02]\nheight=3500\ntype=lava\n";
    install.Archive("zones/zone001/dat001.mpk",
                    {{"terrain.pcx", ZoneInstall::Pcx(kSamples, kSamples, TerrainPixel)},
                     {"offset.pcx", ZoneInstall::Pcx(kSamples, kSamples, OffsetPixel)},
                     {"shadow.pcx", ZoneInstall::Pcx(kSamples, kSamples, [](int x, int) { return x; })},
                     {"water.pcx", ZoneInstall::Pcx(kSamples, kSamples, WaterPixel)},
                     {"sector.dat", ZoneInstall::Text(sector)}});
    install.Archive("zones/zone001/st001.mpk", {{"toosteep.pcx", ZoneInstall::Pcx(kSamples, kSamples, SteepPixel)}});
    install.Archive("zones/zone001/csv001.mpk", {{"borders.csv", ZoneInstall::Text(borders)}});
}

// A height is the terrain pixel times the scale factor plus the offset pixel times the offset
// factor, with the 4 and 16 of the sector file above. At (33, 40) the pixels are 139 and 33, so
// the height is 139 * 4 + 33 * 16 = 1084.
int ExpectedHeight(int x, int y) { return TerrainPixel(x, y) * 4 + OffsetPixel(x, y) * 16; }

// Half a cell in from the corner, so that rounding at a cell's edge cannot move the point into a
// neighbour.
float CellCenter(int cell) { return static_cast<float>(cell * kCellUnits + kCellUnits / 2); }

class RegionZones : public ::testing::Test {
protected:
    void SetUp() override {
        install_.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat(std::string(70, 'n')))}});
        // The ring of 12 flags: the 2 cells below and the 2 to the right are
        // on, with the lower left corner; a comment row is skipped and flags
        // beyond the ring are ignored.
        WriteOutdoorZone(install_, "# ring\n1,1,0,1,1,0,0,0,0\n1,0,0,1,1\n");
        // A failed load stops here and skips the test's body, so the tests can read slots and
        // cells without checking the load again. TearDown still runs.
        ASSERT_TRUE(LoadRegionZones(1));
    }
    void TearDown() override { FreeZoneCells(); }

    ZoneInstall install_;
};

// Slots are packed in order of zone number, with no gap for a zone that is passed over: zones 1, 2
// and 8 take slots 0, 1 and 2. Slot numbers and zone numbers are therefore different things, and
// the queries below return one or the other.
TEST_F(RegionZones, EnabledZonesOfTheRegionFillTheSlotsInZoneOrder) {
    const ZoneSet& set = CurrentZoneSet();
    ASSERT_EQ(set.zoneCount, 3);
    EXPECT_EQ(set.slots[0].zoneId, 1);
    EXPECT_EQ(set.slots[1].zoneId, 2);
    EXPECT_EQ(set.slots[2].zoneId, 8);
    EXPECT_EQ(set.slots[0].temperature, 55);
    // Zone 2 gives no temperature, so it gets the default of 40.
    EXPECT_EQ(set.slots[1].temperature, 40);
    EXPECT_STREQ(set.slots[0].zonePath, "zones/zone001");
    EXPECT_EQ(set.slots[0].scaleFactor, 4);
    EXPECT_EQ(set.slots[0].offsetFactor, 16);
    // A 70-character name keeps 63 characters in the slot and the name table.
    EXPECT_EQ(std::string(set.slots[1].name), std::string(63, 'n'));
    EXPECT_EQ(std::string(WldGetZoneName(2)), std::string(63, 'n'));
    EXPECT_EQ(RegionExpansion(), 2);
}

// Zone 8 keeps its own number and slot but takes its folder, archives and name from zone 7, so the
// "Eight" in its own section is not used. Zone 7 is not loaded in this region and is still found
// for its name.
TEST_F(RegionZones, AProxiedZoneReadsItsProxysDataAndName) {
    const ZoneSlot& slot = CurrentZoneSet().slots[2];
    EXPECT_EQ(slot.proxyZone, 7);
    EXPECT_STREQ(slot.folderName, "zone007");
    EXPECT_EQ(ZoneArchivePath(slot, "csv"), "zones/zone007/csv007.mpk");
    EXPECT_EQ(ZoneArchivePath(slot, "dat"), "zones/zone007/dat007.mpk");
    EXPECT_STREQ(WldGetZoneName(8), "Seven");
    EXPECT_EQ(WldGetProxyZone(8), 7);
    // The reverse lookup leads from the proxy back to the zone that uses it. A zone that is
    // nobody's proxy answers with itself, and a number out of range with 0.
    EXPECT_EQ(WldGetProxiedZone(7), 8);
    EXPECT_EQ(WldGetProxiedZone(5), 5);
    EXPECT_EQ(WldGetProxiedZone(500), 0);
    EXPECT_STREQ(WldGetZoneName(-1), "");
}

TEST_F(RegionZones, OutdoorCellsTakeTheirSamplesFromTheMaps) {
    for (int cx = 0; cx < kCells; ++cx) {
        for (int cy = 0; cy < kCells; ++cy) {
            const ZoneCell* cell = GetZoneCell(kOx + cx, kOy + cy);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->localX, cx);
            EXPECT_EQ(cell->localY, cy);
            EXPECT_EQ(cell->border, 0);
            EXPECT_EQ(cell->textureZone, 1);
            // The first, an inner and the last sample of each cell side are enough to show a shift
            // at a cell seam. Arrays are indexed by column first, then by row.
            for (int i : {0, 13, 31}) {
                for (int j : {0, 20, 31}) {
                    const int x = cx * 32 + i;
                    const int y = cy * 32 + j;
                    EXPECT_EQ(cell->heights[i][j], ExpectedHeight(x, y));
                    EXPECT_EQ(cell->shadow[i][j], x);
                }
            }
        }
    }
    // The cell queries take sample coordinates counted over the whole world, so the zone's first
    // sample is its cell offset times 32.
    const int gx = kOx * 32;
    const int gy = kOy * 32;
    EXPECT_FLOAT_EQ(WldGetCellHeight(gx + 33, gy + 40), static_cast<float>(ExpectedHeight(33, 40)));
    // Starts at a value the query does not give, so the 0 below must have been written by the
    // call. The three points have water index 1, 2 and 15: the lake at 3000, the lava at 3500, and
    // no water, which reads as height 0.
    int lava = -1;
    EXPECT_FLOAT_EQ(WldGetCellWater(gx + 3, gy + 3, &lava), 3000.0f);
    EXPECT_EQ(lava, 0);
    EXPECT_EQ(WldGetCellWaterKind(gx + 3, gy + 3), kRiverKindLake);
    EXPECT_FLOAT_EQ(WldGetCellWater(gx + 40, gy + 3, &lava), 3500.0f);
    EXPECT_EQ(lava, 1);
    EXPECT_EQ(WldGetCellWaterKind(gx + 40, gy + 3), kRiverKindLava);
    EXPECT_FLOAT_EQ(WldGetCellWater(gx + 40, gy + 40, &lava), 0.0f);
    // A point off the world reads 0: a negative column, and 128 * 32, the first column after cell
    // 127.
    EXPECT_FLOAT_EQ(WldGetCellHeight(-1, 5), 0.0f);
    EXPECT_FLOAT_EQ(WldGetCellHeight(128 * 32, 5), 0.0f);
}

TEST_F(RegionZones, SteepnessBitsFollowTheSteepMap) {
    // The added 10 and 200 put the point inside sample (5, 7) and not on its corner, so the query
    // has to round down to the sample. One sample further in x is no longer steep.
    const float x = static_cast<float>(kOx * kCellUnits + 5 * kSampleUnits + 10);
    const float y = static_cast<float>(kOy * kCellUnits + 7 * kSampleUnits + 200);
    EXPECT_TRUE(WldIsTooSteep(x, y));
    EXPECT_FALSE(WldIsTooSteep(x + kSampleUnits, y));
    // A coordinate that is not a number answers false and must not be used as an index.
    EXPECT_FALSE(WldIsTooSteep(std::nanf(""), y));
}

TEST_F(RegionZones, FlaggedRingCellsMirrorTheZoneEdge) {
    // Below the zone: both flagged cells exist, mirrored in y.
    for (int cx = 0; cx < kCells; ++cx) {
        const ZoneCell* below = GetZoneCell(kOx + cx, kOy - 1);
        ASSERT_NE(below, nullptr);
        EXPECT_EQ(below->border, 1);
        EXPECT_EQ(below->localY, -1);
        EXPECT_EQ(below->flipY, 1);
        EXPECT_EQ(below->flipX, 0);
        // In the zone's own first cell, column 5 holds the steep sample. The ring cell mirrors the
        // heights of that column but takes no steepness bits from it.
        EXPECT_EQ(below->steepness[5], 0u);
        // Row 31 touches the edge and repeats row 0; rows further out repeat
        // up to the n-th row (n = 64 / 32 = 2) and then stay there.
        for (int i : {0, 17}) {
            const int x = cx * 32 + i;
            EXPECT_EQ(below->heights[i][31], ExpectedHeight(x, 0));
            EXPECT_EQ(below->heights[i][30], ExpectedHeight(x, 1));
            EXPECT_EQ(below->heights[i][0], ExpectedHeight(x, 1));
        }
    }
    // The corner right of the lower row is off; the two cells to the right
    // are on, the upper corners off.
    EXPECT_EQ(GetZoneCell(kOx + kCells, kOy - 1), nullptr);
    ASSERT_NE(GetZoneCell(kOx + kCells, kOy), nullptr);
    EXPECT_EQ(GetZoneCell(kOx + kCells, kOy)->localX, kCells);
    // To the right, column 0 touches the zone and repeats its last column, 63. Rows are not
    // mirrored here, so row 4 stays row 4.
    EXPECT_EQ(GetZoneCell(kOx + kCells, kOy)->heights[0][4], ExpectedHeight(kSamples - 1, 4));
    EXPECT_EQ(GetZoneCell(kOx - 1, kOy), nullptr);
    ASSERT_NE(GetZoneCell(kOx - 1, kOy - 1), nullptr);
    EXPECT_EQ(GetZoneCell(kOx - 1, kOy - 1)->flipX, 1);
    EXPECT_EQ(GetZoneCell(kOx - 1, kOy - 1)->flipY, 1);
    int border = 0;
    // A ring cell answers with the number of the zone it surrounds; the border flag is what tells
    // it from the zone's own ground.
    EXPECT_EQ(WldGetZoneAtPointEx(CellCenter(kOx), CellCenter(kOy - 1), &border), 1);
    EXPECT_EQ(border, 1);
    border = 0;
    EXPECT_EQ(WldGetZoneAtPointEx(CellCenter(kOx), CellCenter(kOy), &border), 1);
    EXPECT_EQ(border, 0);
}

TEST_F(RegionZones, PointsMapToZonesAndZoneCoordinates) {
    EXPECT_EQ(WldGetZoneAtPoint(CellCenter(kOx + 1), CellCenter(kOy)), 1);
    EXPECT_EQ(WldGetZoneAtPoint(CellCenter(20), CellCenter(20)), 2);
    EXPECT_EQ(WldGetZoneAtPoint(CellCenter(50), CellCenter(50)), -1);
    // Far outside the range of an int once divided into cells, and still answered as no zone.
    EXPECT_EQ(WldGetZoneAtPoint(-1.0e12f, 0.0f), -1);
    // A city has cells in the table but no terrain.
    EXPECT_EQ(GetZoneCell(20, 20), nullptr);
    EXPECT_EQ(WldGetZoneSlotAtPoint(CellCenter(20), CellCenter(20)), 1);
    // This query needs a terrain cell, so it gives -1 for the city that WldGetZoneAtPoint finds by
    // its place in the table. The border pointer may be null.
    EXPECT_EQ(WldGetZoneAtPointEx(CellCenter(20), CellCenter(20), nullptr), -1);

    const float x = static_cast<float>(kOx * kCellUnits) + 1234.7f;
    const float y = static_cast<float>(kOy * kCellUnits) + 99.2f;
    // Zone coordinates are whole units from the zone's corner with the fraction cut off: 1234.7
    // becomes 1234 and 99.2 becomes 99. Outside every zone the answer is 0, which is also a valid
    // coordinate, so callers cannot tell the two apart by it.
    EXPECT_EQ(WldWorldToZoneX(x, y), 1234);
    EXPECT_EQ(WldWorldToZoneY(x, y), 99);
    EXPECT_EQ(WldWorldToZoneX(CellCenter(50), 0.0f), 0);
    // The way back takes the zone's number, not its slot: zone 2 is in slot 1 and starts at cell
    // 20. A number that is not loaded gives 0.
    EXPECT_FLOAT_EQ(WldZoneToWorldX(1, 1234), static_cast<float>(kOx * kCellUnits + 1234));
    EXPECT_FLOAT_EQ(WldZoneToWorldY(2, 5), static_cast<float>(20 * kCellUnits + 5));
    EXPECT_FLOAT_EQ(WldZoneToWorldX(99, 5), 0.0f);
    EXPECT_STREQ(WldGetZoneNameAtPoint(CellCenter(kOx), CellCenter(kOy)), "Vale");
    EXPECT_STREQ(WldGetZoneNameAtPoint(CellCenter(50), CellCenter(50)), "");

    // The origin is written to slot 0, in world units and not in cells.
    WldSetCurrentZoneOrigin(8192, 16384);
    EXPECT_FLOAT_EQ(CurrentZoneSet().slots[0].originX, 8192.0f);
    EXPECT_FLOAT_EQ(CurrentZoneSet().slots[0].originY, 16384.0f);
}

// Zone 30 is placed at cell (40, 40) with a size of one cell, yet a point below zero and one at
// cell 100 are both answered with it. The lookup for a dungeon does not depend on the cell table.
TEST(RegionZoneLoad, ADungeonRegionAnswersSlotZeroForEveryPoint) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat("x"))}});
    ASSERT_TRUE(LoadRegionZones(9));
    ASSERT_EQ(CurrentZoneSet().zoneCount, 1);
    EXPECT_EQ(WldGetZoneAtPoint(-100.0f, 3.0f), 30);
    EXPECT_EQ(WldGetZoneAtPoint(CellCenter(100), CellCenter(3)), 30);
    EXPECT_EQ(WldGetZoneSlotAtPoint(0.0f, 0.0f), 0);
    // Zone 30 always draws texture zone 73.
    EXPECT_EQ(CellTextureZone(CurrentZoneSet().slots[0]), 73);
    FreeZoneCells();
}

// Rounding goes toward zero and not down, so -100 / 8192, about -0.01, is cell 0 and the points
// less than one cell below zero count as cell 0 too. Replacing the cast by a floor would turn them
// into cell -1.
TEST(RegionZoneLoad, CoordinatesTruncateTowardZero) {
    EXPECT_EQ(CellOfCoordinate(-100.0f), 0);
    EXPECT_EQ(CellOfCoordinate(-8191.9f), 0);
    EXPECT_EQ(CellOfCoordinate(-8192.0f), -1);
    EXPECT_EQ(CellOfCoordinate(8191.9f), 0);
    EXPECT_EQ(CellOfCoordinate(8192.0f), 1);
    // Whatever cell a value that is not a number gives, it must fail the range check that guards
    // the table.
    EXPECT_FALSE(IsWorldCell(CellOfCoordinate(std::nanf("")), 0));
}

// Maps smaller than the zone give 0 past their edge, and a missing steep map
// gives no steep samples; ring cells mirror columns and rows the same way,
// in or out of the maps.
TEST(RegionZoneLoad, SamplesOutsideTheMapsReadZero) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat("x"))}});
    // Smaller than the 64 by 64 samples of the zone, so the cells at its right and upper end are
    // partly or wholly without pixels.
    constexpr int kMapWidth = 40, kMapHeight = 50;
    const auto shadowPixel = [](int x, int y) { return (x * 7 + y * 3) % 251; };
    install.Archive("zones/zone001/dat001.mpk",
                    {{"terrain.pcx", ZoneInstall::Pcx(kMapWidth, kMapHeight, TerrainPixel)},
                     {"offset.pcx", ZoneInstall::Pcx(kMapWidth, kMapHeight, OffsetPixel)},
                     {"shadow.pcx", ZoneInstall::Pcx(kMapWidth, kMapHeight, shadowPixel)},
                     {"water.pcx", ZoneInstall::Pcx(kMapWidth, kMapHeight, WaterPixel)},
                     {"sector.dat", ZoneInstall::Text("[terrain]\nscalefactor=4\noffsetfactor=16\n"
                                                      "[river01]\nheight=3000\ntype=LAKE\n")}});
    // Nine and three flags make the twelve of the ring, all switched on.
    install.Archive("zones/zone001/csv001.mpk", {{"borders.csv", ZoneInstall::Text("1,1,1,1,1,1,1,1,1\n1,1,1\n")}});
    ASSERT_TRUE(LoadRegionZones(1));
    // There is no test for negative values because the column and row functions below give none.
    const auto inside = [&](int x, int y) { return x < kMapWidth && y < kMapHeight; };
    const auto height = [&](int x, int y) { return inside(x, y) ? ExpectedHeight(x, y) : 0; };
    const auto shadow = [&](int x, int y) { return inside(x, y) ? shadowPixel(x, y) : 0; };
    // Of the water indices only 1 has a river section in this zone, so every other index stands
    // for no water and height 0.
    const auto water = [&](int x, int y) { return inside(x, y) && WaterPixel(x, y) == 1 ? 3000 : 0; };
    // A cell's samples against the map samples at the columns and rows given.
    int mismatches = 0;
    // Takes the mapping from cell samples to map samples as functions, so that one loop serves
    // plain and mirrored cells. Differences are counted and compared once at the end, in place of
    // thousands of single messages. The ASSERT leaves just this lambda: the test goes on with the
    // next cell but has already failed.
    const auto check = [&](int cx, int cy, auto column, auto row) {
        const ZoneCell* cell = GetZoneCell(cx, cy);
        ASSERT_NE(cell, nullptr);
        for (int i = 0; i < 32; ++i) {
            mismatches += cell->steepness[i] != 0u;
            for (int j = 0; j < 32; ++j) {
                mismatches += cell->heights[i][j] != height(column(i), row(j));
                mismatches += cell->shadow[i][j] != shadow(column(i), row(j));
                mismatches += cell->waterHeights[i][j] != water(column(i), row(j));
            }
        }
    };
    for (int cx = 0; cx < kCells; ++cx) {
        for (int cy = 0; cy < kCells; ++cy) {
            check(kOx + cx, kOy + cy, [&](int i) { return cx * 32 + i; }, [&](int j) { return cy * 32 + j; });
        }
    }
    // Left of the zone, column 31 repeats the first map column and the others
    // the second; right of it, columns 0 and on repeat the last two.
    const auto left = [](int i) { return i == 31 ? 0 : 1; };
    // Columns 63 and 62 both lie past the map's width of 40, so the cells to the right mirror
    // nothing but zeros, while those to the left repeat columns 0 and 1, which the map does have.
    const auto right = [](int i) { return i == 0 ? kSamples - 1 : kSamples - 2; };
    for (int cy = 0; cy < kCells; ++cy) {
        const auto row = [&](int j) { return cy * 32 + j; };
        check(kOx - 1, kOy + cy, left, row);
        check(kOx + kCells, kOy + cy, right, row);
    }
    EXPECT_EQ(mismatches, 0);
    FreeZoneCells();
}

// The install is left empty. A failed load leaves no zones behind, so a zone's region reads -1.
TEST(RegionZoneLoad, WithoutZonesDatTheLoadFails) {
    ZoneInstall install;
    EXPECT_FALSE(LoadRegionZones(1));
    EXPECT_EQ(WldGetZoneRegion(1), -1);
}

// The region's expansion is read with the load: a region without a section
// fails the load and clears it; one without the key reads 0.
TEST(RegionZoneLoad, TheLoadReadsTheRegionsExpansion) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat("x"))}});
    ASSERT_TRUE(LoadRegionZones(1));
    EXPECT_EQ(RegionExpansion(), 2);
    EXPECT_FALSE(LoadRegionZones(4));
    EXPECT_EQ(RegionExpansion(), 0);
    // Region 1 is loaded again first so that the expansion stands at 2; the 0 after region 9 then
    // shows that the load resets it and does not leave the old value.
    ASSERT_TRUE(LoadRegionZones(1));
    ASSERT_TRUE(LoadRegionZones(9));
    EXPECT_EQ(RegionExpansion(), 0);
    // Opening the zones alone reads the expansion by the same rules as the full load, and also
    // clears it on failure.
    EXPECT_TRUE(OpenRegionZones(1));
    EXPECT_EQ(RegionExpansion(), 2);
    EXPECT_FALSE(OpenRegionZones(4));
    EXPECT_EQ(RegionExpansion(), 0);
    FreeZoneCells();
}

TEST(RegionZoneLoad, AMissingZoneArchiveKeepsTheSlotWithoutCells) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat("x"))}});
    ASSERT_TRUE(LoadRegionZones(1));
    // A slot counts as loaded from zones.dat alone. Code that finds a loaded slot must still
    // expect its cells to be null.
    EXPECT_EQ(CurrentZoneSet().slots[0].loaded, 1);
    EXPECT_EQ(GetZoneCell(kOx, kOy), nullptr);
    EXPECT_EQ(WldGetZoneRegion(8), 1);
    EXPECT_EQ(WldGetZoneRegion(4), -1);
    FreeZoneCells();
}

// Every sample of the zone's cells and of its whole ring follows the maps:
// heights keep the low 16 bits however large the factors, water indices past
// the river table leave no water, and each ring cell mirrors its edge.
TEST(RegionZoneLoad, EverySampleOfTheZoneAndItsRingFollowsTheMaps) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat("x"))}});
    // Patterns over the full byte range, with water indices 0 to 19 so that some lie past the last
    // river. The steep map uses 9 and not 1, since any pixel but zero marks a steep sample.
    const auto terrain = [](int x, int y) { return (x * 7 + y * 13) % 256; };
    const auto offset = [](int x, int y) { return (x * 5 + y * 3) % 256; };
    const auto shadow = [](int x, int y) { return (x * 11 + y) % 251; };
    const auto water = [](int x, int y) { return (x + y * 2) % 20; };
    const auto steep = [](int x, int y) { return (x * y) % 7 == 3 ? 9 : 0; };
    install.Archive("zones/zone001/dat001.mpk",
                    {{"terrain.pcx", ZoneInstall::Pcx(kSamples, kSamples, terrain)},
                     {"offset.pcx", ZoneInstall::Pcx(kSamples, kSamples, offset)},
                     {"shadow.pcx", ZoneInstall::Pcx(kSamples, kSamples, shadow)},
                     {"water.pcx", ZoneInstall::Pcx(kSamples, kSamples, water)},
                     {"sector.dat", ZoneInstall::Text("[terrain]\nscalefactor=2000000000\noffsetfactor=-7\n"
                                                      "[river00]\nheight=10\n[river03]\nheight=300\ntype=lava\n"
                                                      "[river14]\nheight=65535\ntype=ocean\n")}});
    install.Archive("zones/zone001/st001.mpk", {{"toosteep.pcx", ZoneInstall::Pcx(kSamples, kSamples, steep)}});
    install.Archive("zones/zone001/csv001.mpk", {{"borders.csv", ZoneInstall::Text("1,1,1,1,1,1,1,1,1\n1,1,1\n")}});
    ASSERT_TRUE(LoadRegionZones(1));
    // The sum is built in unsigned 32 bits, where overflow wraps and leaves the low 16 bits right;
    // in int it would be undefined. At (1, 0) the pixels are 7 and 5, and 7 * 2000000000 - 5 * 7 =
    // 13999999965, whose low 16 bits are 3037.
    const auto height = [&](int x, int y) {
        return static_cast<std::uint16_t>(static_cast<std::uint32_t>(terrain(x, y)) * 2000000000u -
                                          static_cast<std::uint32_t>(offset(x, y)) * 7u);
    };
    const auto waterHeight = [&](int x, int y) {
        const int index = water(x, y);
        // River 0 is a real river with water at height 10, so index 0 does not mean dry. 65535 is
        // the largest height that 16 bits hold.
        return index == 0 ? 10 : index == 3 ? 300 : index == 14 ? 65535 : 0;
    };
    int mismatches = 0;
    const auto check = [&](int cx, int cy, auto column, auto row, bool ring) {
        const ZoneCell* cell = GetZoneCell(cx, cy);
        ASSERT_NE(cell, nullptr) << cx << "," << cy;
        for (int i = 0; i < 32; ++i) {
            std::uint32_t steepBits = 0;
            for (int j = 0; j < 32; ++j) {
                const int x = column(i), y = row(j);
                // Each column has one word with a bit for each row. Column 1 of the first cell is
                // steep at rows 3, 10, 17, 24 and 31, so those bits are set. Ring cells keep 0.
                // The shift is done on an unsigned 1 because j reaches 31.
                steepBits |= ring || steep(x, y) == 0 ? 0u : 1u << j;
                mismatches += cell->heights[i][j] != height(x, y);
                mismatches += cell->shadow[i][j] != shadow(x, y);
                mismatches += cell->waterHeights[i][j] != waterHeight(x, y);
                mismatches += cell->lava[i][j] != (water(x, y) == 3 ? 1 : 0);
                // River 0 has no type and so has kind 0, the same as no water; just the height
                // tells them apart.
                mismatches += cell->waterKinds[i][j] !=
                              (water(x, y) == 3 ? kRiverKindLava : water(x, y) == 14 ? kRiverKindOcean : 0);
            }
            mismatches += cell->steepness[i] != steepBits;
        }
    };
    // Returns a function that keeps its own copy of the cell number, since the parameter is gone
    // by the time the result is called.
    const auto inner = [](int cell) { return [cell](int i) { return cell * 32 + i; }; };
    // The edge mirror repeats the edge sample next to the zone, then the
    // sample one in; the full mirror reflects the zone's samples in turn.
    const auto edgeLow = [](int i) { return i == 31 ? 0 : 1; };
    const auto edgeHigh = [](int i) { return i == 0 ? kSamples - 1 : kSamples - 2; };
    // Below the zone row 31 gives 0 and row 0 gives 31; above it row 0 gives 63 and row 31 gives
    // 32. The whole cell next to the zone is reflected, in contrast to the edge mirror, which
    // stays on one sample after the first.
    const auto fullLow = [](int i) { return 31 - i; };
    const auto fullHigh = [](int i) { return kSamples - 1 - i; };
    for (int c = 0; c < kCells; ++c) {
        for (int d = 0; d < kCells; ++d) {
            check(kOx + c, kOy + d, inner(c), inner(d), false);
        }
        check(kOx + c, kOy - 1, inner(c), edgeLow, true);
        check(kOx + c, kOy + kCells, inner(c), edgeHigh, true);
        check(kOx - 1, kOy + c, edgeLow, inner(c), true);
        check(kOx + kCells, kOy + c, edgeHigh, inner(c), true);
    }
    // Corners mix both mirrors: columns follow the edge mirror, as at the sides, but rows are
    // fully reflected. A cell straight below the zone uses the edge mirror for its rows, so the
    // two cannot share one rule.
    check(kOx - 1, kOy - 1, edgeLow, fullLow, true);
    check(kOx + kCells, kOy - 1, edgeHigh, fullLow, true);
    check(kOx - 1, kOy + kCells, edgeLow, fullHigh, true);
    check(kOx + kCells, kOy + kCells, edgeHigh, fullHigh, true);
    EXPECT_EQ(mismatches, 0);
    FreeZoneCells();
}

// A zone with only its terrain map: the other maps read as zeros, so every
// sample has the water of river 0 and no shadow or steepness.
TEST(RegionZoneLoad, MapsAZoneLacksReadAsZeros) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(ZonesDat("x"))}});
    install.Archive("zones/zone001/dat001.mpk",
                    {{"terrain.pcx", ZoneInstall::Pcx(kSamples, kSamples, TerrainPixel)},
                     {"sector.dat",
                      ZoneInstall::Text("[terrain]\nscalefactor=3\n[river00]\nheight=250\ntype=swamp\n")}});
    ASSERT_TRUE(LoadRegionZones(1));
    int mismatches = 0;
    for (int c = 0; c < kCells * kCells; ++c) {
        // One counter runs over the four cells: the quotient is the column and the remainder the
        // row, so 3 is cell (1, 1).
        const ZoneCell* cell = GetZoneCell(kOx + c / kCells, kOy + c % kCells);
        ASSERT_NE(cell, nullptr);
        for (int i = 0; i < 32; ++i) {
            mismatches += cell->steepness[i] != 0u;
            for (int j = 0; j < 32; ++j) {
                mismatches += cell->heights[i][j] != TerrainPixel(c / kCells * 32 + i, c % kCells * 32 + j) * 3;
                mismatches += cell->shadow[i][j] != 0 || cell->lava[i][j] != 0;
                mismatches += cell->waterHeights[i][j] != 250 || cell->waterKinds[i][j] != kRiverKindSwamp;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    FreeZoneCells();
}

// A zone's section is the first line that begins with "[zone" and its three
// digits and "]", in any case; other numberings name no zone.
TEST(RegionZoneLoad, ZoneSectionsAreFoundByTheirThreeDigitNumbers) {
    ZoneInstall install;
    // Begins and ends with a line break, so each header stands on a line of its own and a name can
    // be added after the shared keys. Type 1 is a city, which needs no terrain archive.
    const std::string zone = "\nenabled=1\nregion=1\ntype=1\nwidth=1\nheight=1\n";
    install.Archive("zones/zones.mpk",
                    {{"zones.dat", ZoneInstall::Text("[region001]\n[zone499]" + zone + "name=Last\n[zone02]" + zone +
                                                     "[ZONE010] note" + zone + "name=Ten\n[zone0030]" + zone +
                                                     "[zone010]" + zone + "name=Later\n[zone500]" + zone +
                                                     "[zone005]" + zone + "name=Five\n")}});
    ASSERT_TRUE(LoadRegionZones(1));
    const ZoneSet& set = CurrentZoneSet();
    // The two-digit and four-digit headers and number 500 are passed over. Zone 10 is taken from
    // its first section, in capitals and with a note behind the bracket, so its name is "Ten" and
    // not "Later". The slots follow the zone numbers although zone 499 comes first in the text.
    ASSERT_EQ(set.zoneCount, 3);
    EXPECT_EQ(set.slots[0].zoneId, 5);
    EXPECT_EQ(set.slots[1].zoneId, 10);
    EXPECT_STREQ(set.slots[1].name, "Ten");
    EXPECT_EQ(set.slots[2].zoneId, 499);
    FreeZoneCells();
}

// A cell put again in the same place replaces the first; freeing empties
// every place that held one.
TEST(RegionZoneLoad, FreeingTheCellsEmptiesEveryPlaceThatHeldOne) {
    ZoneCell cell;
    cell.localX = 1;
    SetZoneCell(3, 4, 0, cell);
    cell.localX = 2;
    SetZoneCell(3, 4, 1, cell);
    // The last cell of the table, to show that freeing reaches the far end as well.
    SetZoneCell(127, 127, 2, cell);
    ASSERT_NE(GetZoneCell(3, 4), nullptr);
    EXPECT_EQ(GetZoneCell(3, 4)->localX, 2);
    // The slot number is replaced together with the cell, from 0 to 1.
    EXPECT_EQ(GetCellZoneSlot(3, 4), 1);
    FreeZoneCells();
    EXPECT_EQ(GetZoneCell(3, 4), nullptr);
    EXPECT_EQ(GetZoneCell(127, 127), nullptr);
    // A place that was freed must take a new cell and be emptied by the next call again, so
    // whatever records the used places has to start afresh after each free.
    SetZoneCell(3, 4, 0, cell);
    EXPECT_NE(GetZoneCell(3, 4), nullptr);
    FreeZoneCells();
    EXPECT_EQ(GetZoneCell(3, 4), nullptr);
}

}  // namespace
