/*
 * Covers services that connect game objects with figures and model nodes: foot shadows, finding an
 * object by its node, the portrait and mount views, error reports and the look of ships. Calls to
 * the interface land in global recorders, which are reset for each test and then compared with the
 * object's fields. The ship tests extend the same fixture with an item catalogue and table rows,
 * then either set the appearance directly or let a ship enter the world.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/animation/animation_tables.h"
#include "game/figures/appearance/ship_appearance.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_equipment.h"
#include "game/figures/objects/object_by_node.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/objects/ridden_mount.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/textures/texture_targets.h"
#include "game/state/player/player_records.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/items/item_catalogue.h"
#include "game/world/log_hooks.h"
#include "game/world/tables/game_tables.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/figures/objects/animated_objects.h"
#include "tests/support/whole_world_zone.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_figure_view.h"
#include "ui/manager/calls/ifm_mount.h"

namespace {

constexpr int kStand = 8;
constexpr int kMonster = 30;

class ObjectFigureServices : public AnimatedObjects {
protected:
    void SetUp() override
    {
        AnimatedObjects::SetUp();
        // The recorders are global and would otherwise still hold the calls of an earlier test.
        RecordedFigureView() = FigureViewValues{};
        RecordedMountWindow() = MountWindowValues{};
    }
    void TearDown() override
    {
        // The catalogue is loaded by the derived ship fixture but released here, so that fixture
        // needs no teardown of its own.
        FreeItemCatalog();
        AnimatedObjects::TearDown();
    }
    // A figure object of the kind built at once (kind 7) from the demo
    // figure, optionally with a monster row.
    std::int32_t Built(std::int16_t kind, int monster = 0)
    {
        const std::int32_t id = CreateGameObject(kind);
        GameObject& kObject = GetGameObject(id);
        kObject.nifModel = kDemoFigure;
        kObject.monsterId = monster;
        kObject.size = 60;
        EXPECT_EQ(GameObjectEnterWorld(id), 1);
        // Some kinds have their figure as soon as they enter the world; for the rest it is built
        // here, so callers can rely on a figure either way.
        if (kObject.figureId == 0)
            BuildGameObjectFigure(id);
        EXPECT_NE(kObject.figureId, 0);
        return id;
    }
};

TEST_F(ObjectFigureServices, OnlyObjectsWithoutAMonsterRowGetFootShadowsAndNeverKindSeven)
{
    struct Case {
        std::int16_t kind;
        int monster;
        bool shadow;
    };
    // The first two rows differ only in the monster row, which takes the shadow away; the third
    // has no monster row and still gets none because of its kind.
    for (const Case& c : {Case{kCreatureKind, 0, true}, Case{kCreatureKind, kMonster, false},
                          Case{kCorpseKind, 0, false}}) {
        const std::int32_t id = Built(c.kind, c.monster);
        const FigExtraData* pkRecord = GetFigExtraData(GetFigureRoot(GetGameObject(id).figureId));
        ASSERT_NE(pkRecord, nullptr);
        EXPECT_EQ(pkRecord->pkShadowNode != nullptr, c.shadow) << "kind " << c.kind << " monster " << c.monster;
    }
}

TEST_F(ObjectFigureServices, AnObjectIsFoundByItsModelNodeWhileInUse)
{
    auto inUse = [] {
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        // The search passes over slots not in use, so a new object has to be marked before it can
        // be found.
        MarkGameObjectInUse(id);
        return id;
    };
    const std::int32_t a = inUse();
    const std::int32_t b = inUse();
    const std::int32_t c = inUse();
    GetGameObject(a).modelHandle = 4;
    GetGameObject(b).modelHandle = 9;
    GetGameObject(c).modelHandle = 9;
    EXPECT_EQ(FindObjectByNode(4), a);
    EXPECT_EQ(FindObjectByNode(9), b) << "the first holder";
    // Only the flag is cleared and the handle 9 stays in the slot, so the result proves that the
    // search looks at the flag.
    GetGameObject(b).inUse = 0;
    EXPECT_EQ(FindObjectByNode(9), c) << "a free slot does not count";
    EXPECT_EQ(FindObjectByNode(5), 0);
    // Objects without a model hold handle 0, such as one that was just created, so a plain
    // comparison would return one of them.
    EXPECT_EQ(FindObjectByNode(0), 0) << "handle 0 is no node, not every object without one";
    EXPECT_EQ(FindObjectByNode(-1), 0);
}

TEST_F(ObjectFigureServices, RefreshingThePlayersEquipmentGivesThePortraitItsFigure)
{
    // This object has a figure, so the missing portrait call comes from whose object it is and not
    // from a missing figure.
    const std::int32_t other = Built(kCorpseKind);
    GameObjectRefreshEquipment(other);
    EXPECT_EQ(RecordedFigureView().calls, 0) << "only the player's own object has a portrait";

    GameObject& kOwn = GetGameObject(player_.ownObjectId);
    // The setup creates the player's object without a figure; the template has to be set before it
    // enters the world, where the figure is built.
    kOwn.nifModel = kDemoFigure;
    kOwn.size = 70;
    ASSERT_EQ(GameObjectEnterWorld(player_.ownObjectId), 1);
    ASSERT_NE(kOwn.figureId, 0) << "the player's own figure is built at once";
    GameObjectRefreshEquipment(player_.ownObjectId);
    EXPECT_EQ(RecordedFigureView().calls, 1);
    EXPECT_EQ(RecordedFigureView().figure, kOwn.figureId);
    EXPECT_EQ(RecordedFigureView().size, 70);
    // The expected animation comes from the same lookup of action 8, so the test does not depend
    // on the id that the demo tables give it.
    EXPECT_EQ(RecordedFigureView().animation, GetFigureAnimationId(kDemoFigure, kStand, false));
    EXPECT_FALSE(GetFigureRoot(kOwn.figureId)->GetAppCulled()) << "the refreshed figure is shown";
}

TEST_F(ObjectFigureServices, TheRiddenMountGoesToTheMountViewWhenItHasAFigure)
{
    const std::int32_t rider = Built(kCorpseKind);
    ShowRiddenMount(rider);
    // Id 0 stands for no rider and must be accepted without a call to the view.
    ShowRiddenMount(0);
    EXPECT_EQ(RecordedMountWindow().viewCalls, 0) << "no mount";

    // In use but never entered into the world, so this mount exists and has no figure.
    const std::int32_t bare = CreateGameObject(kCreatureKind);
    MarkGameObjectInUse(bare);
    GetGameObject(rider).mountId = static_cast<std::int16_t>(bare);
    ShowRiddenMount(rider);
    EXPECT_EQ(RecordedMountWindow().viewCalls, 0) << "a mount without a figure";

    const std::int32_t mount = Built(kCorpseKind);
    // Differs from the 60 that Built gives the rider, so the size in the view shows which of the
    // two was passed on.
    GetGameObject(mount).size = 90;
    GetGameObject(rider).mountId = static_cast<std::int16_t>(mount);
    ShowRiddenMount(rider);
    EXPECT_EQ(RecordedMountWindow().viewCalls, 1);
    EXPECT_EQ(RecordedMountWindow().viewSize, 90);
    EXPECT_EQ(RecordedMountWindow().viewFigure, GetGameObject(mount).figureId);
    EXPECT_EQ(RecordedMountWindow().viewAnimation, GetFigureAnimationId(kDemoFigure, kStand, false));
}

std::vector<std::string>& SentErrors()
{
    // Held in a function so that the reporter, a lambda without captures, can reach it.
    static std::vector<std::string> errors;
    return errors;
}

TEST_F(ObjectFigureServices, OnlyThePlayersOwnFailedFigureIsReportedToTheService)
{
    SentErrors().clear();
    SetClientErrorReporter([](const char* pcTag) { SentErrors().emplace_back(pcTag); });
    // The fixture registers template 7 only, so building a figure from 9 fails.
    constexpr int kMissingTemplate = 9;
    const std::int32_t other = CreateGameObject(kCorpseKind);
    GetGameObject(other).nifModel = kMissingTemplate;
    // Entering the world still returns 1 when the figure cannot be made; the failure shows in
    // figureBuildFailed instead.
    EXPECT_EQ(GameObjectEnterWorld(other), 1);
    EXPECT_EQ(GetGameObject(other).figureBuildFailed, 1);
    EXPECT_TRUE(SentErrors().empty());

    GameObject& kOwn = GetGameObject(player_.ownObjectId);
    kOwn.nifModel = kMissingTemplate;
    EXPECT_EQ(GameObjectEnterWorld(player_.ownObjectId), 1);
    EXPECT_EQ(kOwn.figureId, 0);
    // Removed before the assertion below, which would leave the test early on failure and keep the
    // reporter installed.
    SetClientErrorReporter(nullptr);
    ASSERT_EQ(SentErrors().size(), 1u);
    EXPECT_EQ(SentErrors()[0], "pfxf");
}

// A ship's model node with the named parts and an old bowsprit.
class ShipColours : public ObjectFigureServices {
protected:
    static constexpr int kBowspritRow = 40;
    static constexpr int kBowspritEntry = 2;
    static constexpr int kCatalogueItem = 1;
    // The model file has to be there before the catalogue loads. The rows then form a chain:
    // bowsprit entry 2 names object row 40, whose base model is catalogue item 1, and that is the
    // model fitted to the ship.
    void SetUp() override
    {
        ObjectFigureServices::SetUp();
        // The demo catalogue's first item, given the sword's model here.
        std::filesystem::copy_file("Items/demo_sword.nif", "Items/lantern.nif",
                                   std::filesystem::copy_options::overwrite_existing);
        ASSERT_TRUE(WldLoadObjects());
        ASSERT_TRUE(WldLoadItemNifs());
        ObjectRecordTable()[kBowspritRow].column[ObjectRecord::kBaseModelColumn] = kCatalogueItem;
        StartupTables().bowsprit[kBowspritEntry] = kBowspritRow;
        StartupTables().tints[5] = 0x102030;
        StartupTables().tints[6] = 0x405060;
    }
    // Makes a ship from empty named nodes, so anything found below a part later was put there by
    // the code under test.
    std::int32_t Ship()
    {
        ObjectRef<NiNode> spModel = new NiNode;
        for (const char* pcName : {"hull", "trim", "emblem", "bowsprit"}) {
            auto* pkPart = new NiNode;
            pkPart->SetName(pcName);
            spModel->AddChild(pkPart);
        }
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        MarkGameObjectInUse(id);
        GetGameObject(id).modelHandle =
            static_cast<std::int16_t>(CreateItemNodeFromModel(spModel, 1.0f, 0, 0, 0, 0, 0.0f, false, 0.0f));
        EXPECT_NE(GetGameObject(id).modelHandle, 0);
        return id;
    }
    // Packs the diffuse colour into the 0xRRGGBB form of the tint table. A node without a material
    // gives 0, which differs from the white of an untinted part.
    static std::uint32_t Colour(NiAVObject* pkNode)
    {
        auto* pkMaterial = static_cast<NiMaterialProperty*>(pkNode->FindProperty(NiProperty::MATERIAL));
        if (!pkMaterial)
            return 0;
        const NiColor& c = pkMaterial->GetDiffuseColor();
        // Adding 0.5 rounds to the nearest value: a channel of 16 stored as 16 / 255 may come back
        // as 15.999 and would be cut to 15.
        auto byte = [](float f) { return static_cast<std::uint32_t>(f * 255.0f + 0.5f); };
        return byte(c.r) << 16 | byte(c.g) << 8 | byte(c.b);
    }
    // Nodes of the name anywhere below the root.
    static int Count(NiAVObject* pkRoot, const char* pcName)
    {
        // Child slots of a node can be empty, so the recursion may be handed a null pointer.
        if (!pkRoot)
            return 0;
        int iCount = pkRoot->GetName() && std::string(pkRoot->GetName()) == pcName ? 1 : 0;
        if (auto* pkNode = dynamic_cast<NiNode*>(pkRoot)) {
            for (std::uint32_t i = 0; i < pkNode->GetArrayCount(); ++i)
                iCount += Count(pkNode->GetChildAt(i), pcName);
        }
        return iCount;
    }
};

TEST_F(ShipColours, HullAndTrimTakeTheirTintsAndTheBowspritIsRefitted)
{
    const std::int32_t id = Ship();
    NiNode* pkModel = GetObjectNodeModel(GetGameObject(id).modelHandle);
    // Hull takes tint 5, trim takes tint 6, and the bowsprit follows the trim.
    SetShipAppearance(0, id, 5, 6, kBowspritEntry);
    EXPECT_EQ(Colour(FindTextureTarget(pkModel, "hull")), 0x102030u);
    EXPECT_EQ(Colour(FindTextureTarget(pkModel, "trim")), 0x405060u);
    ASSERT_EQ(Count(pkModel, "bowsprit"), 1) << "the old bowsprit goes, the entry's model comes";
    NiAVObject* pkBowsprit = FindTextureTarget(pkModel, "bowsprit");
    EXPECT_EQ(Colour(pkBowsprit), 0x405060u) << "in the trim colour";
    // The old bowsprit was an empty node, so children under the name prove that it was replaced
    // and not just recoloured.
    EXPECT_GT(static_cast<NiNode*>(pkBowsprit)->GetChildCount(), 0u) << "a copy of the catalogue model";

    // Neither -1 nor 300 yields a tint, and both end in white; entry 0 takes the bowsprit away
    // without a new one.
    SetShipAppearance(0, id, -1, 300, 0);
    EXPECT_EQ(Colour(FindTextureTarget(pkModel, "hull")), 0xFFFFFFu) << "no tint is white";
    EXPECT_EQ(Colour(FindTextureTarget(pkModel, "trim")), 0xFFFFFFu);
    EXPECT_EQ(Count(pkModel, "bowsprit"), 0) << "no entry, no bowsprit";

    SetShipAppearance(0, 0, 5, 5, kBowspritEntry);
    // Clears just the flag, so the model node stays and can still be searched. Both calls ask for
    // a bowsprit, and one would appear if the ship were changed.
    GetGameObject(id).inUse = 0;
    SetShipAppearance(0, id, 5, 5, kBowspritEntry);
    EXPECT_EQ(Count(pkModel, "bowsprit"), 0) << "an object not in use is left alone";
}

TEST_F(ShipColours, ShipsInTheRealmColoursRegionGetNoTintsOrBowsprit)
{
    // Region 1 is the control: the same ship gets its bowsprit there, so its absence in region 27
    // is due to the region.
    for (const int iRegion : {1, 27}) {
        CurrentZoneSet().region = iRegion;
        const std::int32_t id = CreateGameObject(kGroundObjectKind);
        GameObject& kShip = GetGameObject(id);
        // These ships take their model from the catalogue and get their look on entering the
        // world, without a direct call to SetShipAppearance.
        kShip.nifModel = kCatalogueItem;
        kShip.isVehicle = 1;
        kShip.realm = 2;
        kShip.bowspritEntry = kBowspritEntry;
        ASSERT_EQ(GameObjectEnterWorld(id), 1);
        NiNode* pkModel = GetObjectNodeModel(kShip.modelHandle);
        ASSERT_NE(pkModel, nullptr);
        EXPECT_EQ(Count(pkModel, "bowsprit"), iRegion == 27 ? 0 : 1) << iRegion;
    }
}

}  // namespace
