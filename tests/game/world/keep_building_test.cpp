// Frontier keeps built from their piece models: placement, hookpoints,
// damage states, skins, doors, ladders and the per-frame animation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <numbers>
#include <string>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/shadows/shadow_registry.h"
#include "game/state/player/player_session.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/helpers/near_collidees.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_animation.h"
#include "game/world/keeps/keep_building.h"
#include "game/world/keeps/keep_damage.h"
#include "game/world/keeps/keep_fittings.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/region_zones.h"
#include "game/world/zones/shadow_nodes.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/world/named_node.h"
#include "tests/game/world/terrain_fixture.h"
#include "tests/game/world/world_log_capture.h"
#include "tests/game/world/zone_install.h"

namespace {

// One region, whose folder is marchfall, with one enabled zone at region offset 0. SetUp loads it
// as region 1, so these names and numbers must agree with the paths and the index used there.
const char kZonesDat[] =
    "[region001]\nmarchfall=1\n\n[zone001]\nenabled=1\nregion=1\nname=Keep\ntype=0\nregion_offset_x=0\n"
    "region_offset_y=0\nwidth=8\nheight=8\n";

// One material slot: base texture, an unused field, second texture.
std::string Slot(int base, int second) { return "," + std::to_string(base) + ",0," + std::to_string(second); }

// "!Stone": realm 1 (row 0) takes texture 1 in every slot, realm 2 (row 1)
// texture 2; it shows damage overlays; grey level 51.
std::string StoneMaterialRow() {
    std::string row = "1,!Stone";
    // The entries are the base textures of realms 1, 2 and 3, where 0 means none. The first loop
    // writes one slot for each realm and the second four more for each, 15 slots of three fields
    // in all; Slot(1, 0) adds ",1,0,0".
    const int bases[3] = {1, 2, 0};
    for (int base : bases) row += Slot(base, 0);
    for (int base : bases) {
        for (int slot = 1; slot <= 4; ++slot) row += Slot(base, 0);
    }
    return row + ",1,51\n";
}

NiNode* SavedModel() {
    NiNode* model = Named("piece");
    // The variable holds the node named "structure", which is the child of "collisionswitch", so
    // the tree runs piece, collisionswitch, structure and then the parts added below.
    NiNode* collisionSwitch = Named("structure", Named("collisionswitch", model));
    Named("!visible_undamaged", collisionSwitch);
    Named("!visible_damaged", collisionSwitch);
    Named("!collidee_undamaged", collisionSwitch);
    Named("!collidee_damaged", collisionSwitch);
    Named("door001", collisionSwitch);
    Named("door002", collisionSwitch);
    Named("E_attach_crumble_01", collisionSwitch);
    NiNode* far = Named("!_distbld@1@500", collisionSwitch);
    Named("!_distbld@1@900", far);  // inside a "!_" subtree: not read
    // Ladders: tier digit at 21, realm letter at 23.
    Named("!scl_ladder_xxxxxxxx1_a_0", collisionSwitch);
    Named("!scl_ladder_xxxxxxxx2_a_0", collisionSwitch);
    Named("!scl_ladder_xxxxxxxx1_m_0", collisionSwitch);
    Named("sclimb", collisionSwitch);
    NiNode* caster = Named("shadowcaster", model);
    // One caster name lacks the leading "!" and the other has it, so that loading can be seen to
    // add the mark to the first.
    Named("shadowcaster_undamaged", caster);
    Named("!shadowcaster_damaged", caster);
    const NiVec3 v[3] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    const std::uint16_t t[3] = {0, 1, 2};
    NiTriShape* wall = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
    wall->SetName("wallface");
    auto* material = new NiMaterialProperty();
    // The case differs from "!Stone" in the materials table, and the skin test still expects a
    // match, so the lookup has to ignore case.
    material->SetName("!stone");
    wall->AddProperty(material);
    collisionSwitch->AddChild(wall);
    return model;
}

NiNode* SavedHookpoints() {
    NiNode* model = Named("hookpoints");
    for (int number = 1; number <= 5; ++number) {
        NiNode* hook = Named(("!hp_small_siege_0" + std::to_string(number)).c_str(), model);
        // Each hookpoint gets its own x, 10 times its number, so a copied one can be recognized:
        // number 5 is at 50.
        hook->SetTranslation(10.0f * static_cast<float>(number), 0.0f, 0.0f);
    }
    Named("!hp_small_siege_07", model);  // after a gap: not read
    Named("!hp_amenity_01", model);
    return model;
}

void Save(const std::string& path, NiNode* node) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    NiObjectStream stream;
    stream.InsertTopObject(node);
    ASSERT_TRUE(stream.SaveFile(path.c_str()));
}

