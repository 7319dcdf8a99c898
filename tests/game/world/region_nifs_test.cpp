// The region NIF table built from the zones' nifs.csv and fixtures.csv.

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/world/fixtures/fixture_cells.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/fixtures/nif_name_tables.h"
#include "game/world/fixtures/region_nifs.h"
#include "game/world/scene/node_names.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/update/nif_swaps.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "game/world/zones/zone_tables.h"
#include "tests/game/world/city_fixture.h"
#include "tests/game/world/zone_install.h"

namespace {

std::string NifRow(int grid, const char* name, int ownFolder, int terrainNif = 0) {
    std::string row = std::to_string(grid) + ",x," + name + ",0";
    for (int column = 5; column <= 20; ++column) {
        row += ",0";
    }
    return row + ",0," + std::to_string(ownFolder) + "," + std::to_string(terrainNif) + "\n";
}

std::string Fixture(int id, int grid, int x, int y) {
    return std::to_string(id) + "," + std::to_string(grid) + ",0," + std::to_string(x) + "," + std::to_string(y) +
           ",300,90,100,0,0,0,1,0,0,0\n";
}

// A terrain world with zone 1's cell (2, 2) bound.
void BindZoneOneCell() {
    WldCreateTerrainWorld(false);
    TerrainStreamReport report;
    WldUpdateTerrainZones(2.5f * kCellUnits, 2.5f * kCellUnits, report);
}

// The region NIFs set up from archives opened for this setup alone.
bool SetUpRegionNifs() {
    ZoneTableArchives tables;
    return WldSetupRegionNifs(tables);
}

class RegionNifs : public ::testing::Test {
protected:
    void SetUp() override {
        install_.Archive("zones/zones.mpk",
                         {{"zones.dat", ZoneInstall::Text("[region001]\n"
                                                          "[zone001]\nenabled=1\nregion=1\ntype=0\nregion_offset_x=2\n"
                                                          "region_offset_y=2\nwidth=1\nheight=1\n"
                                                          "[zone002]\nenabled=1\nregion=1\ntype=1\nregion_offset_x=9\n"
                                                          "region_offset_y=9\nwidth=1\nheight=1\n")}});
        // A flat zone archive gives zone 1 its cell.
        install_.Archive("zones/zone001/dat001.mpk",
                         {{"terrain.pcx", ZoneInstall::Pcx(32, 32, [](int, int) { return 1; })}});
        const std::string header = "h\nh\n";
        install_.Archive("zones/zone001/csv001.mpk",
                         {{"nifs.csv", ZoneInstall::Text(header + NifRow(5, "tree.nif", 0) + NifRow(6, "rock.nif", 0) +
                                                         "\n" + NifRow(7, "late.nif", 0))},
                          {"fixtures.csv", ZoneInstall::Text(header + Fixture(1, 5, -20, 100) + Fixture(2, 6, 10, 10) +
                                                             Fixture(3, 99, 10, 10) + Fixture(4, 7, 1, 1))}});
        install_.Archive("zones/zone002/csv002.mpk",
                         {{"nifs.csv", ZoneInstall::Text(header + NifRow(1, "tree.nif", 0) + NifRow(2, "tree.nif", 1))},
                          {"fixtures.csv", ZoneInstall::Text(header + Fixture(1, 1, 5, 5) + Fixture(2, 2, 5, 5))}});
        install_.Archive("Zones/NIFs/tree.npk", {{"tree.nif", city_fixture::NifBytes(Named("tree"))}});
        install_.Write("zones/zone002/nifs/tree.npk", "pack");
        ASSERT_TRUE(LoadRegionZones(1));
    }
    void TearDown() override {
        FreeZoneCells();
        ClearRegionNifs();
    }

