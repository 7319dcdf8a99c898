// The city world: tile tables, tile loading, the tile switch and the point
// queries over a small city built by the test.

#include <gtest/gtest.h>

#include <algorithm>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/collision/group/ni_collision_group.h"
#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/node/ni_lod_node.h"
#include "engine/core/node/ni_range_lod_data.h"
#include "game/state/player/player_session.h"
#include "game/world/city/city_tables.h"
#include "game/world/city/city_world.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/kinds/area_update.h"
#include "game/world/kinds/city_world_kind.h"
#include "game/world/kinds/indoor_lights.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/scene/node_names.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/shadow_nodes.h"
#include "game/world/zones/zone_cells.h"
#include "game/world/zones/zone_features.h"
#include "tests/game/world/city_fixture.h"
#include "tests/game/world/world_log_capture.h"
#include "tests/support/python_runner.h"
#include "tests/support/zone_lights.h"

namespace {

using namespace city_fixture;

// WriteTables builds its archive path from the same zone constant, so the readers called directly
// with this path open the tables the fixture just wrote.
const std::string kArchive = std::string(kZone) + "/DAT120.MPK";

// The leading 6 counts the lines after it, good or bad. Those six are 3, 60, -1, 0, 7 and 50;
// numbers 60 and -1 lie outside the table and 0 names nothing, so three names remain. The line for
// 9 is the seventh and is not read.
TEST(CityTables, TileListTakesCountedLinesAndPassesOverBadOnes) {
    ZoneInstall install;
    const std::string longName(40, 'a');
    WriteTables(install,
                "6,tiles\n3,gate03.nif\n60,far.nif\n-1,neg.nif\n0,\n7," + longName + "\n50,last.nif\n9,beyond.nif\n",
                "");
    CityTileList list;
    ASSERT_TRUE(ReadCityTileList(kArchive.c_str(), list));
    EXPECT_STREQ(list.names[3].data(), "gate03.nif");
    // The name in the table has 40 characters and comes back cut to 35, still terminated, so an
    // overlong name shortens its own entry and the lines after it still read normally.
    EXPECT_STREQ(list.names[7].data(), std::string(35, 'a').c_str());
    EXPECT_STREQ(list.names[50].data(), "last.nif");
    EXPECT_STREQ(list.names[0].data(), "");
    EXPECT_STREQ(list.names[9].data(), "");  // past the counted lines
    EXPECT_EQ(list.named, 3);
    EXPECT_STREQ(list.baseName.data(), "gate");

    // A count larger than the table reads what is there.
    WriteTables(install, "40\n2,ab.nif\n", "");
    // The same list object is read into again. The base name going from "gate" to empty shows that
    // a second read replaces what the first one left behind.
    ASSERT_TRUE(ReadCityTileList(kArchive.c_str(), list));
    EXPECT_STREQ(list.names[2].data(), "ab.nif");
    EXPECT_STREQ(list.baseName.data(), "");

    // The archive now exists but holds neither table. Both readers report failure and still leave
    // their output at zero: the count no longer includes ab.nif, and a caller that goes on without
    // checking sees no tiles and no links.
    install.Archive(kArchive, {{"other.csv", ZoneInstall::Text("x\n")}});
    EXPECT_FALSE(ReadCityTileList(kArchive.c_str(), list));
    EXPECT_EQ(list.named, 0);
    CityAdjacencyMatrix matrix;
    EXPECT_FALSE(ReadCityAdjacency(kArchive.c_str(), matrix));
    EXPECT_EQ(matrix[1][1], 0);
}

// The fields of adjacency.csv are read as C's atoi reads them: glibc's own
// atoi, called through ctypes on the same fields, gives the expected matrix.
TEST(CityTables, AdjacencyFieldsReadAsTheCLibraryReadsThem) {
    // The fields cover what atoi settles by rule: leading blanks and tabs are skipped, one sign is
    // taken, digits are read up to the first other character, and a field without digits is 0. So
    // "1x" gives 1, "  -7" gives -7, "0012" gives 12 and "-" gives 0.
    const char* const kFields[] = {"2", "-1", " 1", "+2", "1x", "", "x", "  -7", "0012", "\t3", "-", "99999"};
    std::string text = "header,line\n";
    // A fixed seed makes the same table on every run, so a failure can be repeated. The unsigned
    // multiplication wraps by definition, and the field is picked from the bits above the
    // sixteenth because the low bits of such a generator repeat after short periods.
    std::uint32_t seed = 7;
    // Two rows more than the matrix holds are written. Rows 51 and 52 must be ignored, and the
    // script likewise keeps only the 50 lines after the header.
    for (int row = 1; row <= 52; ++row) {
        text.append("r").append(std::to_string(row));
        // Rows 9, 18, 27, 36 and 45 stop after column 20, so their columns 21 to 50 must read as
        // 0. The script pads the same rows with zeros.
        const int columns = row % 9 == 0 ? 20 : 50;  // short rows leave 0
        for (int column = 1; column <= columns; ++column) {
            seed = seed * 1103515245u + 12345u;
            text += std::string(",") + kFields[(seed >> 16) % (sizeof(kFields) / sizeof(kFields[0]))];
        }
        // Every fifth row ends in a carriage return and a line feed. The last field of such a row
        // must give the same number as without the carriage return, which the script strips before
        // it splits the lines.
        text += row % 5 == 0 ? "\r\n" : "\n";
    }
    ZoneInstall install;
    WriteTables(install, "0\n", text);
    // The script reads a plain file rather than the archive, so the same text is written a second
    // time beside it. Both sides must get identical text for the comparison to mean anything.
    install.Write("adjacency.csv", text);
    CityAdjacencyMatrix matrix;
    ASSERT_TRUE(ReadCityAdjacency(kArchive.c_str(), matrix));

    // The first slice drops the header and keeps 50 lines; the second drops the row label and
    // keeps 50 fields. The values are printed row by row, the order in which the loops below take
    // them back.
    const CommandOutput reference = RunPythonScript(R"(
import ctypes, sys
libc = ctypes.CDLL("libc.so.6")
libc.atoi.argtypes = [ctypes.c_char_p]
lines = open(sys.argv[1], "rb").read().replace(b"\r", b"").split(b"\n")[1:51]
for line in lines:
    fields = line.split(b",")[1:51]
    values = [libc.atoi(f) for f in fields] + [0] * (50 - len(fields))
    print(" ".join(str(v) for v in values))
)", "adjacency.csv");
    ASSERT_TRUE(reference.Succeeded());
    std::istringstream expected(reference.m_kText);
    for (int row = 1; row <= 50; ++row) {
        for (int column = 1; column <= 50; ++column) {
            int value = 0;
            // Output that is too short or not a number stops the test here, so a broken script
            // cannot pass as a run of zeros.
            ASSERT_TRUE(expected >> value);
            ASSERT_EQ(matrix[row][column], value) << row << "," << column;
        }
    }
    // Tile numbers start at 1, so row 0 and column 0 belong to no tile and stay zero; neither the
    // header nor the row labels may end up there.
    for (int i = 0; i < kCityTiles; ++i) {
        EXPECT_EQ(matrix[0][i], 0);
        EXPECT_EQ(matrix[i][0], 0);
    }
}

// Three tiles and a fourth whose pack is missing. From tile 1, tile 2 is near
// and tile 3 hidden; from tile 2 every tile is adjacent; on tile 3 the tile
// itself is hidden and tile 1 only visible.
class CityWorld : public ::testing::Test {
protected:
    void SetUp() override {
        // The matrix values order the tiles by closeness: 2 is adjacent, 1 near, 0 only visible
        // and -1 hidden. Row 1 therefore reads: itself adjacent, tile 2 near, tile 3 hidden.
        // Tables and packs must be on disk before Load runs, and tile 4 is listed without ever
        // getting a pack.
        WriteTables(install_, "4\n1,gate01.nif\n2,gate02.nif\n3,gate03.nif\n4,gate04.nif\n",
                    Adjacency({{1, {2, 1, -1}}, {2, {2, 2, 2}}, {3, {0, -1, -1}}}));
        for (int t = 1; t <= 3; ++t) {
            WriteTilePack(install_, "gate0" + std::to_string(t) + ".nif", TileScene(t));
        }
        cityRoot_ = new NiNode();
        loaded_ = city_.Load(kZone, cityRoot_);
    }