const char* TextureName(NiAVObject* object, int map) {
    auto* texturing = static_cast<NiTexturingProperty*>(object->FindProperty(NiProperty::TEXTURING));
    // A missing property, map or texture gives null alike, so a caller that expects null learns
    // only that no texture shows in that map.
    if (texturing == nullptr || texturing->GetMap(static_cast<uint32_t>(map)) == nullptr) return nullptr;
    auto* texture = static_cast<NiSourceTexture*>(texturing->GetMap(static_cast<uint32_t>(map))->GetTexture());
    return texture != nullptr ? texture->GetFileName() : nullptr;
}

class KeepBuilding : public ::testing::Test {
protected:
    // The archives, models and textures are written before LoadRegionZones, which reads them. The
    // terrain region is bound after that and before any keep is built, because a keep root needs a
    // world node at its position to hang under.
    void SetUp() override {
        install_.Archive("zones/zones.mpk", {{"zones.dat", ZoneInstall::Text(kZonesDat)}});
        Save("marchfall/nifs/wall.nif", SavedModel());
        Save("marchfall/nifs/wall_hookpoints.nif", SavedHookpoints());
        // The files hold the text "dds" and no image; the tests compare texture file names and
        // never look at pixels.
        for (const char* name : {"stone", "moss", "crack"}) install_.Write(std::string("marchfall/nifs/") + name + ".dds", "dds");
        install_.Archive("marchfall/marchfall.mpk",
                         {{"mf_pieces.csv", ZoneInstall::Text("1\nheader\n1,Wall,wall,0,0,0,0,0,0\n")},
                          {"mf_tiers.csv", ZoneInstall::Text("1\nheader\n0,Wall Tier,0,0,0,0,0\n")},
                          {"mf_textures.csv",
                           ZoneInstall::Text("3\nheader\n1,Stone,stone,0,1\n2,Moss,moss,0,1\n3,Crack,crack,3,2\n")},
                          {"mf_materials.csv", ZoneInstall::Text("1\nheader\n" + StoneMaterialRow())}});
        ASSERT_TRUE(LoadRegionZones(1));
        ASSERT_TRUE(IsKeepPieceTypeLoaded(1));
        region_ = std::make_unique<TerrainRegion>(0, 0);
        TerrainRegion::BindAround(20000.0f, 20000.0f);
        Session().records.motion = &motion_;
    }
    // The session's pointer is cleared first, as it points into the fixture. The keeps go before
    // the terrain region whose nodes their roots hang under, and the zone cells go last. The
    // region is held by a unique_ptr so that it can be destroyed at this point in the order.
    void TearDown() override {
        Session().records.motion = nullptr;
        FreeFrontierKeeps();
        region_.reset();
        FreeZoneCells();
    }
    // Keep number 0x0203 at (20000, 20000, 100), heading 90, realm 1, tier 0,
    // with piece 4 built.
    int BuildKeep() {
        const int keep = CreateKeep(1, 0x0203, 20000, 20000, 100, 0, 0, 90, 0);
        // EXPECT is used here because the ASSERT macros return without a value and so cannot stand
        // in a function that returns int.
        EXPECT_GE(keep, 1);
        EXPECT_EQ(AddKeepPiece(1, 0, keep, 4, 150.0f, 0.0f, 0.0f, std::numbers::pi_v<float> / 2, 77), 4);
        return keep;
    }
    ZoneInstall install_;
    std::unique_ptr<TerrainRegion> region_;
    PlayerMotion motion_;
};

