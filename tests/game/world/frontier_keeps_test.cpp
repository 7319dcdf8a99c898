// The frontier keep catalogue read from the expansion archive, and the keep
// record queries.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/stream/ni_object_stream.h"
#include "game/environment/weather/precipitation_shelters.h"
#include "game/state/player/player_session.h"
#include "game/world/helpers/near_collidees.h"
#include "game/world/helpers/weather_surfaces.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/log_hooks.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/zone_install.h"

namespace {

// Small made-up region files go through the region loader, and the tests compare the resulting
// global tables with the rows they came from. The fixture supplies the zone list, models, height
// grid and textures; a test that needs the catalogue calls Install with its own piece rows before
// LoadRegionZones(1). The piece tests then fill a keep record by hand and query it by keep and
// piece index. Tables and records outlive a test, so TearDown frees them.
const char kZonesDat[] =
    "[region001]\nmarchfall=1\n\n[zone001]\nenabled=1\nregion=1\nname=Keep\ntype=1\nregion_offset_x=0\n"
    "region_offset_y=0\nwidth=1\nheight=1\n";

// Global because the reporter lambda captures nothing; it holds only the last tag reported.
std::string gReported;

// Material 1: slot 0 of rows 0 and 1 names textures 1 and 2, slot 1 of row
// 0 texture 3; it shows the damage overlay and has grey level 128.
std::string DoorMaterialRow() {
    // After number and name come triples whose first value is the base texture and third the
    // second texture, three rows to a slot. The four triples here are rows 0 to 2 of slot 0 and
    // row 0 of slot 1; the 33 zeros add eleven more, making fifteen, or slots 0 to 4.
    std::string row = "1,Wall!Door,1,0,2,1,0,0,0,0,0,3,0,0";
    for (int i = 0; i < 33; ++i) row += ",0";
    return row + ",1,128\n";
}

// Returns void because ASSERT_TRUE needs that; a failed save leaves this helper only, and the
// calling SetUp goes on.
void WriteModel(const std::string& path) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    NiObjectStream stream;
    ObjectRef<NiNode> model = new NiNode();
    model->SetName("piece");
    stream.InsertTopObject(model);
    ASSERT_TRUE(stream.SaveFile(path.c_str()));
}

// A 2 x 2 grid of cell size 10 over x, y in -1..1, heights 10, 20, 30, 40.
std::vector<std::uint8_t> NhdFile() {
    // Numbers are stored low byte first: the 4 matches the four letters of the name after it, and
    // 10 is the cell size.
    std::vector<std::uint8_t> bytes = {'N', 'H', 'D', 1, 0, 4, 0, 'w', 'a', 'l', 'l', 10, 0};
    for (std::int32_t bound : {-1, 1, -1, 1}) {
        // The unsigned cast comes before the shift, so a bound of -1 gives four 0xFF bytes.
        for (int b = 0; b < 4; ++b) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(bound) >> (8 * b)));
    }
    for (std::int16_t height : {10, 20, 30, 40}) {
        bytes.push_back(static_cast<std::uint8_t>(height));
        bytes.push_back(static_cast<std::uint8_t>(height >> 8));
    }
    return bytes;
}

