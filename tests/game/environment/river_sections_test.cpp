// The zone's river sections read into the water-body table: the bodies they
// make, and what a malformed section (bad counts, tesselation, zone slot, a
// full table) does instead of reading past its arrays.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/water/river_config.h"
#include "game/environment/water/river_manager.h"
#include "game/world/scene/scene_helpers.h"
#include "util/stream/memory_stream.h"

namespace {

// Feeds section texts to ReadRivers and checks the body table, the meshes and the scene links that
// result. The fixture's Read helper adds to a single manager, so bodies pile up within a test,
// while tests that loop over texts make a fresh manager for each. Three outcomes are told apart: a
// body with a mesh, a body without one, and a refusal, where ReadRivers returns false. The last
// test also checks the functions that turn a type text into a kind and a number into a colour.
constexpr const char* kRiver =
    "[river01]\ntype=RIVER\nheight=8300\nflow=120\nbankpoints=3\n"
    "left00=0,10\nright00=0,4\nleft01=20,10\nright01=20,4\nleft02=40,10\nright02=40,4\n";
constexpr const char* kLava =
    "[river02]\ntype=LAVA\nheight=8900\nflow=25\nbankpoints=2\n"
    "left00=0,0\nright00=5,0\nleft01=0,5\nright01=5,5\n";

// Bodies that got no mesh count too, as long as their entry is in use.
int BodiesInUse(const RiverManager& manager) {
    int count = 0;
    for (int i = 0; i < kWaterBodyCount; ++i) count += manager.Body(i).inUse ? 1 : 0;
    return count;
}

class RiverSections : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(manager_.Initialize(0, 0, Classic), kWaterOk); }
    bool Read(const std::string& text, int zoneSlot = 0) {
        MemoryStream stream;
        stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
        return manager_.ReadRivers(zoneSlot, stream, 1000.0f, 2000.0f);
    }
    RiverManager manager_{nullptr};
};

TEST_F(RiverSections, ARiverAndALavaPoolBecomeBodiesWithTheirMeshes) {
    ASSERT_TRUE(Read(std::string(kRiver) + kLava));
    ASSERT_EQ(BodiesInUse(manager_), 2);
    const WaterBody& river = manager_.Body(0);
    EXPECT_EQ(river.kind, River);
    EXPECT_FLOAT_EQ(river.height, 8300.0f);
    EXPECT_EQ(river.bankPointCount, 3u);
    EXPECT_EQ(river.texture, "watery.tga");
    ASSERT_TRUE(river.geometry);
    // One row per tesselation step between the pairs and one at the end.
    EXPECT_EQ(river.geometry->GetModelData()->GetVertexCount(), (2 * kRiverTesselation + 1) * river.columns);
    const WaterBody& lava = manager_.Body(1);
    EXPECT_EQ(lava.kind, Lava);
    ASSERT_TRUE(lava.geometry);
    // Two pairs leave one segment, and the section sets no tesselation, so there are
    // kDefaultTesselation rows plus the closing one.
    EXPECT_EQ(lava.geometry->GetModelData()->GetVertexCount(), (kDefaultTesselation + 1) * lava.columns);
}

TEST_F(RiverSections, ASectionWithoutRowsMakesNoMeshAndTheNextSectionIsStillRead) {
    struct Case {
        const char* name;
        const char* text;
    };
    // Rows number (pairs - 1) * tesselation + 1, so a single pair or a tesselation of zero leaves
    // one row and no strip to draw.
    const Case cases[] = {
        {"one bank pair", "[river01]\ntype=LAKE\nbankpoints=1\nleft00=0,0\nright00=9,0\n"},
        {"a negative count", "[river01]\ntype=LAKE\nbankpoints=-7\n"},
        {"no rows between the pairs", "[river01]\ntype=LAKE\nbankpoints=2\ntesselation=0\n"},
        {"a river with one bank pair", "[river01]\ntype=RIVER\nbankpoints=1\nleft00=0,0\nright00=9,0\n"},
        {"lava with one bank pair", "[river01]\ntype=LAVA\nbankpoints=1\nleft00=0,0\nright00=9,0\n"},
    };
    for (const Case& c : cases) {
        RiverManager manager(nullptr);
        ASSERT_EQ(manager.Initialize(0, 0, Classic), kWaterOk);
        const std::string text = std::string(c.text) + "[river02]\ntype=LAKE\nbankpoints=2\nleft00=0,0\nright00=9,0\n"
                                 "left01=0,9\nright01=9,9\n";
        MemoryStream stream;
        stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
        EXPECT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f)) << c.name;
        // The section without a mesh still takes a table entry, which puts the next one at index
        // 1. The geometry list holds only the body that has a mesh.
        ASSERT_EQ(BodiesInUse(manager), 2) << c.name;
        EXPECT_FALSE(manager.Body(0).geometry) << c.name;
        EXPECT_TRUE(manager.Body(1).geometry) << c.name;
        EXPECT_EQ(manager.WaterGeometries().size(), 1u) << c.name;
    }
}