// A piece joins the collision as the player comes near and leaves it as the
// player goes; while near it casts the fixture shadow.
TEST_F(KeepBuilding, NearPiecesJoinTheCollisionAndCastTheFixtureShadow) {
    const int keep = BuildKeep();
    ShadowRegistry& shadows = GetShadowRegistry();
    struct Step {
        float at;
        std::uint8_t registered;
        int shadows;
    };
    // The keep stands at 20000 on both axes, so the middle step puts the player about 14142 away,
    // out of range. Returning to the first position shows that a piece can join again after it has
    // left.
    for (const Step& step : {Step{20000.0f, 1, 1}, Step{30000.0f, 0, 0}, Step{20000.0f, 1, 1}}) {
        // The count is cleared before each pass, so it shows only the casters that this pass
        // added.
        shadows.keepPieceCount = 0;
        motion_.x = step.at;
        motion_.y = step.at;
        UpdateNearKeepPieces();
        EXPECT_EQ(IsKeepPieceRegistered(4, keep), step.registered) << step.at;
        ASSERT_EQ(shadows.keepPieceCount, step.shadows) << step.at;
    }
    // These entries come from the last step, in which the piece was near again.
    EXPECT_EQ(shadows.keepPieces[0].keep, keep);
    EXPECT_EQ(shadows.keepPieces[0].piece, 4);
}

// The collision groups hold their collidees without a reference: a piece
// node that goes away, rebuilt or removed, leaves them first, so the
// player's sweep never meets a freed piece; taken out and put back around a
// rebuild, the new node is the one that collides.
TEST_F(KeepBuilding, APieceNodeThatGoesAwayLeavesTheCollisionGroups) {
    // The groups come first, since the player's figure and the pieces are registered in them.
    ASSERT_EQ(CreateCollisionGroups(), 1);
    ObjectRef<NiNode> player = new NiNode();
    gspObjects->AddChild(player);
    RegisterFigureCollision(player, kFigureCollisionKind, 0.0f, 0, false);
    RegisterPlayerNode(player);
    const int keep = BuildKeep();
    // Building into slot 4 again replaces its node, which is the event under test; both halves
    // below use it.
    const auto rebuild = [keep] { AddKeepPiece(1, 0, keep, 4, 150.0f, 0.0f, 0.0f, 0.0f, 77); };
    motion_.x = 20000.0f;
    motion_.y = 20000.0f;

    UpdateNearKeepPieces();
    // There is no removal by hand before this rebuild: replacing the node must take the old one
    // out by itself, and the new one joins only with the next near pass.
    rebuild();
    EXPECT_EQ(IsKeepPieceRegistered(4, keep), 0) << "the new node is not in the groups yet";
    EXPECT_EQ(SweepPlayer(20000.0f, 20000.0f, 0.0f), 1);
    UpdateNearKeepPieces();
    EXPECT_EQ(IsKeepPieceRegistered(4, keep), 1) << "the next pass adds it";

    // Here the piece is taken out and put back around the rebuild, so the new node is registered
    // at once, without waiting for UpdateNearKeepPieces.
    RemovePieceFromCollision(keep, 4);
    rebuild();
    AddPieceToCollision(keep, 4);
    EXPECT_EQ(IsKeepPieceRegistered(4, keep), 1);
    EXPECT_EQ(SweepPlayer(20000.0f, 20000.0f, 0.0f), 1);

    RemoveKeep(keep);
    // A sweep after the whole keep is gone would meet a freed node if any piece had stayed in the
    // groups.
    EXPECT_EQ(SweepPlayer(20000.0f, 20000.0f, 0.0f), 1);
    // The player is unregistered and detached before the groups it was registered in are
    // destroyed.
    UnregisterPlayerNode(player);
    gspObjects->RemoveChild(player);
    DestroyCollisionGroups();
}

