// Fixture templates and placed fixtures: NIFs from the packs beside their
// paths, the template set-up, and fixtures placed in the terrain world.

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <string>

#include "engine/core/stream/ni_object_stream.h"
#include "engine/core/stream/ni_stream_error.h"
#include "game/world/doors/door_states.h"
#include "game/world/doors/door_table.h"
#include "game/world/fixtures/fixture_cells.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/zones/shadow_nodes.h"
#include "game/world/fixtures/fixture_templates.h"
#include "game/world/fixtures/nif_name_tables.h"
#include "game/world/fixtures/nif_packs.h"
#include "game/world/scene/node_names.h"
#include "game/world/zones/world_origin.h"
#include "terrain_fixture.h"
#include "tests/game/world/city_fixture.h"

namespace {

using city_fixture::NifBytes;
using city_fixture::Square;

// A wall: a node holding a 100-unit square, a collision switch and a shadow
// caster.
ObjectRef<NiNode> Wall() {
    ObjectRef<NiNode> top = Named("wall");
    top->AddChild(Square(0.0f, 0.0f, 100.0f, 0.0f));
    Named("collisionswitch", top);
    Named("shadowcaster", top);
    return top;
}

class Fixtures : public ::testing::Test {
protected:
    void SetUp() override {
        SetLastNifError("earlier");
        install_.Archive("zones/nifs/wall.npk", {{"wall.nif", NifBytes(Wall())}});
    }
    void TearDown() override {
        ReleaseAllFixtures();
        ClearNifFlags();
    }