    // Steps the city to the middle of a tile's footprint. The result is the tile's number when the
    // current tile changes and 0 when it stays the same.
    int Update(int tile) {
        const NiVec3 p = ScenePoint(tile);
        return city_.UpdateCurrentTile(p.x, p.y, p.z, 0.0f);
    }
    // Looks only at the node's own cull flag, not at its parents', so an Inside node can count as
    // shown under a hidden tile root. That is why the tests ask about root, objects and inside
    // separately. A null node counts as not shown.
    bool Shown(const NiAVObject* node) const { return node != nullptr && !node->GetAppCulled(); }
    bool RootShown(int t) const { return Shown(city_.GetTileRoot(t)); }
    bool ObjectsShown(int t) const {
        // The fixtures and objects nodes are expected to switch together. A mismatch fails the
        // test from inside this helper without stopping it.
        EXPECT_EQ(Shown(city_.GetObjectsNode(t)), Shown(city_.GetFixturesNode(t)));
        return Shown(city_.GetObjectsNode(t));
    }
    bool InsideShown(int t) const { return Shown(city_.GetInsideNode(t)); }

    // Members are destroyed in reverse order: the city goes first, then the root its tiles hang
    // on, then the files on disk, and the log capture last. Keep the city below the others when
    // adding members.
    WorldLogCapture log_;
    ZoneInstall install_;
    ObjectRef<NiNode> cityRoot_;
    cCity city_;
    int loaded_ = 0;
};

TEST_F(CityWorld, TilesLoadFromTheirPacksUnderTheirIndices) {
    EXPECT_EQ(loaded_, 3);
    EXPECT_EQ(city_.ZoneNumber(), 120);
    EXPECT_STREQ(city_.BaseName(), "gate");
    // The whole text is compared, so the missing fourth pack must be the only critical message,
    // and it must not keep the other three tiles from loading.
    EXPECT_EQ(log_.Critical(), "*** Could not open zones/zone120/NIFS/gate04.npk:gate04.nif\n");
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE(t);
        NiNode* root = city_.GetTileRoot(t);
        ASSERT_NE(root, nullptr);
        // A tile's number is also its child slot under the city root, so slots must not be closed
        // up when a tile is missing.
        EXPECT_EQ(cityRoot_->GetChildAt(static_cast<std::uint32_t>(t)), root);
        EXPECT_STREQ(root->GetName(), ("gate0" + std::to_string(t) + ".nif").c_str());
        // Loading leaves each tile hidden; the first update of the current tile is what shows
        // anything.
        EXPECT_TRUE(root->GetAppCulled());
        // The order of the four children is fixed: model, Fixtures, Objects, Inside. The shadow
        // test further down relies on the model being child 0.
        EXPECT_EQ(root->GetChildAt(0), city_.GetModel(t));
        EXPECT_STREQ(root->GetChildAt(1)->GetName(), "Fixtures");
        EXPECT_STREQ(root->GetChildAt(2)->GetName(), "Objects");
        EXPECT_STREQ(root->GetChildAt(3)->GetName(), "Inside");
        // Loading appends the tile number to the footprint's name. Point queries read it back from
        // there to tell which tile was hit.
        EXPECT_NE(FindObjectByName(root, ("ext00 (footprint) " + std::to_string(t)).c_str()), nullptr);
        EXPECT_TRUE(FindObjectByName(root, "footprints")->GetAppCulled());
        EXPECT_TRUE(FindObjectByName(root, "collidee")->GetAppCulled());
        // The placeholder XYZ becomes 001 in all three tiles, so the number is not the tile's own.
        EXPECT_NE(FindObjectByName(root, "anim001door"), nullptr);
    }
    // These are the reserved index 0, a listed tile whose pack is missing, and one number past
    // either end. The accessors must answer null or 0 for each instead of reaching into the table.
    for (int t : {0, 4, -1, 51}) {
        SCOPED_TRACE(t);
        EXPECT_EQ(city_.GetTileRoot(t), nullptr);
        EXPECT_EQ(city_.GetFixturesNode(t), nullptr);
        EXPECT_EQ(city_.GetModel(t), nullptr);
        EXPECT_EQ(city_.GetInteriorAt(t, 0, 0, 0), 0);
    }
    // Links: tile 1 is near itself and tile 2; tile 2 lists every tile.
    EXPECT_EQ(city_.Tile(1).nearTiles, (std::vector<int>{1, 2}));
    // Tile 1 gives itself 2 and tile 2 only 1, so the adjacent list holds just tile 1 while the
    // near list above holds both. Tile 3, at -1, is in neither.
    EXPECT_EQ(city_.Tile(1).adjacentTiles, (std::vector<int>{1}));
    EXPECT_EQ(city_.Tile(2).adjacentTiles, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(city_.Tile(2).adjacentRoots.size(), 3u);
}

TEST_F(CityWorld, PointsFindTilesInteriorsAndFloors) {
    const NiVec3 middle = ScenePoint(2);
    EXPECT_EQ(city_.GetTileAt(middle.x, middle.y, middle.z), 2);
    EXPECT_EQ(city_.GetTileRootAt(middle.x, middle.y, middle.z), city_.GetTileRoot(2));
    EXPECT_EQ(city_.GetFixturesNodeAt(middle.x, middle.y, middle.z), city_.GetFixturesNode(2));
    EXPECT_EQ(city_.GetAdjacentRootsAt(middle.x, middle.y, middle.z), &city_.Tile(2).adjacentRoots);
    EXPECT_NE(city_.GetFirstCollisionGroupAt(middle.x, middle.y, middle.z), nullptr);
    // The interior covers only the first 500 units each way. A point 750 units in lies on the
    // footprint but outside it and gives 0; one 100 units in gives 1, from the name int01.
    const NiVec3 outside = ScenePoint(2, 750.0f, 750.0f);
    EXPECT_EQ(city_.GetInteriorAt(2, outside.x, outside.y, outside.z), 0);
    const NiVec3 corner = ScenePoint(2, 100.0f, 100.0f);
    EXPECT_EQ(city_.GetInteriorAt(2, corner.x, corner.y, corner.z), 1);

    // The switch floors lie at scene z -8300 and -7900, the footprint at
    // -8000: from -8200 the scene -z ray meets -8300, the +z ray -7900.
    EXPECT_NEAR(city_.GetDistanceDown(middle.x, middle.y, -8200.0f), 100.0f, 0.01f);
    EXPECT_NEAR(city_.GetDistanceUp(middle.x, middle.y, -8200.0f), 300.0f, 0.01f);

    // Tile 9 would start at model x 9000, while the footprints end at 4000, so the point is over
    // nothing. The queries then answer -1, null or a distance of 0.
    const NiVec3 off = ScenePoint(9);
    EXPECT_EQ(city_.GetTileAt(off.x, off.y, off.z), -1);
    EXPECT_EQ(city_.GetTileRootAt(off.x, off.y, off.z), nullptr);
    EXPECT_EQ(city_.GetFirstCollisionGroupAt(off.x, off.y, off.z), nullptr);
    EXPECT_EQ(city_.GetDistanceDown(off.x, off.y, -8200.0f), 0.0f);
}

TEST_F(CityWorld, TheTileSwitchShowsWhatTheListsSelect) {
    // The first step reports the new tile; the second, at the same point, reports 0 because
    // nothing changed.
    EXPECT_EQ(Update(1), 1);
    EXPECT_EQ(Update(1), 0);
    EXPECT_TRUE(RootShown(1));
    EXPECT_TRUE(RootShown(2));
    EXPECT_FALSE(RootShown(3));
    EXPECT_TRUE(ObjectsShown(1));
    EXPECT_TRUE(ObjectsShown(2));
    EXPECT_TRUE(InsideShown(1));
    // Tile 2 has the value 1 seen from tile 1: its root and objects show, but interiors open only
    // for tiles with the value 2.
    EXPECT_FALSE(InsideShown(2));

    // Tile 1's lists are hidden before tile 2's are shown.
    EXPECT_EQ(Update(2), 2);
    for (int t = 1; t <= 3; ++t) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(RootShown(t));
        EXPECT_TRUE(ObjectsShown(t));
        EXPECT_TRUE(InsideShown(t));
    }