class FrontierKeeps : public ::testing::Test {
protected:
    void SetUp() override {
        gReported.clear();
        SetClientErrorReporter([](const char* tag) { gReported = tag; });
        install_.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(kZonesDat)}});
        WriteModel("marchfall/nifs/wall.nif");
        WriteModel("marchfall/nifs/tower.nif");
        const std::vector<std::uint8_t> nhd = NhdFile();
        // Only the wall gets a height grid. Building the string from a range keeps the zero bytes,
        // which a C string would end at.
        install_.Write("marchfall/nifs/wall.nhd", std::string(nhd.begin(), nhd.end()));
        // There is no missing.dds, which texture row 3 names, so that row tests an absent file.
        install_.Write("marchfall/nifs/stone.dds", "dds");
        install_.Write("marchfall/nifs/crack.dds", "dds");
    }
    void TearDown() override {
        FreeFrontierKeeps();
        FreeZoneCells();
        SetClientErrorReporter(nullptr);
    }
    // These tables begin with a row count and a header line. The tier rows 7 and 2147483647 lie
    // past the count of 3, and adding 1 to the latter would overflow an int.
    void Install(const std::string& pieces) {
        install_.Archive(
            "marchfall/marchfall.mpk",
            {{"mf_pieces.csv", ZoneInstall::Text(pieces)},
             {"mf_tiers.csv", ZoneInstall::Text("3\nheader\n0,Wall Tier,0,1,-1,-1,-1\n1,Tower Tier,1,1,1,1,2147483647\n7,Past,1\n2147483647,Limit,1\n")},
             {"mf_textures.csv", ZoneInstall::Text("4\nheader\n1,Stone,stone,2,1\n2,Crack,crack,2,3\n3,Gone,missing,0,9\n"
                                                   "4,,stone,1,1\n")},
             {"mf_materials.csv", ZoneInstall::Text("2\nheader\n" + DoorMaterialRow() + "2,Roof,99,0,-4\n")}});
    }
    ZoneInstall install_;
};

TEST_F(FrontierKeeps, TheCatalogueTablesAreReadWithTheirIndexRules) {
    Install("2\nheader\n1,Wall,wall,5,0,1,7,8,9\n2,Tower,tower,0,1,0,0,0,0\n9,Past,wall\n");
    ASSERT_TRUE(LoadRegionZones(1));
    ASSERT_TRUE(AreFrontierKeepsLoaded());
    const KeepTables& t = FrontierKeepTables();
    // Two counted rows plus the unused entry 0; row 9 lies past the count and is dropped.
    ASSERT_EQ(t.pieceTypes.size(), 3u);
    EXPECT_STREQ(t.pieceTypes[1].name, "Wall");
    EXPECT_EQ(t.pieceTypes[1].crumbleEffect, 5);
    EXPECT_EQ(t.pieceTypes[1].rubbleEffects[2], 9);
    EXPECT_TRUE(t.pieceTypes[2].noHookpoints);
    EXPECT_GE(t.pieceTypes[1].heightGrid, 0);
    EXPECT_EQ(t.pieceTypes[2].heightGrid, -1) << "the tower has no height grid";
    EXPECT_TRUE(IsKeepPieceTypeLoaded(2));
    EXPECT_FALSE(IsKeepPieceTypeLoaded(3));

    // Tier n is kept at n + 1; level piece types are file values + 1.
    ASSERT_EQ(t.tiers.size(), 4u);
    EXPECT_STREQ(t.tiers[1].name, "Wall Tier");
    const std::int32_t levels[] = {1, 2, 0, 0, 0};
    // The file's 0, 1, -1, -1, -1 become 1, 2, 0, 0, 0, so 0 means no piece type.
    EXPECT_EQ(0, std::memcmp(t.tiers[1].levelPieceTypes, levels, sizeof levels));
    EXPECT_EQ(t.tiers[2].tierNumber, 2);
    EXPECT_EQ(t.tiers[2].levelPieceTypes[4], 0) << "a level value that cannot name a piece type names none";

    // Rows 1 and 2 both give slot 2 in their fourth column, and the nameless row 4 gives slot 1.
    EXPECT_EQ(t.damageOverlays[2], 2) << "the later row naming a slot wins";
    EXPECT_EQ(t.damageOverlays[1], 0) << "a row without a name is skipped";
    EXPECT_STREQ(t.textures[1].path, "marchfall/nifs/stone.dds");
    // The last column is mapped, not copied: the file's 1, 3 and 9 come out as 1, 0 and 3.
    EXPECT_EQ(t.textures[1].clampMode, 1);
    EXPECT_EQ(t.textures[2].clampMode, 0);
    EXPECT_EQ(t.textures[3].clampMode, 3);
    EXPECT_STREQ(t.textures[3].path, "") << "a missing file leaves the entry empty";

    const KeepMaterial& door = t.materials[1];
    EXPECT_TRUE(door.door);
    // Indexed by row first, then slot.
    EXPECT_EQ(door.slots[0][0].baseTexture, 1);
    EXPECT_EQ(door.slots[0][0].secondTexture, 2);
    EXPECT_EQ(door.slots[1][0].baseTexture, 1);
    EXPECT_EQ(door.slots[0][1].baseTexture, 3);
    EXPECT_EQ(door.slots[0][5].baseTexture, 3) << "slot 5 copies slot 1";
    EXPECT_TRUE(door.damageOverlay);
    EXPECT_EQ(door.greyLevel, 128);
    EXPECT_FALSE(t.materials[2].door);
    EXPECT_EQ(t.materials[2].slots[0][0].baseTexture, 0) << "texture numbers past the table name none";
}