TEST_F(RiverSections, AMeshPastSixteenBitIndicesStopsTheReading) {
    // The first text asks for 2000000001 rows, far past 16-bit indices. The second gives 1 * -3 +
    // 1 = -2 rows. A tesselation of zero keeps a body without a mesh, but these two end the read
    // and leave no entry in use.
    const char* const texts[] = {
        "[river01]\ntype=LAKE\nbankpoints=2\ntesselation=2000000000\nleft00=0,0\nright00=400,0\n",
        "[river01]\ntype=LAKE\nbankpoints=2\ntesselation=-3\nleft00=0,0\nright00=9,0\n",
    };
    for (const char* text : texts) {
        RiverManager manager(nullptr);
        ASSERT_EQ(manager.Initialize(0, 0, Classic), kWaterOk);
        MemoryStream stream;
        stream.InitCopy(text, static_cast<std::int32_t>(std::string(text).size()));
        EXPECT_FALSE(manager.ReadRivers(0, stream, 0.0f, 0.0f)) << text;
        EXPECT_EQ(BodiesInUse(manager), 0) << text;
    }
}

TEST_F(RiverSections, ACountPastTheTableReadsItsFirstPairsOnly) {
    std::string text = "[river01]\ntype=LAKE\nbankpoints=5000\n";
    for (int i = 0; i < 70; ++i) {
        char pair[64];
        std::snprintf(pair, sizeof(pair), "left%02d=0,%d\nright%02d=3,%d\n", i, i, i, i);
        text += pair;
    }
    // The text holds 70 of the 5000 pairs it announces. The result is ignored, as the rule under
    // test is only that the stored count stays within kMaxBankPoints.
    Read(text);
    EXPECT_LE(manager_.Body(0).bankPointCount, static_cast<std::uint32_t>(kMaxBankPoints));
}

TEST_F(RiverSections, AZoneSlotPastTheNodesKeepsTheBodyOutOfTheScene) {
    // One slot lies past the end and one below zero. Both reads succeed and build meshes; the null
    // parent shows that the bodies were not hung under a node.
    ASSERT_TRUE(Read(kRiver, kRiverZoneSlots + 3));
    ASSERT_TRUE(Read(kLava, -1));
    EXPECT_EQ(BodiesInUse(manager_), 2);
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(manager_.Body(i).geometry);
        EXPECT_EQ(manager_.Body(i).geometry->GetParent(), nullptr);
    }
}

TEST_F(RiverSections, AFullTableStopsTheReading) {
    const NiVec3 v[3] = {{0, 0, 0}, {100, 0, 0}, {0, 100, 0}};
    const std::uint16_t t[3] = {0, 1, 2};
    for (int i = 0; i < kWaterBodyCount; ++i) {
        ObjectRef<NiTriShape> shape = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
        // The returned index must equal i, so entries are handed out in order and the table is
        // full after the loop.
        ASSERT_EQ(manager_.AddWaterGeometry(shape, Lake, true), i);
    }
    EXPECT_FALSE(Read(kRiver));
    EXPECT_EQ(BodiesInUse(manager_), kWaterBodyCount);
}

}  // namespace