    // On tile 3 its own diagonal hides it; tile 1 stays, only visible.
    EXPECT_EQ(Update(3), 3);
    EXPECT_FALSE(RootShown(3));
    EXPECT_FALSE(ObjectsShown(3));
    EXPECT_FALSE(RootShown(2));
    EXPECT_TRUE(RootShown(1));
    // The inside of tile 1 was open while the player stood on tile 2. The value 0 keeps the tile
    // visible without keeping its interior open, so the switch must have closed it again.
    EXPECT_FALSE(InsideShown(1));

    const NiVec3 off = ScenePoint(9);
    EXPECT_EQ(city_.UpdateCurrentTile(off.x, off.y, off.z, 0.0f), cCity::kOffTiles);
    EXPECT_EQ(city_.CurrentTile(), -1);
    // Leaving the tiles forgets the current one. Returning to tile 3 therefore counts as a change
    // and reports 3, although tile 3 was also the last tile before leaving.
    EXPECT_EQ(Update(3), 3);
}

TEST_F(CityWorld, UnloadDetachesEveryTile) {
    city_.Unload();
    // The root itself survives because the fixture holds its own reference; only the tiles are
    // taken off it.
    EXPECT_EQ(cityRoot_->GetChildCount(), 0u);
    EXPECT_EQ(city_.GetTileRoot(1), nullptr);
    const NiVec3 p = ScenePoint(1);
    EXPECT_EQ(city_.GetTileAt(p.x, p.y, p.z), -1);
    EXPECT_STREQ(city_.BaseName(), "");
}