TEST_F(FrontierKeeps, AMissingPieceModelFailsTheRegionAndIsReported) {
    Install("2\nheader\n1,Wall,wall,0,0,0,0,0,0\n2,Gate,gate,0,0,0,0,0,0\n");
    EXPECT_FALSE(LoadRegionZones(1));
    // The tag is the model name from the third column, not the piece's name "Gate".
    EXPECT_EQ(gReported, "gate");
}

TEST_F(FrontierKeeps, PieceQueriesUseTheRecordsAndTheHeightGrid) {
    Install("1\nheader\n1,Wall,wall,0,0,0,0,0,0\n");
    ASSERT_TRUE(LoadRegionZones(1));
    KeepRecord& keep = GetKeepRecord(12);
    keep.root = new NiNode();
    keep.keepNumber = 77;
    keep.x = 100.0f;
    keep.y = 200.0f;
    // The count is 1 although the piece sits at index 5, so the count is no upper limit for piece
    // indices.
    keep.pieceCount = 1;
    KeepPiece& piece = keep.pieces[5];
    piece.node = new NiNode();
    piece.offsetX = 10.0f;
    piece.offsetY = -20.0f;
    piece.tier = 1;
    piece.type = 1;
    piece.objectId = 33;

    EXPECT_EQ(KeepGetNumber(12), 77);
    EXPECT_EQ(KeepGetNumber(13), -1);
    EXPECT_STREQ(GetKeepPieceTierName(5, 12), "Wall Tier");
    EXPECT_EQ(GetKeepPieceTierName(6, 12), nullptr);
    EXPECT_EQ(GetKeepPieceObjectId(5, 12), 33);
    EXPECT_FLOAT_EQ(GetKeepPieceDistance(5, 12, 150.0f, 100.0f), 80.0f);
    EXPECT_EQ(KeepGetPieceNode(5, 12), GetKeepPieceShadowNode(5, 12)) << "no shadowcaster node";
    // Bounds count cells and the point is relative to the piece: 0 is one cell in from -1 on both
    // axes, which picks the last height, 40.
    EXPECT_FLOAT_EQ(GetKeepPieceHeightAt(5, 12, 0.0f, 0.0f), 40.0f);
    // One cell of 10 on each axis gives a corner distance of 14.14, cut to 14.
    EXPECT_EQ(GetKeepPieceGridRadius(5, 12), 14);

    // Near on either axis: 1000 east and 5000 north is near.
    EXPECT_EQ(KeepPieceNearTest(5, 12, 110.0f + 1000.0f, 180.0f + 5000.0f), kKeepPieceAdd);
    // The near test depends on this flag: a near piece is added only while unregistered, and a far
    // one removed only once registered. Empty pieces and unloaded keeps stay unchanged.
    SetKeepPieceRegistered(5, 12, 1);
    EXPECT_EQ(KeepPieceNearTest(5, 12, 110.0f + 1000.0f, 180.0f + 5000.0f), kKeepPieceUnchanged);
    EXPECT_EQ(KeepPieceNearTest(5, 12, 110.0f + 2000.0f, 180.0f + 5000.0f), kKeepPieceRemove);
    EXPECT_EQ(KeepPieceNearTest(6, 12, 0.0f, 0.0f), kKeepPieceUnchanged);
    EXPECT_EQ(KeepPieceNearTest(5, 20, 0.0f, 0.0f), kKeepPieceUnchanged);

    FreeFrontierKeeps();
    EXPECT_FALSE(IsKeepLoaded(12)) << "freeing removes every keep";
}