    ZoneInstall install_;
};

TEST_F(RegionNifs, SharedNamesUseOneEntryAndOwnFolderNifsTheirOwn) {
    // rock.nif is placed but has no pack: the set-up reports it.
    EXPECT_FALSE(SetUpRegionNifs());
    const auto& table = RegionNifTable();
    EXPECT_STREQ(table[1].path, "Zones\\NIFs/tree.nif");
    EXPECT_STREQ(table[2].path, "Zones\\NIFs/rock.nif");
    // The empty row ended zone 1's list: late.nif never got an entry.
    // Zone 2's first row shares entry 1; its own index 3 stays empty.
    EXPECT_STREQ(table[3].path, "");
    EXPECT_STREQ(table[4].path, "zones/zone002/nifs/tree.nif");
    EXPECT_STREQ(table[4].alternatePath, "");
    const ZoneSet& set = CurrentZoneSet();
    EXPECT_EQ(set.slots[0].firstGridOffset, 4);
    EXPECT_EQ(set.slots[0].gridMap[1], 1);
    EXPECT_EQ(set.slots[1].gridMap[1], 1);
    EXPECT_EQ(set.slots[1].gridMap[2], 4);
    EXPECT_EQ(table[1].placementCount, 2);
    EXPECT_EQ(table[4].placementCount, 1);
}

// A clear leaves every entry as a new one: no path, no counts, no grid.
TEST_F(RegionNifs, AClearBlanksEveryEntry) {
    SetUpRegionNifs();
    RegionNifTable()[999].heightGridHandle = 7;
    RegionNifTable()[999].useCount = 2;
    ClearRegionNifs();
    int changed = 0;
    for (const RegionNifEntry& entry : RegionNifTable()) {
        changed += entry.path[0] != '\0' || entry.placementCount != 0 || entry.useCount != 0 ||
                   entry.terrainNif != 0 || entry.heightGridHandle != -1;
    }
    EXPECT_EQ(changed, 0);
}

// An entry counted only through a slot's own grid map, far past the rows
// read, is blanked by the clear as well.
TEST_F(RegionNifs, AClearBlanksEntriesCountedThroughTheGridMap) {
    // Grid 99 of zone 1's fixtures (offset 4) maps to entry 700.
    CurrentZoneSet().slots[0].gridMap[95] = 700;
    SetUpRegionNifs();
    ClearRegionNifs();
    int changed = 0;
    for (const RegionNifEntry& entry : RegionNifTable()) {
        changed += entry.path[0] != '\0' || entry.placementCount != 0;
    }
    EXPECT_EQ(changed, 0);
    SetUpRegionNifs();
    EXPECT_EQ(RegionNifTable()[700].placementCount, 1);
}

TEST_F(RegionNifs, PlacementsHangOnTheirCellsWithClampedCoordinates) {
    SetUpRegionNifs();
    const ZoneCell* cell = GetZoneCell(2, 2);
    ASSERT_NE(cell, nullptr);
    // The row naming grid 99 maps to no entry; the city zone's rows hang on
    // no cell.
    ASSERT_EQ(cell->fixtures.size(), 2u);
    const FixturePlacement& clamped = cell->fixtures[0];
    EXPECT_FLOAT_EQ(clamped.x, 2.0f * kCellUnits);
    EXPECT_FLOAT_EQ(clamped.y, 2.0f * kCellUnits + 100.0f);
    EXPECT_EQ(clamped.angle, 90);
    EXPECT_EQ(clamped.onGround, 1);
    EXPECT_EQ(clamped.fixtureNumber, 1);
}

TEST_F(RegionNifs, AcquiringTwiceLoadsOnceAndTheLastReleaseLetsGo) {
    SetUpRegionNifs();
    EXPECT_EQ(AcquireRegionNif(1), 2);
    EXPECT_EQ(AcquireRegionNif(1), 1);
    EXPECT_EQ(RegionNifTable()[1].useCount, 2);
    EXPECT_TRUE(ReleaseRegionNif(1));
    EXPECT_TRUE(ReleaseRegionNif(1));
    EXPECT_FALSE(ReleaseRegionNif(1));
    EXPECT_EQ(AcquireRegionNif(0), 0);
    EXPECT_EQ(AcquireRegionNif(1000), 0);
}

// A cell's placements become fixtures in the bound terrain and leave again:
// the tree's template loads once; the rock without a pack is passed over.
TEST_F(RegionNifs, CellsPlaceAndRemoveTheirFixtures) {
    SetUpRegionNifs();
    BindZoneOneCell();
    int loaded = 0;
    EXPECT_EQ(CreateCellFixtures(2, 2, &loaded), 1);
    EXPECT_EQ(loaded, 1);
    const FixturePlacement& tree = GetZoneCell(2, 2)->fixtures[0];
    ASSERT_NE(tree.fixtureSlot, 0);
    NiNode* node = GetFixtureNode(tree.fixtureSlot);
    ASSERT_NE(node, nullptr);
    EXPECT_NE(node->GetParent(), nullptr);
    EXPECT_EQ(GetZoneCell(2, 2)->fixtures[1].fixtureSlot, 0);
    EXPECT_EQ(RegionNifTable()[1].useCount, 1);
    // On the ground: the fixture stands at the terrain height of its world
    // point, negated into the scene.
    const float ground = GetTerrainHeight(tree.x, tree.y);
    ASSERT_GT(ground, 0.0f);
    EXPECT_FLOAT_EQ(node->m_localTranslate.z, -ground);
    EXPECT_EQ(CreateCellFixtures(7, 7, &loaded), 0);  // no zone there

    EXPECT_EQ(RemoveCellFixtures(2, 2), 2);
    EXPECT_EQ(tree.fixtureSlot, 0);
    EXPECT_EQ(RegionNifTable()[1].useCount, 0);
    WldDestroyTerrainRoots();
    Rendering().scene = nullptr;
}

TEST_F(RegionNifs, AZoneNifIsFoundByItsFileNameInAnyCase) {
    SetUpRegionNifs();
    const struct {
        int candidate;
        const char* name;
        int index;
    } cases[] = {
        {1, "TREE.NIF", 1},   // the candidate itself
        {4, "tree.nif", 4},   // the zone's own folder, same file name
        {2, "tree.nif", 1},   // a candidate of another name: the first entry
        {-5, "rock.nif", 2},  // a candidate out of range
        {1000, "rock.nif", 2},
        {1, "late.nif", -1},  // no entry has it
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FindZoneNifIndex(c.candidate, c.name), c.index) << c.candidate << " " << c.name;
    }
}