TEST(CityLoad, WithoutAdjacencyEveryTileIsVisibleAndUnlinked) {
    ZoneInstall install;
    // An empty adjacency text makes WriteTables leave the table out of the archive. Loading still
    // succeeds and the matrix acts as all zeros: every tile is visible, no tile is linked even to
    // itself, and interiors stay closed.
    WriteTables(install, "2\n1,gate01.nif\n2,gate02.nif\n", "");
    WriteTilePack(install, "gate01.nif", TileScene(1));
    WriteTilePack(install, "gate02.nif", TileScene(2));
    ObjectRef<NiNode> root = new NiNode();
    cCity city;
    ASSERT_EQ(city.Load(kZone, root), 2);
    EXPECT_TRUE(city.Tile(1).nearTiles.empty());
    const NiVec3 p = ScenePoint(1);
    EXPECT_EQ(city.UpdateCurrentTile(p.x, p.y, p.z, 0.0f), 1);
    EXPECT_FALSE(city.GetTileRoot(1)->GetAppCulled());
    EXPECT_FALSE(city.GetTileRoot(2)->GetAppCulled());
    EXPECT_FALSE(city.GetObjectsNode(2)->GetAppCulled());
    EXPECT_TRUE(city.GetInsideNode(2)->GetAppCulled());
}