    ZoneInstall install_;
};

TEST_F(Fixtures, NifsLoadFromThePackBesideThePath) {
    NiObjectStream stream;
    ASSERT_TRUE(LoadNifStream(stream, "zones/nifs/wall.nif"));
    ASSERT_EQ(stream.GetTopCount(), 1u);
    EXPECT_STREQ(static_cast<NiObjectNET*>(stream.GetTopObject(0))->GetName(), "wall");

    // A missing pack or entry keeps the last error text; a damaged NIF
    // gives the stream's.
    NiObjectStream missing;
    EXPECT_FALSE(LoadNifStream(missing, "zones/nifs/gate.nif"));
    install_.Archive("zones/nifs/gate.npk", {{"other.nif", NifBytes(Wall())}});
    EXPECT_FALSE(LoadNifStream(missing, "zones/nifs/gate.nif"));
    EXPECT_STREQ(LastNifError(), "earlier");
    install_.Archive("zones/nifs/gate.npk", {{"gate.nif", ZoneInstall::Text("not a nif at all")}});
    NiObjectStream damaged;
    EXPECT_FALSE(LoadNifStream(damaged, "zones/nifs/gate.nif"));
    EXPECT_STREQ(LastNifError(), NiGetStreamErrorText());
    EXPECT_STRNE(LastNifError(), "earlier");

    float x = 0.0f, y = 0.0f, z = 0.0f, radius = 0.0f;
    ASSERT_TRUE(GetNifBound("zones/nifs/wall.nif", &x, &y, &z, &radius));
    EXPECT_FLOAT_EQ(x, 50.0f);
    EXPECT_GT(radius, 70.0f);
    EXPECT_FALSE(GetNifBound("zones/nifs/none.nif", &x, &y, &z, &radius));
}

TEST_F(Fixtures, TemplatesLoadFromThePathOrTheAlternateAndKeepTheirFlags) {
    AddNifFlags(2, "zones/nifs/wall.nif");
    ASSERT_TRUE(LoadFixtureTemplate(4, "zones/nifs/wall.nif", ""));
    const FixtureTemplate* entry = GetFixtureTemplate(4);
    ASSERT_TRUE(entry->node);
    EXPECT_STREQ(entry->node->GetName(), "zones/nifs/wall.nif");
    EXPECT_EQ(entry->mountAllowed, 1);
    EXPECT_FALSE(IsPlainFixtureTemplate(4));

    ASSERT_TRUE(LoadFixtureTemplate(5, "zones/nifs/none.nif", "zones/nifs/wall.nif"));
    EXPECT_STREQ(GetFixtureTemplate(5)->node->GetName(), "zones/nifs/wall.nif");

    // Without the mount flag the template is plain; so is every index
    // outside 1 to 999 and none of the unloaded ones.
    ClearNifFlags();
    ASSERT_TRUE(LoadFixtureTemplate(6, "zones/nifs/wall.nif", ""));
    EXPECT_TRUE(IsPlainFixtureTemplate(6));
    EXPECT_TRUE(IsPlainFixtureTemplate(0));
    EXPECT_TRUE(IsPlainFixtureTemplate(1000));
    EXPECT_FALSE(IsPlainFixtureTemplate(7));

    EXPECT_FALSE(LoadFixtureTemplate(7, "zones/nifs/none.nif", "zones/nifs/gone.nif"));
    EXPECT_EQ(std::string(LastNifError()).rfind("Couldn't load either zones/nifs/none.nif or zones/nifs/gone.nif [", 0),
              0u);
    EXPECT_FALSE(LoadFixtureTemplate(1000, "zones/nifs/wall.nif", ""));

    EXPECT_TRUE(ReleaseFixtureTemplate(4));
    EXPECT_FALSE(ReleaseFixtureTemplate(4));
    EXPECT_EQ(GetFixtureTemplate(4)->node.Get(), nullptr);
}

TEST_F(Fixtures, FixturesTakeSlotsTurnAndLeaveAgain) {
    TerrainRegion region(0, 0);
    TerrainRegion::BindAround(4096.0f, 4096.0f);
    ASSERT_TRUE(LoadFixtureTemplate(5, "zones/nifs/wall.nif", ""));

    FixturePlace place;
    place.x = 1000.0f;
    place.y = 2000.0f;
    place.z = 300.0f;
    place.scale = -1.5f;
    place.angle4096 = 1024;
    place.flip = true;
    const int slot = CreateFixture(5, place);
    ASSERT_EQ(slot, 1);
    NiNode* node = GetFixtureNode(slot);
    ASSERT_NE(node, nullptr);
    EXPECT_STREQ(node->GetName(), "Fixture0001-00005");
    EXPECT_FLOAT_EQ(node->m_fLocalScale, 1.5f);
    EXPECT_EQ(node->m_localTranslate, NiVec3(1000.0f, 2000.0f, -300.0f));
    EXPECT_NE(node->GetParent(), nullptr);
    EXPECT_NE(FindObjectByName(node, "collisionswitch00005 00001"), nullptr);
    EXPECT_STREQ(GetFixtureShadowNode(slot)->GetName(), "shadowcaster");
    // The shadows take the caster as the fixture's detail node, the slot node as its base.
    EXPECT_EQ(WldGetFixtureShadowNode(slot, true), GetFixtureShadowNode(slot));
    EXPECT_EQ(WldGetFixtureShadowNode(slot, false), node);
    EXPECT_EQ(WldGetFixtureShadowNode(kFixtureSlots + 1, true), nullptr);
    // A copy of the template with the template's name.
    NiAVObject* content = node->GetChildAt(0);
    EXPECT_NE(content, GetFixtureTemplate(5)->node.Get());
    EXPECT_STREQ(content->GetName(), "zones/nifs/wall.nif");

    // angle4096 1024 turns by (6144 - 1024) mod 4096 = 1024 units (a
    // quarter circle) about z, after the flip's half turn about y.
    NiMat3x3 flip;
    flip.SetRotationY(std::numbers::pi_v<float>);
    NiMat3x3 quarter;
    quarter.SetRotationZ(std::numbers::pi_v<float> / 2.0f);
    const NiMat3x3 expected = quarter.Times(flip);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(content->m_localRotate.GetEntry(r, c), expected.GetEntry(r, c), 1e-5f);
        }
    }

    // Shared fixtures hold the template itself; a point outside the world
    // has no node to hang on.
    place.shared = 1;
    const int sharedSlot = CreateFixture(5, place);
    ASSERT_EQ(sharedSlot, 2);
    EXPECT_EQ(GetFixtureNode(sharedSlot)->GetChildAt(0), GetFixtureTemplate(5)->node.Get());
    place.shared = 0;
    place.x = -50000.0f;
    EXPECT_EQ(CreateFixture(5, place), 0);
    EXPECT_EQ(CreateFixture(6, place), 0);  // no template

    ShiftFixtures(100.0f, 200.0f);
    EXPECT_EQ(node->m_localTranslate, NiVec3(900.0f, 1800.0f, -300.0f));

    ObjectRef<NiNode> held = node;
    ReleaseFixture(slot);
    EXPECT_EQ(held->GetParent(), nullptr);
    EXPECT_EQ(GetFixtureNode(slot), nullptr);
    EXPECT_EQ(GetFixtureNode(5000), nullptr);
    EXPECT_EQ(GetFixtureNode(5001), nullptr);
    EXPECT_EQ(GetFixtureShadowNode(-1), nullptr);
    // The freed slot is handed out again first.
    EXPECT_EQ(CreateFixture(5, FixturePlace{.x = 1000.0f, .y = 1000.0f}), slot);
}


// A wall placed in a zone of terrain bound around (4096, 4096).
class FixturesInTerrain : public Fixtures {
protected:
    NiNode* PlaceWall(float x, float y, float z) {
        TerrainRegion::BindAround(4096.0f, 4096.0f);
        if (!LoadFixtureTemplate(5, "zones/nifs/wall.nif", "")) return nullptr;
        return GetFixtureNode(CreateFixture(5, FixturePlace{.x = x, .y = y, .z = z}));
    }