TEST_F(KeepBuilding, PieceModelsGetHookpointsAndMarkedShadowCasters) {
    NiNode* model = FrontierKeepTables().pieceTypes[1].model;
    NiNode* hookParent = NiDynamicCast<NiNode>(FindObjectByName(model, "_hookparent"));
    ASSERT_NE(hookParent, nullptr);
    EXPECT_EQ(hookParent->GetParent(), FindObjectByName(model, "collisionswitch"));
    EXPECT_STREQ(hookParent->GetParent()->GetName(), "collisionswitch");
    // The saved model has seven hookpoints; number 07 is left out because 06 is missing, which
    // leaves 5 + 1.
    EXPECT_EQ(hookParent->GetChildCount(), 6u) << "five small-siege hookpoints up to the gap, one amenity";
    // The copied hookpoints carry "@" where the saved names have "!", so lookups in a loaded model
    // must use the new mark.
    NiAVObject* fifth = FindObjectByName(hookParent, "@hp_small_siege_05");
    ASSERT_NE(fifth, nullptr);
    EXPECT_FLOAT_EQ(fifth->GetLocalTransform().m_kTranslate.x, 50.0f);
    EXPECT_EQ(FindObjectByName(hookParent, "@hp_small_siege_07"), nullptr);
    EXPECT_NE(FindObjectByName(model, "!shadowcaster_undamaged"), nullptr) << "caster children get the '!' mark";
    EXPECT_STREQ(model->GetName(), "marchfall/nifs/wall.nif");
}