TEST(CityLoad, AMissingArchiveLoadsNoTile) {
    ZoneInstall install;
    ObjectRef<NiNode> root = new NiNode();
    cCity city;
    EXPECT_EQ(city.Load(kZone, root), 0);
    // With no tile loaded the update answers 0, the same value as for an unchanged tile.
    EXPECT_EQ(city.UpdateCurrentTile(0.0f, 0.0f, 0.0f, 0.0f), 0);
    EXPECT_EQ(city.GetTileAt(0.0f, 0.0f, 0.0f), -1);
}

// A footprint whose number lies outside the tiles names no tile.
TEST(CityLoad, AFootprintNumberOutsideTheTilesIsNoTile) {
    ZoneInstall install;
    WriteTables(install, "1\n5,gate05.nif\n", "");
    ObjectRef<NiNode> scene = TileScene(5);
    WriteTilePack(install, "gate05.nif", scene);
    ObjectRef<NiNode> root = new NiNode();
    cCity city;
    // Load returns how many tiles it loaded, not their highest number: here 1, for a single tile
    // numbered 5.
    ASSERT_EQ(city.Load(kZone, root), 1);
    NiAVObject* footprint = FindObjectByName(city.GetTileRoot(5), "ext00 (footprint) 5");
    ASSERT_NE(footprint, nullptr);
    const NiVec3 p = ScenePoint(5);
    // The footprint is renamed after loading and stays in place, so the number has to come from
    // the node's name at the time of the query. Past the last tile, negative, followed by other
    // text or absent, it gives no tile. This is stricter than the tables, where "1x" reads as 1.
    for (const char* name : {"ext00 (footprint) 51", "ext00 (footprint) -2", "ext00 (footprint) 3x", "ext00 (footprint)"}) {
        SCOPED_TRACE(name);
        footprint->SetName(name);
        EXPECT_EQ(city.GetTileAt(p.x, p.y, p.z), -1);
    }
}

// LOD nodes: the switch distance, the near child's range and the others'.
TEST(CityLOD, SwitchDistancesFollowTheNodeTextAndTheNearChild) {
    // nearRange is the index of the child that gets the close range: 0 when the first child's name
    // contains "near" in either case, otherwise 1. The distance falls back to 2048 when the text
    // is absent or holds no number.
    struct Case {
        const char* text;  // null: no extra data
        const char* firstChild;
        float distance;
        int nearRange;
    };
    const Case cases[] = {
        {"distance=3000", "house_near", 3000.0f, 0},
        {nullptr, "house_NEAR", 2048.0f, 0},
        {"no number", "house_far", 2048.0f, 1},
        {"d=500", "tower", 500.0f, 1},
    };
    ObjectRef<NiNode> root = Named("tile");
    std::vector<NiLODNode*> lods;
    int number = 1;
    for (const Case& c : cases) {
        char name[8];
        std::snprintf(name, sizeof(name), "LOD%02d", number++);
        NiNode* holder = Named(name, root);
        if (c.text != nullptr) {
            auto* extra = new NiStringExtraData();
            extra->SetValue(c.text);
            holder->AddExtraData(extra);
        }
        auto* lod = new NiLODNode();
        holder->AddChild(lod);
        Named(c.firstChild, lod);
        Named("other", lod);
        lods.push_back(lod);
    }
    Named("LOD06", root)->AddChild(new NiLODNode());  // after the gap at 05: not reached
    // A name that merely begins with LOD05 does not fill the gap in the numbering.
    Named("LOD05x", root);
    SetupTileLOD(root);
    for (std::size_t i = 0; i < lods.size(); ++i) {
        SCOPED_TRACE(i);
        const auto* ranges = NiDynamicCast<NiRangeLODData>(lods[i]->GetLODData());
        ASSERT_NE(ranges, nullptr);
        const int nearRange = cases[i].nearRange;
        // The two ranges meet at the switch distance, so one child is in range at a time. For the
        // first case the near child covers 0 to 3000 and the other 3000 to 20000.
        EXPECT_FLOAT_EQ(ranges->GetRange(static_cast<std::uint32_t>(nearRange)).m_fNear, 0.0f);
        EXPECT_FLOAT_EQ(ranges->GetRange(static_cast<std::uint32_t>(nearRange)).m_fFar, cases[i].distance);
        EXPECT_FLOAT_EQ(ranges->GetRange(static_cast<std::uint32_t>(1 - nearRange)).m_fNear, cases[i].distance);
        EXPECT_FLOAT_EQ(ranges->GetRange(static_cast<std::uint32_t>(1 - nearRange)).m_fFar, 20000.0f);
        EXPECT_FALSE(lods[i]->GetUpdateOnlyActive());
    }
}