// A piece nearer than its height grid's radius + 512 keeps the rain off:
// splashes over the grid land on its roof.
TEST_F(FrontierKeeps, APieceNearerThanItsGridRadiusSheltersFromTheRain) {
    Install("1\nheader\n1,Wall,wall,0,0,0,0,0,0\n");
    ASSERT_TRUE(LoadRegionZones(1));
    ASSERT_TRUE(IsMarchfallRegion());
    KeepRecord& keep = GetKeepRecord(12);
    keep.root = new NiNode();
    keep.pieceCount = 1;
    KeepPiece& piece = keep.pieces[5];
    piece.node = new NiNode();
    piece.offsetX = 110.0f;
    piece.offsetY = 180.0f;
    piece.tier = 1;
    piece.type = 1;
    ASSERT_EQ(GetKeepPieceGridRadius(5, 12), 14);
    WorldKind() = kTerrainWorld;
    PlayerMotion motion;
    motion.y = 180.0f;
    // The session keeps a pointer to a local, so it must be reset before the test returns. Only
    // EXPECT checks follow, since a failing ASSERT would leave early and skip the reset.
    Session().records.motion = &motion;
    // The limit is 14 + 512 = 526 units; with y equal to the piece's, 525 lies inside it and 527
    // outside.
    for (const auto& [x, sheltered] : {std::pair{110.0f + 525.0f, true}, std::pair{110.0f + 527.0f, false}}) {
        motion.x = x;
        // Without this the roof registered in the first round could still catch the splash in the
        // second.
        ClearWeatherSurfaces();
        UpdateNearKeepPieces();
        // The grid is 40 high at the piece's centre; scene heights grow
        // downwards.
        EXPECT_EQ(RainSplashGroundHeight(0.0f, 0.0f, 0.0f), sheltered ? -40.0f : 0.0f) << x;
    }
    ClearWeatherSurfaces();
    Session().records.motion = nullptr;
    WorldKind() = kNoWorld;
}

TEST_F(FrontierKeeps, CollisionIdsNameAKeepAndAPiece) {
    struct Case {
        int id;
        bool valid;
        int keep;
        int piece;
    };
    // An id is 30000 + 100 * keep + piece, so 31205 gives keep 12, piece 5. Both ends of 30000 to
    // 40000 are valid.
    for (const Case& c : {Case{31205, true, 12, 5}, Case{30000, true, 0, 0}, Case{40000, true, 100, 0},
                          Case{29999, false, -1, -1}, Case{40001, false, -1, -1}}) {
        // Starting at 0 shows that a refused id still writes -1 to both outputs.
        int keep = 0;
        int piece = 0;
        EXPECT_EQ(ParseKeepCollisionId(c.id, &keep, &piece), c.valid) << c.id;
        EXPECT_EQ(keep, c.keep) << c.id;
        EXPECT_EQ(piece, c.piece) << c.id;
    }
}

TEST_F(FrontierKeeps, UnusedTexturesAreReleasedAfterFiftyOnePasses) {
    Install("1\nheader\n1,Wall,wall,0,0,0,0,0,0\n");
    ASSERT_TRUE(LoadRegionZones(1));
    KeepTables& t = FrontierKeepTables();
    ASSERT_NE(LoadKeepTexture(t.textures[1]), nullptr);
    // This reference stands in for a piece using the texture; texture 1 gets no such holder in the
    // test.
    ObjectRef<NiSourceTexture> inUse = LoadKeepTexture(t.textures[2]);
    // Fifty passes must leave the idle texture in place; the next one releases it.
    for (int pass = 0; pass < 50; ++pass) ReleaseUnusedKeepTextures();
    EXPECT_TRUE(t.textures[1].texture);
    ReleaseUnusedKeepTextures();
    EXPECT_FALSE(t.textures[1].texture);
    EXPECT_FALSE(t.textures[1].loaded) << "a released texture may be loaded again";
    EXPECT_TRUE(t.textures[2].texture) << "a texture a piece uses stays";
}

}  // namespace
