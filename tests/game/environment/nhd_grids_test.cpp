// The environment's structure height grids: its own table of NHD grids for
// city tiles and region models, the ten active grids of a city and the roof
// heights sampled from them, which keep rain and snow out of city buildings.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/math/ni_xform.h"
#include "game/environment/heights/nhd_grids.h"
#include "game/environment/weather/precipitation_shelters.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/terrain/scene_roots.h"
#include "tests/game/world/city_fixture.h"
#include "tests/game/world/nhd_image.h"

namespace {

class HeightGrids : public testing::Test {
protected:
    void TearDown() override {
        ReleaseAllNhdGrids();
        WorldKind() = kNoWorld;
    }
    const TempFolder folder;
};

TEST_F(HeightGrids, LoadRadiusAndReleaseInTheEnvironmentsOwnTable) {
    const std::string path = WriteNhdFile(folder, NhdImage{}, "tile.nhd");
    EXPECT_EQ(LoadNhdGrid(path.c_str()), 0);
    EXPECT_EQ(LoadNhdGrid(path.c_str()), 1);
    // Corners at x = 3 reach 10 x sqrt(10) = 31.6.
    EXPECT_EQ(GetNhdGridRadius(1), 31);
    NhdImage bad;
    bad.magic = "NHd";
    EXPECT_EQ(LoadNhdGrid(WriteNhdFile(folder, bad, "bad.nhd").c_str()), -1);
    EXPECT_EQ(LoadNhdGrid((folder / "missing.nhd").c_str()), -1);
    EXPECT_EQ(LoadNhdGrid(nullptr), -1);
    EXPECT_TRUE(ReleaseNhdGrid(0));
    EXPECT_EQ(GetNhdGridRadius(0), 0);
    EXPECT_EQ(GetNhdGridRadius(-1), 0);
    EXPECT_EQ(LoadNhdGrid(path.c_str()), 0);  // the freed slot is the lowest free one again
}

TEST_F(HeightGrids, SamplesTheGridUnderALocalPointTimesTheScale) {
    const int grid = LoadNhdGrid(WriteNhdFile(folder, NhdImage{}, "roof.nhd").c_str());
    ASSERT_EQ(grid, 0);
    struct Case {
        float x, y, scale, height;
    } cases[] = {
        {-20.0f, -10.0f, 1.0f, -50.0f},              // the low corner: column 0, row 0
        {15.0f, 5.0f, 1.0f, 3 + 100 - 50.0f},        // cell (1, 0): the grid's column 3, row 1
        {15.0f, 5.0f, 2.0f, (2 + 100 - 50) * 2.0f},  // doubled: x 15 is column 0 of the scaled grid
        {-21.0f, 0.0f, 1.0f, kNhdNoHeight},          // left of the grid
        {0.0f, 11.0f, 1.0f, kNhdNoHeight},           // beyond the last row
    };
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(HeightGridSample(grid, c.x, c.y, c.scale), c.height) << c.x << ", " << c.y << " x" << c.scale;
    }
    EXPECT_EQ(HeightGridSample(5, 0.0f, 0.0f, 1.0f), kNhdNoHeight);   // a free slot
    EXPECT_EQ(HeightGridSample(-1, 0.0f, 0.0f, 1.0f), kNhdNoHeight);  // no grid
}

TEST_F(HeightGrids, TenActiveGridsOnlyInACity) {
    WorldKind() = kTerrainWorld;
    EXPECT_EQ(SetActiveHeightGrid(3, 0), 0);
    EXPECT_EQ(ClearActiveHeightGrid(0), 0);
    WorldKind() = kCityWorld;
    for (int i = 0; i < kActiveHeightGrids; ++i) EXPECT_EQ(SetActiveHeightGrid(i % 2 == 0 ? 4 : 7, i), 1);
    EXPECT_EQ(SetActiveHeightGrid(9, 10), 0);  // all ten used
    // Clearing a key takes its slots; the others close up in their order.
    EXPECT_EQ(ClearActiveHeightGrid(4), 1);
    const auto& active = ActiveHeightGrids();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(active[i].key, 7);
        EXPECT_EQ(active[i].grid, 2 * i + 1);
    }
    EXPECT_EQ(active[5].key, -1);
    EXPECT_EQ(SetActiveHeightGrid(9, 10), 1);
    EXPECT_EQ(active[5].grid, 10);
    EXPECT_EQ(ClearActiveHeightGrid(0), 1);
    EXPECT_EQ(active[0].key, -1);
}

// A city whose tile 2 has a roof grid: walking onto the tile makes the grid
// active, and rain under the roof is hidden while rain above it and beside
// it still falls.
TEST_F(HeightGrids, TheActiveTileGridKeepsRainOutOfTheBuilding) {
    using namespace city_fixture;
    ZoneInstall install;
    WriteTables(install, "2\n1,gate01.nif\n2,gate02.nif\n", Adjacency({{1, {2, 1}}, {2, {1, 2}}}));
    WriteTilePack(install, "gate01.nif", TileScene(1));
    WriteTilePack(install, "gate02.nif", TileScene(2));
    // A roof over the tile's model x 2000..2500 and y 0..500 in 100-unit
    // cells; the samples are column + 100 x row - 50.
    NhdImage roof;
    roof.cellSize = 100;
    roof.x0 = 20;
    roof.x1 = 25;
    roof.y0 = 0;
    roof.y1 = 5;
    const std::vector<std::uint8_t> bytes = roof.Bytes();
    install.Write(std::string(kZone) + "/nifs/gate02.nhd", std::string(bytes.begin(), bytes.end()));
    WldCreateCityWorld(kZone, nullptr);
    ASSERT_NE(WldCityTileGrid(2), -1);
    EXPECT_EQ(WldCityTileGrid(1), -1);

    std::vector<NiVec3> points{{0, 0, 0}};
    std::vector<std::uint8_t> flags(1, 1);
    EXPECT_EQ(PrecipitationShelterTest(1, points.data(), flags.data(), false, NiXform{}), 0);  // nothing active yet

    const NiVec3 p = ScenePoint(2);
    ASSERT_TRUE(WldCityUpdate(p.x, p.y, -p.z));
    ASSERT_EQ(ActiveHeightGrids()[0].key, 2);
    const NiNode* tile = WldCityGetTileRoot(2);
    ASSERT_NE(tile, nullptr);
    // Points given in the tile's model frame, taken to the scene.
    const auto scene = [&](float x, float y, float z) { return tile->m_worldTranslate + tile->m_worldRotate.Apply({x, y, z}); };
    const float sample = 2 + 100 * 3 - 50.0f;  // column 22, row 3
    points = {scene(2250.0f, 350.0f, sample - 1.0f), scene(2250.0f, 350.0f, sample + 1.0f), scene(2700.0f, 350.0f, -1000.0f)};
    flags.assign(3, 1);
    EXPECT_EQ(PrecipitationShelterTest(3, points.data(), flags.data(), false, NiXform{}), 1);
    EXPECT_EQ(flags, (std::vector<std::uint8_t>{0, 1, 1}));

    // Onto tile 1, which has no grid: the roof is no longer active.
    const NiVec3 q = ScenePoint(1);
    ASSERT_TRUE(WldCityUpdate(q.x, q.y, -q.z));
    EXPECT_EQ(ActiveHeightGrids()[0].key, -1);
    WldDestroyCityWorld();
}

}  // namespace