TEST(CityTrees, TreeNodesNameTheirModelAndVariant) {
    struct Case {
        const char* name;
        bool tree;
        int model;
        int variant;
    };
    // The digits after the prefix split at the thousands: 2017 is model 17, variant 2. Case does
    // not matter, a negative number gives model -1, a name without digits still counts as a tree
    // with model 0, and cluster nodes are not trees.
    const Case cases[] = {
        {"SpeedTree2017", true, 17, 2},   {"speedtree5", true, 5, 0},      {"SpeedTreeCluster12", false, 0, 0},
        {"SpeedTree-4", true, -1, 0},     {"Speed", false, 0, 0},          {"SpeedTreeX", true, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int model = 0;
        int variant = 0;
        ASSERT_EQ(SpeedTreeNodeModel(c.name, &model, &variant), c.tree);
        if (c.tree) {
            EXPECT_EQ(model, c.model);
            EXPECT_EQ(variant, c.variant);
        }
    }
    // Numbering runs over the tree nodes in child order; the tree stands
    // upright under a turned parent.
    ObjectRef<NiNode> root = Named("root");
    NiNode* turned = Named("turned", root);
    turned->m_localRotate.SetRotationY(1.0f);
    NiNode* tree = Named("SpeedTree2017", turned);
    Named("SpeedTreeCluster1", root);
    Named("SpeedTree3", root);
    // The parent's world rotation must be current before the trees are made, since the upright
    // rotation is worked out against it.
    root->RunUpdate(0.0f, false);
    // Numbering starts at 4 and the next free number is returned. Two nodes are trees and the
    // cluster is passed over, so the result is 6.
    EXPECT_EQ(CreateSpeedTreesFromNodes(root, 4), 6);
    // No update runs after the trees are made, so the world rotation is multiplied out here from
    // the parent's. An identity result means the tree's local rotation exactly undoes the parent's
    // turn.
    const NiMat3x3 world = turned->m_worldRotate.Times(tree->m_localRotate);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            EXPECT_NEAR(world.GetEntry(row, column), row == column ? 1.0f : 0.0f, 1e-5f);
        }
    }
}

}  // namespace

