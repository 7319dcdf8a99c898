// The grass thinned under trees of a cluster placed as a fixture.

#include <gtest/gtest.h>

#include <memory>

#include "game/environment/trees/tree_cluster_file.h"
#include "game/environment/trees/tree_cluster_manager.h"
#include "game/environment/trees/tree_map.h"
#include "game/environment/trees/tree_switches.h"
#include "game/environment/trees/tree_world.h"
#include "game/world/helpers/grass_carving.h"
#include "game/world/zones/fixture_placement.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/environment/trees/tree_install.h"

namespace {

constexpr int kMapSize = 256;
constexpr std::uint8_t kFull = 200;

class GrassCarving : public ::testing::Test {
protected:
    void SetUp() override {
        TreeModes() = TreeSwitches{};
        install_.TreeMap("pine.nif,pine.spt,pinebark.tga,pineleaf.tga,0,100,21\n");
        install_.Clusters("grove.nif,pine.nif,0,0,1\nrow.nif,pine.nif,300,0,1\n");
        LoadTreeMap();
        Trees().pkClusters = std::make_unique<TreeClusterManager>();
        Trees().pkClusters->Reset();
        LoadTreeClusters(*Trees().pkClusters);
        ClearZoneCells();
        ZoneSlot slot;
        slot.loaded = 1;
        slot.grassMapSize = kMapSize;
        slot.densityMap.assign(kMapSize * kMapSize, kFull);
        SetZoneSlot(0, slot);
    }
    void TearDown() override {
        Trees().pkClusters.reset();
        ClearZoneCells();
    }
    // The density entry of 256-unit column x and row y ([x][y]).
    static int At(int x, int y) { return GetZoneSlot(0)->densityMap[static_cast<std::size_t>(x) * kMapSize + y]; }
    // A placement at the middle of entry (x, y).
    static FixturePlacement Placement(int x, int y, int angle, int scale) {
        FixturePlacement placement;
        placement.x = static_cast<float>(x * 256 + 128);
        placement.y = static_cast<float>(y * 256 + 128);
        placement.angle = angle;
        placement.scale = scale;
        return placement;
    }

    TreeInstall install_;
};

TEST_F(GrassCarving, TheTreesEntryLosesMostItsSidesLessAndItsCornersLeast) {
    // 180 degrees leaves the cluster's offsets as they are.
    CarveGrassUnderFixture(0, Placement(5, 10, 180, 100), "grove.nif");
    EXPECT_EQ(At(5, 10), kFull - 151);
    for (const auto& [x, y] : {std::pair{4, 10}, {6, 10}, {5, 9}, {5, 11}}) EXPECT_EQ(At(x, y), kFull - 58);
    for (const auto& [x, y] : {std::pair{4, 9}, {6, 9}, {4, 11}, {6, 11}}) EXPECT_EQ(At(x, y), kFull - 10);
    EXPECT_EQ(At(7, 10), kFull);
    CarveGrassUnderFixture(0, Placement(5, 10, 180, 100), "grove.nif");
    EXPECT_EQ(At(5, 10), 0) << "never below 0";
}

// 90 degrees turns the tree 300 to the side onto +y, doubled by a scale of
// 200 percent.
TEST_F(GrassCarving, TheClusterIsTurnedAndScaledAsPlaced) {
    CarveGrassUnderFixture(0, Placement(5, 10, 90, 200), "row.nif");
    EXPECT_EQ(At(5, 10), kFull);
    EXPECT_EQ(At(5, 12), kFull - 151);
}

// A tree in the first row of a cell thins that cell only.
TEST_F(GrassCarving, TheCellsBorderStopsTheCarving) {
    CarveGrassUnderFixture(0, Placement(32, 40, 180, 100), "grove.nif");
    EXPECT_EQ(At(31, 40), kFull);
    EXPECT_EQ(At(32, 40), kFull - 151);
    EXPECT_EQ(At(33, 40), kFull - 58);
}

TEST_F(GrassCarving, ANifThatIsNoClusterLeavesTheGrass) {
    CarveGrassUnderFixture(0, Placement(5, 10, 180, 100), "rock.nif");
    CarveGrassUnderFixture(0, Placement(5, 10, 180, 100), "pine.nif");
    EXPECT_EQ(At(5, 10), kFull);
}

}  // namespace
