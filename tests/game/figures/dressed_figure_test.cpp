/*
 * Builds figures from separate part models and checks that what an object wears, its face sliders,
 * its emblem and its horse armour decide which meshes and textures show. The fixture registers
 * nine part models and one figure template, and fills the monster and item rows that point at
 * them. A test creates an object, edits its look, and only then builds or rebuilds the figure,
 * since the look is read at that point. Parts are afterwards found by name under the figure's
 * root. The record tables, looks and options are shared by the program, so whatever a test or the
 * fixture fills is cleared again.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/appearance/head_and_hair.h"
#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_numbers.h"
#include "game/figures/appearance/part_textures.h"
#include "game/figures/appearance/worn_appearance.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/catalogue/hair_morph_maps.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_rebuild.h"
#include "game/figures/objects/horse_figure.h"
#include "game/figures/objects/object_entry.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/partial_models.h"
#include "game/play/setup/play_start.h"
#include "game/render/textures/game_data_textures.h"
#include "game/state/player/player_session.h"
#include "game/state/records/game_records.h"
#include "game/state/settings/client_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/scene/node_names.h"
#include "game/world/zones/zone_set.h"
#include "tests/game/figures/demo_figure_set.h"
#include "tests/support/whole_world_zone.h"
#include "util/csv/csv_reader.h"

namespace {

using namespace look_columns;

constexpr int kFig3Figure = 8;
constexpr int kCatalogueRow = 1;
constexpr int kMonster = 30;
constexpr int kTunic = 201;
// The same skin number goes into the monster's body column and the tunic's row, so the body record
// expects 77 with the tunic on.
constexpr int kBodySkin = 77;
constexpr int kCloak = 202;

// The width along x of a part's mesh as its vertices now stand.
float Width(NiAVObject* pkPart)
{
    auto* pkShape = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(pkPart));
    // A missing part, or one that is not a triangle shape, measures 0, which fails the width
    // checks instead of crashing.
    if (pkShape == nullptr) return 0.0f;
    const NiGeometryData& kData = *pkShape->GetModelData();
    // The bounds start far outside any demo mesh and the wrong way round, so the first vertex sets
    // both of them.
    float fLow = 1e9f;
    float fHigh = -1e9f;
    for (unsigned v = 0; v < kData.GetVertexCount(); ++v) {
        fLow = std::min(fLow, kData.GetVertices()[v].x);
        fHigh = std::max(fHigh, kData.GetVertices()[v].x);
    }
    return fHigh - fLow;
}

// A creature on the demo set's fig3 figure, dressed by its worn items and
// shaped by its face sliders.
class DressedFigure : public DemoFigureSet {
protected:
    void SetUp() override
    {
        DemoFigureSet::SetUp();
        InitGameObjectTable();
        PlaceWholeWorldZone();
        {
            CsvReader kMap("fig3map.csv", "gamedata.mpk", 2);
            ReadFig3Map(kMap);
        }
        const char* kPartials[] = {"demo_head1", "demo_head2", "demo_body1", "demo_legs1", "demo_hair1",
                                   "demo_hair2", "demo_boots1", "demo_arms1", "demo_gloves1"};
        // Part models are numbered from 1 while the array starts at 0: number 5, for example, is
        // demo_hair1. Teardown unloads the same nine numbers.
        for (int i = 1; i <= 9; ++i) ASSERT_EQ(LoadPartialModel(i, kPartials[i - 1], 0, i), 1) << i;
        BuildHairMorphMaps();
        ASSERT_EQ(RegisterFigureTemplate(kFig3Figure, kFig3FigureKind, "Figures", "demo", true, kCatalogueRow, 0, 0), 1);
        // The model's record repeats the figure kind and catalogue row that the template was
        // registered with, so the two sources agree.
        MonNifRecordTable()[kFig3Figure].column[MonNifRecord::kVersionColumn] = kFig3FigureKind;
        MonNifRecordTable()[kFig3Figure].column[14] = kCatalogueRow;
        MonsterRecordTable()[kMonster].column[kFig3BootsTextureColumn] = 5;
        MonsterRecordTable()[kMonster].column[kFirstBaseTextureColumn + kBodyPart] = kBodySkin;
        ObjectRecordTable()[kTunic].column[kFig3BodySkinColumn] = kBodySkin;
        player_.ownObjectId = CreateGameObject(kPlayerFigureKind);
        MarkGameObjectInUse(player_.ownObjectId);
        // The session now points into this fixture object, so teardown must reset the pointer
        // before the fixture is destroyed.
        Session().records.state = &player_;
    }
    void TearDown() override
    {
        Session().records.state = nullptr;
        MonNifRecordTable()[kFig3Figure] = {};
        MonsterRecordTable()[kMonster] = {};
        ObjectRecordTable()[kTunic] = {};
        ObjectRecordTable()[kCloak] = {};
        // Looks are kept by object number. A later test may get the same number, and would
        // otherwise start out in this test's clothes.
        for (int id = 0; id < kGameObjectSlots; ++id) ResetObjectLook(id);
        ResetZoneWorld(0);
        FreeGameObjectTable();
        for (int i = 1; i <= 9; ++i) UnloadPartialModel(i);
        DemoFigureSet::TearDown();
    }
    // Enters a creature into the world but builds no figure, so that a test can set its look
    // first. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    int Creature()
    {
        const int id = CreateGameObject(kCreatureKind);
        GameObject& o = GetGameObject(id);
        o.nifModel = kFig3Figure;
        o.monsterId = kMonster;
        o.x = 50.0f;
        EXPECT_EQ(GameObjectEnterWorld(id), 1);
        return id;
    }
    // Reads the figure number afresh on every call, so it also finds the parts of a rebuilt model.
    // The result is null when the figure lacks the part, which the tests use to prove absence.
    NiAVObject* Part(int id, const char* pcName)
    {
        return FindObjectByName(GetFigureRoot(GetGameObject(id).figureId), pcName);
    }

    PlayerState player_;
};

TEST_F(DressedFigure, TheFigureShowsThePartsItsWornItemsChoose)
{
    const int id = Creature();
    GetObjectLook(id).worn[kTorsoSlot] = {kTunic, 0, 1};
    GetObjectLook(id).hairStyle = 2;
    ASSERT_NE(BuildGameObjectFigure(id), 0);

    struct Shown {
        const char* pcPart;
        bool bThere;
    };
    // Heads and hairs come in two versions of which one shows: the look asks for hair 2, so Hair1
    // must be missing. The other parts have a single version each.
    for (const Shown& kPart : {Shown{"Head1", true}, Shown{"Head2", false}, Shown{"Body1", true},
                               Shown{"Legs1", true}, Shown{"Boots1", true}, Shown{"Arms1", true},
                               Shown{"Gloves1", true}, Shown{"Hair2", true}, Shown{"Hair1", false}}) {
        EXPECT_EQ(Part(id, kPart.pcPart) != nullptr, kPart.bThere) << kPart.pcPart;
    }
    NiAVObject* pkBody = Part(id, "Body1");
    ASSERT_NE(pkBody, nullptr);
    EXPECT_NE(pkBody->FindProperty(NiProperty::TEXTURING), nullptr) << "the tunic's skin";
    EXPECT_EQ(PartNumber(id, kHairPart), 2);
    EXPECT_TRUE(PartNumbersUnchanged(id));

    // Kept only to be compared with the model after the rebuild.
    const NiAVObject* pkFirstModel = FigureGetModel(GetGameObject(id).figureId);
    GetObjectLook(id).hairStyle = 1;
    EXPECT_EQ(GameObjectRebuildFigure(id, false), 1);
    EXPECT_NE(FigureGetModel(GetGameObject(id).figureId), pkFirstModel) << "a new hair rebuilds the model";
    EXPECT_NE(Part(id, "Hair1"), nullptr);
    EXPECT_EQ(Part(id, "Hair2"), nullptr);

    const NiAVObject* pkSecondModel = FigureGetModel(GetGameObject(id).figureId);
    // Nothing in the look has changed since the last rebuild; the call still reports success but
    // leaves the model alone.
    EXPECT_EQ(GameObjectRebuildFigure(id, false), 1);
    EXPECT_EQ(FigureGetModel(GetGameObject(id).figureId), pkSecondModel) << "unchanged parts keep the model";
}

TEST_F(DressedFigure, FaceSlidersShapeTheHeadAndTheHairFollowsItsMap)
{
    const int id = Creature();
    GetObjectLook(id).hairStyle = 2;
    GameObject& o = GetGameObject(id);
    o.playerAppearance[0] = 4;
    o.playerAppearance[1] = 0;  // type 1 at x 0: head weight 2 in full
    o.playerAppearance[2] = 4;
    o.playerAppearance[3] = 4;
    o.appearanceNibble = 4;
    // With the weights in full the head measures 6.0 * 0.8 = 4.8 and the hair 6.8 * 1.25 = 8.5.
    // The two change in opposite directions, which shows that the hair goes through its own map
    // and does not copy the head's target.
    ASSERT_NE(BuildGameObjectFigure(id), 0);
    // Head target 2 narrows x by a fifth; hair 2's map sends head weight 2 to
    // its target 1, which widens x by a quarter.
    EXPECT_NEAR(Width(Part(id, "Head1")), 6.0f * 0.8f, 1e-4f);
    EXPECT_NEAR(Width(Part(id, "Hair2")), 6.8f * 1.25f, 1e-4f);

    // 4 is the middle position, which gives no weight. Only the head and hair are applied again,
    // without a new figure, and both widths return to 6.0 and 6.8: the shape is worked out from
    // the base mesh, not from the already changed vertices.
    o.playerAppearance[1] = 4;
    EXPECT_EQ(GameObjectApplyHeadAndHair(id), 1);
    EXPECT_NEAR(Width(Part(id, "Head1")), 6.0f, 1e-4f) << "no weight left: the base shape";
    EXPECT_NEAR(Width(Part(id, "Hair2")), 6.8f, 1e-4f);
}

TEST_F(DressedFigure, AWornCloakShowsItsPackedEmblemAndATorsoFillsTheBodyRecord)
{
    // Lets this monster show an emblem; the column goes back to zero with the whole row in
    // teardown.
    MonsterRecordTable()[kMonster].column[kEmblemCapableColumn] = 1;
    ObjectRecordTable()[kCloak].column[kFig3CloakTextureColumn] = 5;
    BuildPatternTextures(-1, 0x808080, 0x808080);
    BuildPatternTextures(5, 0x102030, 0xA0B0C0);
    const int id = Creature();
    const int figure = BuildGameObjectFigure(id);
    ASSERT_NE(figure, 0);
    // None of the nine part models is a cloak, so the test hangs an empty mesh named Cloak1 under
    // the model for the emblem to land on.
    ObjectRef<NiTriShape> spCape = new NiTriShape;
    spCape->SetName("Cloak1");
    FigureGetModel(figure)->AddChild(spCape);

    // Colour 5 sits in the lowest bits, pattern 2 starts at bit 7 and insignia 9 at bit 9: 4608 +
    // 256 + 5 = 4869.
    const std::uint32_t uiPacked = (9u << 9) | (2u << 7) | 5u;
    EXPECT_EQ(ApplyWornItem(id, kMonster, kCloak, uiPacked, figure, kFig3Figure, 0), 1);
    auto* pkTexturing = static_cast<NiTexturingProperty*>(spCape->FindProperty(NiProperty::TEXTURING));
    ASSERT_NE(pkTexturing, nullptr);
    // Pattern textures are numbered colour first, then pattern, so pattern 2 begins after two full
    // runs of kPatternColours.
    EXPECT_EQ(pkTexturing->GetBaseMap()->GetTexture(), GetPatternTexture(5 + 2 * kPatternColours))
        << "colour 5 in pattern 2 under insignia 9";
    EXPECT_FLOAT_EQ(static_cast<NiMaterialProperty*>(spCape->FindProperty(NiProperty::MATERIAL))->GetDiffuseColor().r,
                    1.0f)
        << "an insignia leaves the emblem untinted";

    // The last argument is the override colour; the cloak call above passed 0, and this one
    // expects its value in the body's record.
    EXPECT_EQ(ApplyWornItem(id, kMonster, kTunic, 0, figure, kFig3Figure, 0x112233), 1);
    EXPECT_EQ(GetPartRecord(id, kBodyPart).base, kBodySkin);
    EXPECT_EQ(GetPartRecord(id, kBodyPart).colour, 0x112233u) << "the override colour";
    EXPECT_EQ(GetPartRecord(id, kCloakPart).base, kBodySkin) << "the cloak shares the body's record";

    // With this flag set the same tunic is turned down and the call returns 0.
    MonsterRecordTable()[kMonster].column[kWornItemFlagColumn] = 1;
    EXPECT_EQ(ApplyWornItem(id, kMonster, kTunic, 0, figure, kFig3Figure, 0), 0) << "a monster without worn items";
    // Releases the pattern textures built at the start of the test.
    FreePatternTextures();
}

TEST_F(DressedFigure, TheFig3ColourOptionDressesTheHairLikeTheBody)
{
    const int id = Creature();
    GetObjectLook(id).worn[kTorsoSlot] = {kTunic, 0, 1};
    GetObjectLook(id).hairStyle = 2;
    const int figure = BuildGameObjectFigure(id);
    ASSERT_NE(figure, 0);
    // These two checks secure the starting point: only if the hair has no skin and the body has
    // one can a texture on the hair have come from the body.
    ASSERT_EQ(GetPartRecord(id, kHairPart).base, 0) << "the demo's hair has no skin of its own";
    ASSERT_NE(GetPartRecord(id, kBodyPart).base, 0);
    EXPECT_EQ(Part(id, "Hair2")->FindProperty(NiProperty::TEXTURING), nullptr);
    SetFig3ColourOption(true);
    // The option takes effect when the part records are applied, so applying them again to the
    // same figure is enough; no rebuild is needed.
    ApplyPartRecords(id, figure);
    EXPECT_NE(Part(id, "Hair2")->FindProperty(NiProperty::TEXTURING), nullptr) << "the hair takes the body's skin";
    // The option is shared by the program and would otherwise colour the hair in later tests.
    SetFig3ColourOption(false);
}

// The lowest point of the body mesh: its tunic reaches down to 36, its trim
// alone to 34.
float BodyBottom(NiAVObject* pkBody)
{
    // Looks at the first vertex only and does not search for a minimum. That vertex stands at 36
    // as long as the tunic is kept and at 34 once the trim alone is left, so the value tells which
    // meshes remain. A part that is no triangle shape gives 0, which matches neither.
    auto* pkShape = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(pkBody));
    return pkShape ? pkShape->GetModelData()->GetVertices()[0].z : 0.0f;
}

// A barded horse shows the body meshes its armour theme and its two material
// choices keep, when it is built and when it is rebuilt; without barding the
// whole body shows again.
TEST_F(DressedFigure, ABardedHorseShowsTheMeshesOfItsMaterials)
{
    {
        // The three tables must be in place before the horse is built, because theme and materials
        // are looked up in them.
        CsvReader kLists("meshmateriallist.csv", "gamedata.mpk", 2);
        ReadMeshMaterialList(kLists);
        CsvReader kMaterials("horsematerialmap.csv", "gamedata.mpk", 2);
        ReadHorseMaterialMap(kMaterials);
        CsvReader kThemes("horsearmorthememap.csv", "gamedata.mpk", 2);
        ReadHorseArmorThemeMap(kThemes);
    }
    const int rider = Creature();
    const int horse = CreateGameObject(kCreatureKind);
    // Unlike the rider, the horse does not enter the world; it is only marked as in use and tied
    // to the rider through horseId, and BuildHorseFigure is given the rider's number.
    MarkGameObjectInUse(horse);
    GetGameObject(horse).nifModel = kFig3Figure;
    GetGameObject(horse).monsterId = kMonster;
    GetGameObject(rider).horseId = static_cast<std::uint32_t>(horse);
    // A reference to the stored look, so each change below is seen by the next rebuild.
    ObjectLook& look = GetObjectLook(horse);
    look.bardingFlag = 1;
    look.armourTheme = 0;     // its first entry chooses list 1 (tunic and trim)
    look.horseMaterial1 = 1;  // list 2: takes the tunic off the body
    look.horseMaterial2 = 0;
    // List 1 would keep tunic and trim, and list 2 then takes the tunic away, which leaves the
    // trim at 34.
    ASSERT_NE(BuildHorseFigure(rider), 0);
    EXPECT_FLOAT_EQ(BodyBottom(Part(horse, "Body1")), 34.0f) << "built with the trim alone";
    // Checks that the rebuild applies the same filter as the first build, as the two are separate
    // calls.
    ASSERT_EQ(GameObjectRebuildFigure(horse, true), 1);
    EXPECT_FLOAT_EQ(BodyBottom(Part(horse, "Body1")), 34.0f) << "rebuilt the same";
    look.horseMaterial1 = 0;  // no list: the body keeps both
    ASSERT_EQ(GameObjectRebuildFigure(horse, true), 1);
    EXPECT_FLOAT_EQ(BodyBottom(Part(horse, "Body1")), 36.0f);
    look.bardingFlag = 0;
    ASSERT_EQ(GameObjectRebuildFigure(horse, true), 1);
    EXPECT_FLOAT_EQ(BodyBottom(Part(horse, "Body1")), 36.0f) << "no barding, no filter";
}

}  // namespace