namespace {

// The city world kind: creation builds the roots and the city, the per-frame
// update follows the player in game coordinates, destruction clears it all.
TEST(CityWorldKind, CreateUpdateQueryAndDestroy) {
    ZoneInstall install;
    WriteTables(install, "2\n1,gate01.nif\n2,gate02.nif\n", Adjacency({{1, {2, 1}}, {2, {1, 2}}}));
    WriteTilePack(install, "gate01.nif", TileScene(1));
    WriteTilePack(install, "gate02.nif", TileScene(2));
    WldCreateCityWorld(kZone, nullptr);
    ASSERT_NE(CurrentCity(), nullptr);
    EXPECT_EQ(WorldKind(), kCityWorld);
    EXPECT_EQ(WldCityTileGrid(1), -1);  // no .nhd files

    const NiVec3 p = ScenePoint(2);
    // Height in game coordinates is scene z negated, so the scene point at -20000 is passed as
    // 20000.
    EXPECT_EQ(WldCityGetTileAt(p.x, p.y, -p.z), 2);
    EXPECT_TRUE(WldCityUpdate(p.x, p.y, -p.z));
    EXPECT_FALSE(WldCityUpdate(p.x, p.y, -p.z));
    EXPECT_FALSE(WldCityGetTileRoot(2)->GetAppCulled());
    EXPECT_NE(WldCityGetFirstCollisionGroupAt(p.x, p.y, -p.z), nullptr);

    const NiVec3 corner = ScenePoint(2, 100.0f, 100.0f);
    // The node queries here take the scene point as it is, without turning z around as the tile
    // queries above do. Over an interior they give the tile's Inside node, over the street its
    // Objects node, and off the tiles the global root.
    EXPECT_EQ(WldCityGetObjectNodeAt(corner.x, corner.y, corner.z), CurrentCity()->GetInsideNode(2));
    const NiVec3 street = ScenePoint(2, 750.0f, 750.0f);
    EXPECT_EQ(WldCityGetObjectNodeAt(street.x, street.y, street.z), CurrentCity()->GetObjectsNode(2));
    const NiVec3 off = ScenePoint(9);
    EXPECT_EQ(WldCityGetObjectNodeAt(off.x, off.y, off.z), gspObjects.Get());
    EXPECT_EQ(WldCityGetEffectNodeAt(off.x, off.y, off.z), gspGlobalEffectRoot.Get());

    // The switch floors lie at game heights 7900 and 8300 (scene z is the
    // negated height), the footprint at 8000. Seen from height 8100 (top
    // 8120) the floor and the ceiling both lie 200 away; the world's name
    // walk has not hidden the switch from the pickers.
    float height = 0.0f;
    ASSERT_EQ(WldCityGetDistanceUp(p.x, p.y, 8100.0f, 8120.0f, &height), 1);
    EXPECT_NEAR(height, 200.0f, 0.01f);
    ASSERT_TRUE(WldCityGetDistanceDown(p.x, p.y, 8100.0f, 8120.0f, &height));
    EXPECT_NEAR(height, 200.0f, 0.01f);
    // The per-frame area step follows the player's tile (game z is the
    // negated scene z), and leaves -1 off the tiles.
    PlayerMotion motion;
    // The session only borrows this local record, so the pointer must be cleared before the test
    // ends, or later code would read a dead object.
    Session().records.motion = &motion;
    int area = 7;
    for (const auto& [point, tile] : {std::pair{ScenePoint(1), 1}, std::pair{ScenePoint(2), 2}, std::pair{off, -1}}) {
        motion.x = point.x;
        motion.y = point.y;
        motion.z = -point.z;
        UpdateCityArea(area);
        EXPECT_EQ(area, tile);
        EXPECT_EQ(WldCityGetTileAt(motion.x, motion.y, motion.z), tile);
    }
    Session().records.motion = nullptr;

    // Once the city is gone the queries must still be callable. With the global roots cleared too,
    // the object query has no fallback left and returns null.
    WldDestroyCityWorld();
    EXPECT_EQ(CurrentCity(), nullptr);
    EXPECT_EQ(WorldKind(), kNoWorld);
    EXPECT_EQ(gspObjects.Get(), nullptr);
    EXPECT_EQ(WldCityGetObjectNodeAt(p.x, p.y, p.z), nullptr);
    EXPECT_EQ(WldCityGetTileAt(p.x, p.y, -p.z), -1);
    EXPECT_FALSE(WldCityUpdate(p.x, p.y, -p.z));
}

// The city lends the groups of the tile under the player: crossing into
// another tile moves the player node and the camera probe over, and leaving
// the zone takes both out of the city's groups.
TEST(CityWorldKind, TheCollisionGroupsFollowThePlayersTile) {
    ZoneInstall install;
    WriteTables(install, "2\n1,gate01.nif\n2,gate02.nif\n", Adjacency({{1, {2, 1}}, {2, {1, 2}}}));
    WriteTilePack(install, "gate01.nif", TileScene(1));
    WriteTilePack(install, "gate02.nif", TileScene(2));
    WldCreateCityWorld(kZone, nullptr);
    ASSERT_NE(CurrentCity(), nullptr);
    ASSERT_EQ(CreateCollisionGroups(), 1);
    ObjectRef<NiNode> probe = new NiNode;
    ObjectRef<NiNode> figure = new NiNode;
    AddCameraProbe(probe);
    const NiVec3 one = ScenePoint(1);
    const NiVec3 two = ScenePoint(2);
    NiCollisionGroup* world1 = WldCityGetFirstCollisionGroupAt(one.x, one.y, -one.z);
    NiCollisionGroup* camera1 = WldCityGetSecondCollisionGroupAt(one.x, one.y, -one.z);
    NiCollisionGroup* world2 = WldCityGetFirstCollisionGroupAt(two.x, two.y, -two.z);
    NiCollisionGroup* camera2 = WldCityGetSecondCollisionGroupAt(two.x, two.y, -two.z);
    ASSERT_TRUE(world1 != nullptr && camera1 != nullptr && world2 != nullptr && camera2 != nullptr);
    ASSERT_NE(world1, world2);
    // Counts are compared with these starting values, so the test does not depend on what the
    // groups already contain. The order is world and camera of tile 1, then of tile 2.
    const std::uint32_t before[4] = {world1->GetColliderCount(), camera1->GetColliderCount(),
                                     world2->GetColliderCount(), camera2->GetColliderCount()};

    // The player's figure joins the first group of the tile and the camera probe the second, so
    // each count rises by one.
    RefreshPlayerCollision(figure, one.x, one.y, -one.z);
    EXPECT_EQ(RegisteredPlayerNode(), figure.Get());
    EXPECT_EQ(world1->GetColliderCount(), before[0] + 1);
    EXPECT_EQ(camera1->GetColliderCount(), before[1] + 1);

    RefreshPlayerCollision(figure, two.x, two.y, -two.z);
    EXPECT_EQ(world1->GetColliderCount(), before[0]);
    EXPECT_EQ(camera1->GetColliderCount(), before[1]);
    EXPECT_EQ(world2->GetColliderCount(), before[2] + 1);
    EXPECT_EQ(camera2->GetColliderCount(), before[3] + 1);

    // The per-frame area step does the same on a change of tile (the player
    // here has no figure, so only the probe moves).
    PlayerMotion motion;
    motion.x = one.x;
    motion.y = one.y;
    motion.z = -one.z;
    Session().records.motion = &motion;
    // The area starts at 2, the tile the player was last registered on, so the step to tile 1 is
    // seen as a change.
    int area = 2;
    UpdateCityArea(area);
    Session().records.motion = nullptr;
    EXPECT_EQ(area, 1);
    EXPECT_EQ(RegisteredPlayerNode(), nullptr);
    EXPECT_EQ(world2->GetColliderCount(), before[2]);
    EXPECT_EQ(camera1->GetColliderCount(), before[1] + 1);

    // This runs while the city still exists, so the camera group can be asked afterwards whether
    // the probe has left it.
    DestroyCollisionGroups();
    EXPECT_EQ(camera1->GetColliderCount(), before[1]);

    // The city may go first: its groups are then left alone.
    ASSERT_EQ(CreateCollisionGroups(), 1);
    RefreshPlayerCollision(figure, one.x, one.y, -one.z);
    WldDestroyCityWorld();
    EXPECT_EQ(SweepPlayer(one.x, one.y, -one.z), 1) << "the player group is still ours";
    DestroyCollisionGroups();
}

// Three gate tiles: 1 and 2 adjacent, 3 alone.
void WriteThreeGates(ZoneInstall& install) {
    // Row 3 gives tiles 1 and 2 the value 0, and their rows leave column 3 at 0. Tile 3 is thus
    // visible from them but linked to neither, which the light and shadow tests depend on.
    WriteTables(install, "3\n1,gate01.nif\n2,gate02.nif\n3,gate03.nif\n",
                Adjacency({{1, {2, 2}}, {2, {2, 2}}, {3, {0, 0, 2}}}));
    for (int tile = 1; tile <= 3; ++tile) {
        WriteTilePack(install, "gate0" + std::to_string(tile) + ".nif", TileScene(tile));
    }
}

// The lights of the zone at cell (1, 1) hang under the fixtures node of the
// tile they stand on, wait for the night, light that tile and its neighbours,
// and leave every node they light when the city goes.
TEST(CityWorldKind, TheZoneLightsHangUnderTheirTileAndLightItAndItsNeighbours) {
    ZoneInstall install;
    WriteThreeGates(install);
    // The light is placed before the city is created, because creation is what hangs it in the
    // scene. Its green of 51 out of 255 becomes 0.2, and its range of 400 a linear attenuation of
    // 1/400.
    PlaceOneZoneLight(ScenePoint(2), 3, LightDefinition{255, 51, 0, 0, 0, 400});

    WldCreateCityWorld(kZone, nullptr);
    NiNode* fixtures = WldCityGetFixturesNode(2);
    // Holding a reference keeps the light alive after the city is destroyed, so its list of lit
    // nodes can still be checked then.
    ObjectRef<NiPointLight> light = LastFixtureLight(fixtures);
    ASSERT_NE(light, nullptr);
    EXPECT_FALSE(light->GetSwitch());
    EXPECT_EQ(light->GetDimmer(), 0.0f);
    EXPECT_NEAR(light->GetDiffuseColor().g, 0.2f, 1e-6f);
    EXPECT_NEAR(light->GetLinearAttenuation(), 1.0f / 400.0f, 1e-7f);
    std::vector<NiNode*> lit;
    for (std::uint32_t i = 0; i < light->GetAffectedNodeCount(); ++i) lit.push_back(light->GetAffectedNodeAt(i));
    EXPECT_NE(std::find(lit.begin(), lit.end(), WldCityGetTileRoot(2)), lit.end());
    EXPECT_NE(std::find(lit.begin(), lit.end(), WldCityGetTileRoot(1)), lit.end());
    EXPECT_EQ(std::find(lit.begin(), lit.end(), WldCityGetTileRoot(3)), lit.end());

    WldDestroyCityWorld();
    EXPECT_EQ(light->GetAffectedNodeCount(), 0u);
    EXPECT_EQ(WldAddZoneLights(), 0);
    // The zone cells are shared state outside the city, so they are emptied here to keep the light
    // out of later tests.
    ClearZoneCells();
}

TEST(CityWorldKind, ShadowsFallOnThePieceAtTheFigureAndItsNeighbours) {
    ZoneInstall install;
    WriteThreeGates(install);
    WldCreateCityWorld(kZone, nullptr);
    ASSERT_NE(CurrentCity(), nullptr);
    const auto firstChild = [](int tile) { return WldCityGetTileRoot(tile)->GetChildAt(0); };
    NiNode* receivers[8] = {};
    // The piece under the point comes first and its neighbours follow, without repeating it. The
    // array is reused between calls, so only entries below the returned count may be read.
    ASSERT_EQ(WldGetShadowReceivers(kCityWorld, ScenePoint(2), receivers, 8), 2);
    EXPECT_EQ(receivers[0], firstChild(2));
    EXPECT_EQ(receivers[1], firstChild(1));
    ASSERT_EQ(WldGetShadowReceivers(kCityWorld, ScenePoint(3), receivers, 8), 1);
    EXPECT_EQ(receivers[0], firstChild(3));
    EXPECT_EQ(WldGetShadowReceivers(kCityWorld, ScenePoint(9), receivers, 8), 0);
    WldDestroyCityWorld();
}

}  // namespace