    TerrainRegion region_{0, 0};
};

// The world origin moves to the zone under the player after the first cells
// placed their fixtures: the fixtures move with it and stay in the drawn scene.
TEST_F(FixturesInTerrain, PlacedFixturesFollowTheWorldOriginUnderTheDrawnScene) {
    NiNode* node = PlaceWall(5000.0f, 3000.0f, 300.0f);
    ASSERT_NE(node, nullptr);

    WldSetWorldOrigin(4096, 2048);
    EXPECT_EQ(node->GetWorldTransform().m_kTranslate, NiVec3(5000.0f - 4096.0f, 3000.0f - 2048.0f, -300.0f));
    // The player standing 500 units from it sees it within a few hundred units.
    const NiVec3 player = WorldToScene(4500.0f, 3000.0f, 300.0f);
    const NiVec3 apart = node->m_kWorldBound.m_kCenter - player;
    EXPECT_LT(apart.Length(), 500.0f + node->m_kWorldBound.m_fRadius);
    const NiAVObject* root = node;
    for (; root->GetParent() != nullptr; root = root->GetParent()) {
        EXPECT_FALSE(root->GetAppCulled());
    }
    EXPECT_EQ(root, Rendering().scene.Get());
    // The water and lava roots moved with it in the drawn scene too.
    EXPECT_EQ(gspRivers->GetWorldTransform().m_kTranslate, NiVec3(-4096.0f, -2048.0f, 0.0f));
    EXPECT_EQ(gspLava->GetWorldTransform().m_kTranslate, NiVec3(-4096.0f, -2048.0f, 0.0f));

    WldSetWorldOrigin(0, 0);
    EXPECT_EQ(node->GetWorldTransform().m_kTranslate, NiVec3(5000.0f, 3000.0f, -300.0f));
}

TEST_F(FixturesInTerrain, TheHeightCutHidesFixturesFarFromTheWaterSurface) {
    NiNode* node = PlaceWall(1000.0f, 1000.0f, 300.0f);
    ASSERT_NE(node, nullptr);
    node->RunUpdate(0.0f, false);
    const float centre = -node->m_kWorldBound.m_kCenter.z;
    const float radius = node->m_kWorldBound.m_fRadius;
    ASSERT_GT(radius, 0.0f);
    const struct {
        float water;
        bool underwater;
        bool shown;
    } cases[] = {
        {centre - radius - 100.0f, true, true},    // lowest point exactly 100 above the water
        {centre - radius - 101.0f, true, false},   // more than 100 above: gone
        {centre + radius + 100.0f, false, true},   // highest point exactly 100 below the water
        {centre + radius + 101.0f, false, false},  // more than 100 below: gone
        {centre, false, true},
        {centre, true, true},
    };
    for (const auto& c : cases) {
        ApplyHeightCutToAllFixtures(c.water, c.underwater);
        EXPECT_EQ(!node->GetAppCulled(), c.shown) << c.water - centre << (c.underwater ? " under" : " above");
    }
    ApplyFixtureHeightCut(0, 0.0f, false);
    ApplyFixtureHeightCut(kFixtureSlots, 0.0f, false);
}


TEST_F(Fixtures, PlacedFixturesOfACellBringTheirDoorsOwnedByTheirSlots) {
    ObjectRef<NiNode> gate = Wall();
    Named("door003", gate);
    Named("anim004-1", gate);
    install_.Archive("zones/nifs/gate.npk", {{"gate.nif", NifBytes(gate)}});
    TerrainRegion region(0, 0);
    TerrainRegion::BindAround(4096.0f, 4096.0f);
    ASSERT_TRUE(LoadFixtureTemplate(7, "zones/nifs/gate.nif", ""));
    ClearDoors();
    ZoneCell* cell = GetZoneCell(0, 0);
    ASSERT_NE(cell, nullptr);
    FixturePlacement unplaced;
    FixturePlacement placed;
    placed.fixtureSlot = CreateFixture(7, FixturePlace{.x = 1000.0f, .y = 1000.0f});
    ASSERT_NE(placed.fixtureSlot, 0);
    cell->fixtures = {unplaced, placed};
    AddFixtureCellDoors(0, 0);
    AddFixtureCellDoors(-1, 0);
    int owned = 0;
    for (const DoorEntry& entry : DoorTable()) owned += entry.inUse != 0 && entry.owner == placed.fixtureSlot ? 1 : 0;
    EXPECT_EQ(owned, 2) << "the door and the animation";
    ClearDoors();
}

}  // namespace