// A template loaded under a swap is known by the file name of its entry
// until its last placement lets it go.
TEST_F(RegionNifs, ASwappedTemplateIsRecordedUnderItsEntrysFileNameWhileHeld) {
    install_.Archive("Zones/NIFs/pine.npk", {{"pine.nif", city_fixture::NifBytes(Named("pine"))}});
    SetUpRegionNifs();
    SetNifSwap(3, "tree.nif", "pine.nif");
    SetCurrentNifSwapTable(3);
    ASSERT_EQ(AcquireRegionNif(1), 2);
    EXPECT_EQ(GetSwappedTemplate("tree.nif"), 1);
    EXPECT_TRUE(ReleaseRegionNif(1));
    EXPECT_EQ(GetSwappedTemplate("tree.nif"), -1);
    EXPECT_TRUE(ListSwappedNames().empty());
    SetCurrentNifSwapTable(0);
    ClearNifSwaps();
    ClearNifSwapChanged();
}

// The service's choice of another swap table places the swapped NIF's
// fixtures again under the new table's name, once each.
TEST_F(RegionNifs, AnotherSwapTablePlacesTheSwappedFixturesAgain) {
    install_.Archive("Zones/NIFs/pine.npk", {{"pine.nif", city_fixture::NifBytes(Named("pine"))}});
    SetUpRegionNifs();
    SetNifSwap(0, "tree.nif", "tree.nif");
    SetNifSwap(3, "tree.nif", "pine.nif");
    SetCurrentNifSwapTable(0);
    ClearNifSwapChanged();
    BindZoneOneCell();
    int loaded = 0;
    ASSERT_EQ(CreateCellFixtures(2, 2, &loaded), 1);
    const FixturePlacement& tree = GetZoneCell(2, 2)->fixtures[0];
    ASSERT_NE(FindObjectByName(GetFixtureNode(tree.fixtureSlot), "tree"), nullptr);

    SetCurrentNifSwapTable(3);
    EXPECT_TRUE(NifSwapChanged());
    ApplyNifSwaps();
    EXPECT_FALSE(NifSwapChanged());
    ASSERT_NE(tree.fixtureSlot, 0);
    NiNode* node = GetFixtureNode(tree.fixtureSlot);
    EXPECT_NE(FindObjectByName(node, "pine"), nullptr);
    EXPECT_EQ(FindObjectByName(node, "tree"), nullptr);
    EXPECT_NE(node->GetParent(), nullptr);
    EXPECT_EQ(RegionNifTable()[1].useCount, 1) << "the old template let go, the new one held once";
    EXPECT_EQ(GetSwappedTemplate("tree.nif"), 1);

    RemoveCellFixtures(2, 2);
    SetCurrentNifSwapTable(0);
    ClearNifSwaps();
    ClearNifSwapChanged();
    WldDestroyTerrainRoots();
    Rendering().scene = nullptr;
}

}  // namespace