TEST_F(KeepBuilding, KeepsTakeFreeRecordsAndPiecesArePlacedUnderTheRoot) {
    const int keep = BuildKeep();
    EXPECT_EQ(keep, 1);
    EXPECT_EQ(BuiltKeepCount(), 1);
    NiNode* root = GetKeepRoot(keep);
    ASSERT_NE(root, nullptr);
    EXPECT_STREQ(root->GetName(), "Castle0001");
    ASSERT_NE(root->GetParent(), nullptr) << "the root hangs in the world";

    NiNode* piece = KeepGetPieceNode(4, keep);
    ASSERT_NE(piece, nullptr);
    EXPECT_STREQ(piece->GetName(), "Castle 1 Piece 4 Template 1");
    // The last argument chooses between the piece node itself and its shadow node; an index past
    // the slots, such as 40, gives null.
    EXPECT_EQ(WldGetKeepPieceShadowNode(keep, 4, false), piece);
    EXPECT_EQ(WldGetKeepPieceShadowNode(keep, 4, true), GetKeepPieceShadowNode(4, keep));
    EXPECT_EQ(WldGetKeepPieceShadowNode(keep, 40, true), nullptr);
    EXPECT_EQ(piece->GetParent(), root);
    EXPECT_EQ(GetKeepPieceObjectId(4, keep), 77);
    // The root is flipped about x and turned 90 degrees: piece x 150 lands on
    // world y.
    const KeepPiece& p = GetKeepRecord(keep).pieces[4];
    EXPECT_NEAR(p.offsetX, 0.0f, 1e-3f);
    // The size alone is compared, since the flip about x decides the sign and the turn only moves
    // the 150 from x to y.
    EXPECT_NEAR(std::fabs(p.offsetY), 150.0f, 1e-3f);
    // The id uses the record number 1 and not the keep number 0x0203, while the door names below
    // end in the piece and the door, 04 and 01 or 02.
    EXPECT_NE(FindObjectByName(piece, "collisionswitch30104"), nullptr) << "the collision id of keep 1 piece 4";
    EXPECT_NE(FindObjectByName(piece, "door700320401"), nullptr);
    EXPECT_NE(FindObjectByName(piece, "door700320402"), nullptr);
    EXPECT_EQ(p.distanceBuild.size(), 1u) << "nodes inside a '!_' subtree are not read";
    EXPECT_FLOAT_EQ(p.distanceBuild[0].distance, 500.0f);
    EXPECT_FALSE(FindObjectByName(piece, "!visible_undamaged")->GetAppCulled());
    EXPECT_TRUE(FindObjectByName(piece, "!visible_damaged")->GetAppCulled());

    // Rebuilding a slot keeps the count; a bad tier, level or keep builds nothing.
    EXPECT_EQ(AddKeepPiece(1, 9, keep, 4, 0.0f, 0.0f, 0.0f, 0.0f, 0), 4) << "the level is limited to 4";
    EXPECT_EQ(GetKeepRecord(keep).pieceCount, 1);
    EXPECT_EQ(root->GetChildCount(), 1u) << "the old piece node left the root";
    // A refused first or second argument or slot 32 gives 0, whereas keep 2, which is not in use,
    // gives -1. Callers that test only for 0 would take the -1 for a built piece.
    EXPECT_EQ(AddKeepPiece(5, 0, keep, 5, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(AddKeepPiece(-1, 0, keep, 5, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(AddKeepPiece(1, -3, keep, 5, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(AddKeepPiece(1, 0, keep, 32, 0.0f, 0.0f, 0.0f, 0.0f, 0), 0);
    EXPECT_EQ(AddKeepPiece(1, 0, 2, 5, 0.0f, 0.0f, 0.0f, 0.0f, 0), -1);

    // The parent is fetched while the root still exists. After RemoveKeep the root may be freed,
    // so the loop compares its address and never reads through it.
    NiNode* parent = root->GetParent();
    RemoveKeep(keep);
    EXPECT_FALSE(IsKeepLoaded(keep));
    EXPECT_EQ(BuiltKeepCount(), 0);
    for (uint32_t i = 0; i < parent->GetArrayCount(); ++i) EXPECT_NE(parent->GetChildAt(i), root) << "detached";
}

TEST_F(KeepBuilding, AllNineteenRecordsInUseRefuseAnotherKeep) {
    // Records are handed out from 1 upwards, so keep i lands in record i. Realm 7 is passed to
    // check that it is replaced by 1.
    for (int i = 1; i <= kLastKeep; ++i) EXPECT_EQ(CreateKeep(7, i, 20000, 20000, 0, 0, 0, 0, 0), i);
    EXPECT_EQ(GetKeepRecord(3).realm, 1) << "a realm outside 1..3 becomes 1";
    EXPECT_EQ(CreateKeep(1, 99, 20000, 20000, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(CreateKeep(1, 99, 900000, 900000, 0, 0, 0, 0, 0), 0);
    // Only record 19 is freed, so the next successful CreateKeep must return 19.
    RemoveKeep(19);
    // A level tier from the service past the range is dropped (logged).
    {
        WorldLogCapture logs;
        EXPECT_EQ(CreateKeep(1, 99, 20000, 20000, 0, 0, 0, 0, 9), 19);
        // The keep is still created; only the tier falls back to the lowest one, with one log
        // line.
        EXPECT_EQ(GetKeepRecord(19).levelTier, kKeepLowestLevelTier);
        EXPECT_EQ(CountOf(WorldLogCapture::Debug(), "level tier 9"), 1);
        RemoveKeep(19);
    }
    EXPECT_EQ(CreateKeep(1, 99, 900000, 900000, 0, 0, 0, 0, 0), 0) << "no world node there: the record stays free";
    EXPECT_FALSE(IsKeepLoaded(19));
    // The loop stops before the last record, which the refused CreateKeep above left free.
    for (int i = 1; i < kLastKeep; ++i) RemoveKeep(i);
}

TEST_F(KeepBuilding, RealmAndLevelPickTheSkinAndDamageStatesTheOverlay) {
    const int keep = BuildKeep();
    // This pointer is used through all the realm and damage changes below, so they have to work on
    // the same piece node and not build a new one.
    NiAVObject* face = FindObjectByName(KeepGetPieceNode(4, keep), "wallface");
    SetKeepRealmAndLevel(1, keep, 0);
    EXPECT_STREQ(TextureName(face, NiTexturingProperty::BASE_INDEX), "marchfall/nifs/stone.dds");
    EXPECT_EQ(TextureName(face, NiTexturingProperty::DETAIL_INDEX), nullptr);
    auto* material = static_cast<NiMaterialProperty*>(face->FindProperty(NiProperty::MATERIAL));
    // The material row ends in grey level 51, and 51 / 255 = 0.2.
    EXPECT_NEAR(material->GetEmittance().r, 0.2f, 1e-6f);
    SetKeepRealmAndLevel(2, keep, 0);
    EXPECT_STREQ(TextureName(face, NiTexturingProperty::BASE_INDEX), "marchfall/nifs/moss.dds");
    SetKeepRealmAndLevel(3, keep, 0);
    // The base number for realm 3 is 0, and then the whole texturing property is taken off, not
    // just its map.
    EXPECT_EQ(face->FindProperty(NiProperty::TEXTURING), nullptr) << "realm 3 has no base texture for the material";
    SetKeepRealmAndLevel(1, keep, 0);
    // Level tiers from the service outside -1..4 are logged and change nothing.
    {
        WorldLogCapture logs;
        for (int tier : {5, -2, 255}) {
            // The call also asks for realm 2, yet the stone of realm 1 must stay: a bad tier
            // refuses the whole call and not only the tier.
            SetKeepRealmAndLevel(2, keep, tier);
            EXPECT_STREQ(TextureName(face, NiTexturingProperty::BASE_INDEX), "marchfall/nifs/stone.dds") << tier;
        }
        EXPECT_EQ(GetKeepRecord(keep).levelTier, 0);
        EXPECT_EQ(CountOf(WorldLogCapture::Debug(), "level tier"), 3);
    }

    // State 3 on an intact piece changes only the materials.
    SetPieceDamageState(4, keep, 3, 0);
    EXPECT_STREQ(TextureName(face, NiTexturingProperty::DETAIL_INDEX), "marchfall/nifs/crack.dds");
    EXPECT_FALSE(FindObjectByName(KeepGetPieceNode(4, keep), "!visible_undamaged")->GetAppCulled());
    // Destroyed: the damaged model shows.
    SetPieceDamageState(4, keep, 1, 0);
    NiNode* piece = KeepGetPieceNode(4, keep);
    EXPECT_TRUE(FindObjectByName(piece, "!visible_undamaged")->GetAppCulled());
    EXPECT_FALSE(FindObjectByName(piece, "!visible_damaged")->GetAppCulled());
    EXPECT_FALSE(FindObjectByName(piece, "!shadowcaster_damaged")->GetAppCulled());
    // Collision follows what is shown: the damaged collidee is tested by triangles and the intact
    // one is no longer tested.
    EXPECT_EQ(GetCollisionMode(FindObjectByName(piece, "!collidee_damaged")), kCollideTriangles);
    EXPECT_EQ(GetCollisionMode(FindObjectByName(piece, "!collidee_undamaged")), kCollideNoTest);
    // Repaired.
    SetPieceDamageState(4, keep, 0, 0);
    EXPECT_FALSE(FindObjectByName(piece, "!visible_undamaged")->GetAppCulled());
    EXPECT_EQ(TextureName(face, NiTexturingProperty::DETAIL_INDEX), nullptr);
    // States from the service outside 0..4 are logged and ignored.
    WorldLogCapture logs;
    for (int state : {5, -1, 255}) {
        SetPieceDamageState(4, keep, state, 1);
        // The piece was repaired just before, so its state is 0 and any value let through would
        // show here.
        EXPECT_EQ(GetKeepRecord(keep).pieces[4].damageState, 0) << state;
    }
    EXPECT_EQ(CountOf(WorldLogCapture::Debug(), "damage state"), 3);
}

TEST_F(KeepBuilding, DoorsOpenOverTwoSecondsAndCloseBackToZero) {
    const int keep = BuildKeep();
    const KeepDoor& door = GetKeepRecord(keep).pieces[4].doors[2];
    SetKeepDoorState(2, keep, 4, 1);
    EXPECT_EQ(door.state, kKeepDoorOpening);
    // Four steps of 0.5 reach exactly 2.0, and the door opens fully only past 2, so it takes a
    // fifth step. That one leaves the time at 2.5, and the sixth must not add to it.
    for (int i = 0; i < 4; ++i) AdvanceKeepAnimations(0.5f);
    EXPECT_EQ(door.state, kKeepDoorOpening) << "2.0 seconds is not past 2";
    AdvanceKeepAnimations(0.5f);
    EXPECT_EQ(door.state, kKeepDoorOpen);
    AdvanceKeepAnimations(0.5f);
    EXPECT_FLOAT_EQ(door.time, 2.5f) << "an open door stays posed at its last time";

    // The time is set by hand through the record, as door is a const reference. From 1.2 the
    // closing steps give 0.7 and 0.2, and the third would reach -0.3 but is held at 0, which
    // closes the door.
    GetKeepRecord(keep).pieces[4].doors[2].time = 1.2f;
    SetKeepDoorState(2, keep, 4, 0);
    const float expected[] = {0.7f, 0.2f, 0.0f};
    for (float time : expected) {
        AdvanceKeepAnimations(0.5f);
        EXPECT_NEAR(door.time, time, 1e-6f);
    }
    EXPECT_EQ(door.state, kKeepDoorClosed);

    // Doors not in use and bad indices do nothing.
    for (int bad : {0, 3, 10, -1}) SetKeepDoorState(bad, keep, 4, 1);
    EXPECT_EQ(GetKeepRecord(keep).pieces[4].doors[3].inUse, 0);
}

TEST_F(KeepBuilding, LaddersFollowTheLevelTierAndRealm) {
    const int keep = BuildKeep();
    NiNode* piece = KeepGetPieceNode(4, keep);
    // The keep has level tier 0 and realm 1, and the ladder with digit 1 and letter a is the one
    // that goes with them. The result is the name of the climb node, or null when the slot is
    // empty, as for piece 5.
    EXPECT_STREQ(SetPieceClimbable(4, keep, true), "sclimb");
    EXPECT_FALSE(FindObjectByName(piece, "!scl_ladder_xxxxxxxx1_a_0")->GetAppCulled());
    EXPECT_TRUE(FindObjectByName(piece, "!scl_ladder_xxxxxxxx2_a_0")->GetAppCulled()) << "another tier";
    EXPECT_TRUE(FindObjectByName(piece, "!scl_ladder_xxxxxxxx1_m_0")->GetAppCulled()) << "another realm";
    EXPECT_EQ(GetCollisionMode(FindObjectByName(piece, "sclimb")), kCollideTriangles);
    SetPieceClimbable(4, keep, false);
    EXPECT_TRUE(FindObjectByName(piece, "!scl_ladder_xxxxxxxx1_a_0")->GetAppCulled());
    EXPECT_EQ(GetCollisionMode(FindObjectByName(piece, "sclimb")), kCollideNoTest);
    EXPECT_EQ(SetPieceClimbable(5, keep, true), nullptr);
}

TEST_F(KeepBuilding, HookpointCodesAddressKindAndNumber) {
    const int keep = BuildKeep();
    NiNode* piece = KeepGetPieceNode(4, keep);
    auto* smallSiege5 = NiDynamicCast<NiNode>(FindObjectByName(piece, "@hp_small_siege_05"));
    auto* amenity1 = NiDynamicCast<NiNode>(FindObjectByName(piece, "@hp_amenity_01"));
    ASSERT_NE(smallSiege5, nullptr);
    // Both markers are hung by hand, one under each hookpoint, so the child counts tell which
    // hookpoint a code has reached.
    Named("marker", smallSiege5);
    Named("marker", amenity1);
    // The top three bits of a code are the kind and the low five the number: 0xA0 and 0xA5 are
    // kind 5 with numbers 0 and 5, and 0x45 is kind 2 with number 5.
    SetHookpointMarker(keep, 4, 0xA0, false);
    SetHookpointMarker(keep, 4, 0xA5, false);
    EXPECT_EQ(GetKeepRecord(keep).pieces[4].markersShown, 0) << "kind 5 does nothing";
    SetHookpointMarker(keep, 4, 0x45, false);
    EXPECT_EQ(smallSiege5->GetChildCount(), 0u) << "0x45 is small siege 05";
    EXPECT_EQ(amenity1->GetChildCount(), 1u);
    EXPECT_EQ(GetKeepRecord(keep).pieces[4].markersShown, 1);
    // Clearing goes over the whole keep, so the amenity's marker, which no code has addressed,
    // goes too.
    ClearKeepHookpointMarkers(keep);
    EXPECT_EQ(amenity1->GetChildCount(), 0u);
}

TEST_F(KeepBuilding, NearOnlyNodesAreShownWithinTheirDistanceEveryThreeSeconds) {
    const int keep = BuildKeep();
    NiAVObject* far = FindObjectByName(KeepGetPieceNode(4, keep), "!_distbld@1@500");
    // The world's corner is about 28000 away from the keep, far beyond the node's distance of 500.
    motion_.x = 0.0f;
    motion_.y = 0.0f;
    AdvanceKeepAnimations(2.5f);
    EXPECT_FALSE(far->GetAppCulled()) << "not evaluated before 3 seconds";
    // The steps add up: 2.5 + 0.5 reaches the 3 seconds, and only then is the distance looked at.
    AdvanceKeepAnimations(0.5f);
    EXPECT_TRUE(far->GetAppCulled());
    const NiVec3 at = far->GetWorldTransform().m_kTranslate;
    // An offset of 300 on both axes is about 424 away, which is within 500.
    motion_.x = at.x + 300.0f;
    motion_.y = at.y + 300.0f;
    AdvanceKeepAnimations(3.0f);
    EXPECT_FALSE(far->GetAppCulled());
}

TEST_F(KeepBuilding, OriginMovesShiftEveryRootAndPiecesCanBeRemoved) {
    const int keep = BuildKeep();
    NiNode* root = GetKeepRoot(keep);
    const NiVec3 before = root->GetLocalTransform().m_kTranslate;
    // The shift is subtracted: x falls by 8192, and y rises by 8192 because its shift is negative.
    ShiftKeeps(8192.0f, -8192.0f);
    EXPECT_FLOAT_EQ(root->GetLocalTransform().m_kTranslate.x, before.x - 8192.0f);
    EXPECT_FLOAT_EQ(root->GetLocalTransform().m_kTranslate.y, before.y + 8192.0f);
    // The keep roots hang under the cells' object roots, which the origin
    // move leaves in place: the move shifts the keeps itself.
    WldSetWorldOrigin(8192, 0);
    EXPECT_FLOAT_EQ(root->GetLocalTransform().m_kTranslate.x, before.x - 2 * 8192.0f);
    EXPECT_FLOAT_EQ(root->GetLocalTransform().m_kTranslate.y, before.y + 8192.0f);
    // Going back to origin 0 undoes only the origin's part, so x stays 8192 below its start from
    // ShiftKeeps. It also leaves the global origin at 0 for later tests.
    WldSetWorldOrigin(0, 0);
    EXPECT_FLOAT_EQ(root->GetLocalTransform().m_kTranslate.x, before.x - 8192.0f);
    RemoveKeepPiece(4, keep);
    EXPECT_EQ(KeepGetPieceNode(4, keep), nullptr);
    EXPECT_EQ(root->GetChildCount(), 0u);
    EXPECT_EQ(GetKeepRecord(keep).pieceCount, 0);
    // The slot is already empty, and a count lowered without checking that would become -1.
    RemoveKeepPiece(4, keep);
    EXPECT_EQ(GetKeepRecord(keep).pieceCount, 0) << "removing an empty slot counts nothing";
}

}  // namespace