namespace {

// The lava's v runs along the left bank: each row after the first adds an
// eighth of a tesselation step of the segment whose pair the row counts to
// (a new pair's first row already takes the next segment; the last row
// stays on the last segment).
TEST_F(RiverSections, LavaRowsAdvanceTheirVByTheSegmentOfTheirPair) {
    ASSERT_TRUE(Read("[river00]\ntype=lava\ntesselation=2\nbankpoints=3\n"
                     "left00=0,0\nright00=0,3\nleft01=4,0\nright01=4,3\nleft02=12,0\nright02=12,3\n"));
    const WaterBody& lava = manager_.Body(0);
    ASSERT_TRUE(lava.geometry);
    NiGeometryData* data = lava.geometry->GetModelData();
    ASSERT_EQ(data->GetVertexCount(), 5 * lava.columns);
    ASSERT_GE(data->GetTextureSets(), 2);
    // Segments of 4 and 8 units, two rows each: 4/16 and 8/16 per row.
    const float expected[5] = {0.0f, 0.25f, 0.75f, 1.25f, 1.75f};
    for (std::uint32_t row = 0; row < 5; ++row) {
        SCOPED_TRACE(row);
        // The index is the row's first vertex, on the left bank. Row 1 adds 4 / 2 / 8 = 0.25. Row
        // 2 opens the second pair and already adds 8 / 2 / 8 = 0.5, which gives 0.75, and rows 3
        // and 4 add 0.5 each. Lengths count in the section's own units, not scaled by 256.
        EXPECT_FLOAT_EQ(data->GetTextureSet(1)[row * lava.columns].v, expected[row]);
        // The first set runs at twice the rate of the second: 3.5 against 1.75 on the last row.
        EXPECT_FLOAT_EQ(data->GetTextureSet(0)[row * lava.columns].v, 2.0f * expected[row]);
    }
}

}  // namespace

namespace {

// The kind a type text selects, the base colour's bytes and the edges that
// an extended ocean or deep water reaches past the zone.
TEST(RiverSectionValues, KindsByTypeTextBaseColoursAndExtendedEdges) {
    // Case does not matter, and an unknown or empty text gives back the current kind.
    const struct {
        const char* type;
        WaterKind current, expected;
    } kinds[] = {
        {"Lava", River, Lava},    {"LAVA", Lake, Lava},  {"ocean", River, KindO}, {"xyz", River, River},
        {"xyz", KindS, KindS},    {"lake", River, Lake}, {"swamp", River, KindS}, {"deep", River, KindD},
        {"River", KindD, River},  {"", Lake, Lake},
    };
    for (const auto& k : kinds) EXPECT_EQ(WaterKindOfType(k.type, k.current), k.expected) << k.type;

    // The bytes are read from the highest down as red, green, blue and alpha, each divided by 255:
    // 1515540544 splits into 90, 85, 80 and 64. In -1 every bit is set, so each byte is 255.
    const struct {
        int value;
        float rgba[4];
    } colours[] = {{-1, {1.0f, 1.0f, 1.0f, 1.0f}}, {1515540544, {90 / 255.0f, 85 / 255.0f, 80 / 255.0f, 64 / 255.0f}}};
    for (const auto& c : colours) {
        float rgba[4] = {};
        BaseColourOf(c.value, rgba);
        for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(rgba[i], c.rgba[i]) << c.value << " component " << i;
    }

    RiverManager manager{nullptr};
    ASSERT_EQ(manager.Initialize(0, 0, Classic), kWaterOk);
    // Both bodies have the same banks and ask for extend_posx, so the difference at that edge
    // comes from the kind alone.
    const std::string text =
        "[river00]\ntype=ocean\nextend_posx=1\nextend_negy=1\nbankpoints=2\n"
        "left00=200,0\nright00=256,0\nleft01=200,40\nright01=256,40\n"
        "[river01]\ntype=lake\nextend_posx=1\nbankpoints=2\nleft00=200,0\nright00=256,0\nleft01=200,40\nright01=256,40\n";
    MemoryStream stream;
    stream.InitCopy(text.data(), static_cast<std::int32_t>(text.size()));
    ASSERT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f));
    const WaterBody& ocean = manager.Body(0);
    // Points on an extended edge move out by 64, x from 256 to 320 and y from 0 to -64. Points
    // away from it, at x 200 or y 40, stay put.
    EXPECT_FLOAT_EQ(ocean.right[0].x, 320.0f);
    EXPECT_FLOAT_EQ(ocean.left[0].x, 200.0f);
    EXPECT_FLOAT_EQ(ocean.left[0].y, -64.0f);
    EXPECT_FLOAT_EQ(ocean.left[1].y, 40.0f);
    EXPECT_FLOAT_EQ(manager.Body(1).right[0].x, 256.0f) << "only ocean and deep water are extended";
}

}  // namespace