// A zone placed far past the world's edge loads without cells, and its
// fixtures land nowhere: their coordinates never leave an int.
TEST(RegionNifsFarZone, FixturesOfAZoneFarPastTheWorldLandNowhere) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk",
                    {{"zones.dat", ZoneInstall::Text("[region001]\n[zone001]\nenabled=1\nregion=1\ntype=0\n"
                                                     "region_offset_x=-3000000\nregion_offset_y=2000000\n"
                                                     "width=1\nheight=1\n")}});
    install.Archive("zones/zone001/csv001.mpk",
                    {{"nifs.csv", ZoneInstall::Text("h\nh\n" + NifRow(5, "tree.nif", 0))},
                     {"fixtures.csv", ZoneInstall::Text("h\nh\n" + Fixture(1, 5, 10, 10))}});
    ASSERT_TRUE(LoadRegionZones(1));
    SetUpRegionNifs();
    EXPECT_EQ(RegionNifTable()[1].placementCount, 1);
    for (int x = 0; x < kWorldCells; ++x)
        for (int y = 0; y < kWorldCells; ++y)
            ASSERT_EQ(GetZoneCell(x, y), nullptr);
    FreeZoneCells();
    ClearRegionNifs();
}


// A fixture's height keeps its whole value however large, with no trip
// through a float that could leave the range of an int.
TEST(RegionNifsFarZone, AFixtureAtTheLargestHeightKeepsIt) {
    ZoneInstall install;
    install.Archive("zones/zones.mpk",
                    {{"zones.dat", ZoneInstall::Text("[region001]\n[zone001]\nenabled=1\nregion=1\ntype=0\n"
                                                     "region_offset_x=2\nregion_offset_y=2\nwidth=1\nheight=1\n")}});
    install.Archive("zones/zone001/dat001.mpk",
                    {{"terrain.pcx", ZoneInstall::Pcx(32, 32, [](int, int) { return 1; })}});
    install.Archive("zones/zone001/csv001.mpk",
                    {{"nifs.csv", ZoneInstall::Text("h\nh\n" + NifRow(5, "tree.nif", 0))},
                     {"fixtures.csv", ZoneInstall::Text("h\nh\n1,5,0,10,10,2147483647,90,100,0,0,0,1,0,0,0\n")}});
    ASSERT_TRUE(LoadRegionZones(1));
    SetUpRegionNifs();
    const ZoneCell* cell = GetZoneCell(2, 2);
    ASSERT_NE(cell, nullptr);
    ASSERT_EQ(cell->fixtures.size(), 1u);
    EXPECT_EQ(cell->fixtures[0].integerZ, 2147483647);
    FreeZoneCells();
    ClearRegionNifs();
}

// A terrain NIF moves its fixtures by its bound, whatever the file holds: a
// bound far past the int range or not a number leaves every coordinate
// within an int, and the fixture on no cell or on its own.
TEST(RegionNifsFarZone, ATerrainNifOfAnyBoundKeepsItsFixturesWithinAnInt) {
    const float kNan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        float corner;
        float size;
        bool onItsCell;
    } const cases[] = {
        {"far", 3.0e9f, 1.0e9f, false},
        {"far below", -3.0e9f, 1.0e9f, false},
        {"not a number", kNan, 10.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ZoneInstall install;
        install.Archive("zones/zones.mpk",
                        {{"zones.dat", ZoneInstall::Text("[region001]\n[zone001]\nenabled=1\nregion=1\n"
                                                         "type=0\nregion_offset_x=2\nregion_offset_y=2\n"
                                                         "width=1\nheight=1\n")}});
        install.Archive("zones/zone001/dat001.mpk",
                        {{"terrain.pcx", ZoneInstall::Pcx(32, 32, [](int, int) { return 1; })}});
        install.Archive("zones/zone001/csv001.mpk",
                        {{"nifs.csv", ZoneInstall::Text("h\nh\n" + NifRow(5, "ground.nif", 0, 1))},
                         {"fixtures.csv",
                          ZoneInstall::Text("h\nh\n1,5,0,10,10,2147483647,90,100,0,0,0,1,0,0,0\n")}});
        ObjectRef<NiNode> top = Named("ground");
        top->AddChild(city_fixture::Square(c.corner, c.corner, c.size, c.corner));
        install.Archive("Zones/NIFs/ground.npk", {{"ground.nif", city_fixture::NifBytes(top)}});
        ASSERT_TRUE(LoadRegionZones(1));
        SetUpRegionNifs();
        EXPECT_EQ(RegionNifTable()[1].placementCount, 1);
        const ZoneCell* cell = GetZoneCell(2, 2);
        ASSERT_NE(cell, nullptr);
        ASSERT_EQ(cell->fixtures.size(), c.onItsCell ? 1u : 0u);
        if (c.onItsCell) {
            EXPECT_EQ(cell->fixtures[0].integerZ, 2147483647);
            EXPECT_EQ(cell->fixtures[0].parentMode, 0);
        }
        FreeZoneCells();
        ClearRegionNifs();
    }
}
