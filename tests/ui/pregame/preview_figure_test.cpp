// The character screens' figure on the demo figure set's fig3 figure, with
// the recording renderer: dressed in a slot's worn items as the local
// player's object, its face and hair picked by the appearance bytes, its
// projected shadow and the sky of the scene.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/start/ni_engine_start.h"
#include "game/environment/sky/sky_calls.h"
#include "game/figures/appearance/look_rows.h"
#include "game/figures/appearance/object_look.h"
#include "game/figures/appearance/part_textures.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/catalogue/hair_morph_maps.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/objects/figure_model.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/partial_models.h"
#include "game/play/setup/play_start.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shadows/shadow_projector.h"
#include "game/state/records/game_records.h"
#include "game/state/table/game_object_table.h"
#include "game/world/scene/node_names.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"
#include "tests/game/figures/demo_figure_set.h"
#include "ui/pregame/figures/preview_look.h"
#include "ui/pregame/screens/character_scene.h"
#include "ui/pregame/screens/character_slots.h"
#include "ui/pregame/slots/slot_summary.h"
#include "util/csv/csv_reader.h"

namespace {

using namespace look_columns;

constexpr int kFig3Figure = 8;
constexpr int kCatalogueRow = 1;
constexpr int kModel = 14;
constexpr int kTunic = 201;
constexpr int kBodySkin = 77;
constexpr int kGauntlets = 203;
constexpr int kHelm = 204;
constexpr int kShadowExponent = 6;

class PreviewFigure : public DemoFigureSet {
protected:
    static void SetUpTestSuite() {
        NiStartEngine();
        DemoFigureSet::SetUpTestSuite();
    }
    static void TearDownTestSuite() {
        DemoFigureSet::TearDownTestSuite();
        NiStopEngine();
    }
    void SetUp() override {
        DemoFigureSet::SetUp();
        InitGameObjectTable();
        {
            CsvReader map("fig3map.csv", "gamedata.mpk", 2);
            ReadFig3Map(map);
            CsvReader faces("fig3facemap.csv", "gamedata.mpk", 2);
            ReadFig3FaceMap(faces);
        }
        const char* partials[] = {"demo_head1", "demo_head2", "demo_body1", "demo_legs1", "demo_hair1",
                                  "demo_hair2", "demo_boots1", "demo_arms1", "demo_gloves1"};
        for (int i = 1; i <= 9; ++i) ASSERT_EQ(LoadPartialModel(i, partials[i - 1], 0, i), 1) << i;
        BuildHairMorphMaps();
        ASSERT_EQ(RegisterFigureTemplate(kFig3Figure, kFig3FigureKind, "Figures", "demo", true, kCatalogueRow, 0, 0),
                  1);
        MonNifRecordTable()[kFig3Figure].column[MonNifRecord::kVersionColumn] = kFig3FigureKind;
        MonNifRecordTable()[kFig3Figure].column[14] = kCatalogueRow;
        MonsterRecordTable()[kModel].column[MonsterRecord::kBaseModelColumn] = kFig3Figure;
        MonsterRecordTable()[kModel].column[kFig3BootsTextureColumn] = 5;
        ObjectRecordTable()[kTunic].column[kFig3BodySkinColumn] = kBodySkin;

        RenderHooks hooks;
        hooks.windowedMode = [] { return 1; };
        SetRenderHooks(hooks);
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(CapsShaderModel2(), &log_);
        NiDX9Renderer::LibraryStartup();
        ASSERT_EQ(InitRender(64, 64, 16), 1);
        root_ = new NiNode;
        camera_ = new NiCamera;
        camera_->SetRenderer(Rendering().renderer);
    }
    void TearDown() override {
        scene_.reset();
        camera_ = nullptr;
        root_ = nullptr;
        // The figures' geometry lets go of its renderer data while the
        // renderer is there.
        for (int i = 1; i < kFigureSlots; ++i) DestroyFigure(i);
        for (int i = 1; i <= 9; ++i) UnloadPartialModel(i);
        FreeFigureTemplates();
        DestroySceneRoot();
        DestroyRenderer();
        NiDX9Renderer::ReleaseDirect3D();
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
        SetRenderHooks({});
        MonNifRecordTable()[kFig3Figure] = {};
        MonsterRecordTable()[kModel] = {};
        ObjectRecordTable()[kTunic] = {};
        ObjectRecordTable()[kModel] = {};
        for (int id = 0; id < kGameObjectSlots; ++id) ResetObjectLook(id);
        FreeGameObjectTable();
        DemoFigureSet::TearDown();
    }

    CharacterScene& Scene() {
        if (!scene_) scene_ = std::make_unique<CharacterScene>(root_, camera_, 0, kShadowExponent);
        return *scene_;
    }
    NiAVObject* Part(const char* name) { return FindObjectByName(GetFigureRoot(Scene().Figure()), name); }

    // A medium character of the model with a face, a hair style and a tunic,
    // gauntlets and a helm; the item listed in slot 3 is never worn.
    static SlotFigureRecord Record(int face, int hairStyle) {
        SlotFigureRecord record;
        record.model = kModel;
        record.sizeChoice = 2;
        record.appearanceB[0] = static_cast<std::uint8_t>(face);
        record.appearanceB[6] = static_cast<std::uint8_t>(hairStyle + 1);
        record.worn[kHelmetSlot] = kHelm;
        record.worn[kGlovesSlotWorn] = kGauntlets;
        record.worn[3] = kGauntlets;
        record.worn[kTorsoSlot] = kTunic;
        record.worn[8 + kTorsoSlot] = 12;
        record.wornVariants[kTorsoSlot] = 1;
        return record;
    }

    CallLog log_;
    ObjectRef<NiNode> root_;
    ObjectRef<NiCamera> camera_;
    std::unique_ptr<CharacterScene> scene_;
};

// The local player's object wears the record's items and takes its figure;
// the tunic's skin dresses the body, the face byte picks the head's face
// and the hair byte the hair mesh. Removing the figure leaves the object
// without one, so that nothing in the world takes it for the player's.
TEST_F(PreviewFigure, TheSlotFigureWearsTheRecordsItemsAndLooks) {
    struct Case {
        int face;
        int hairStyle;
        const char* shownHair;
        const char* absentHair;
    };
    for (const Case& c : {Case{3, 1, "Hair2", "Hair1"}, Case{0, 0, "Hair1", "Hair2"}}) {
        Scene().ShowFigure(LookOfFigureRecord(Record(c.face, c.hairStyle), false));
        ASSERT_NE(Scene().Figure(), 0) << c.face;
        EXPECT_EQ(GetGameObject(0).figureId, Scene().Figure());
        const ObjectLook& look = GetObjectLook(0);
        EXPECT_EQ(look.worn[kTorsoSlot].item, kTunic);
        EXPECT_EQ(look.worn[kTorsoSlot].colour, 12u);
        EXPECT_EQ(look.worn[kGlovesSlotWorn].item, kGauntlets);
        EXPECT_EQ(look.worn[kHelmetSlot].item, kHelm);
        EXPECT_EQ(look.worn[3].item, 0) << "slot 3 is never worn";
        EXPECT_EQ(look.appliedItems[kTorsoSlot], kTunic);
        EXPECT_EQ(GetPartRecord(0, kBodyPart).base, kBodySkin) << "the tunic's skin";
        EXPECT_EQ(GetPartRecord(0, kHeadPart).base, GetFaceMapValue(c.face, kCatalogueRow)) << c.face;
        EXPECT_NE(Part(c.shownHair), nullptr) << c.hairStyle;
        EXPECT_EQ(Part(c.absentHair), nullptr) << c.hairStyle;
    }
    EXPECT_NE(GetFaceMapValue(3, kCatalogueRow), GetFaceMapValue(0, kCatalogueRow));
    Scene().RemoveFigure();
    EXPECT_EQ(GetGameObject(0).figureId, 0);
    EXPECT_EQ(GetObjectLook(0).worn[kTorsoSlot].item, 0);
}

// The torso item's objects-table row decides: a helm-like one (kind 3)
// hides the helmet and gives the torso variant 7; any other kind leaves the
// helmet on, even when the slot's own variant byte reads 7; a torso item
// that hides the arms leaves the arms item off.
TEST_F(PreviewFigure, TheTorsoItemsRowDecidesOnTheHelmetAndTheArms) {
    struct Case {
        int kind;
        int hidesArms;
        std::uint8_t variantByte;
        std::int16_t torsoVariant;
        bool helmetWorn;
        bool armsWorn;
    };
    const Case cases[] = {
        {3, 0, 2, 7, false, true},
        {0, 0, 2, 2, true, true},
        {5, 0, 7, 7, true, true},
        {1, 1, 3, 3, true, false},
    };
    for (const Case& c : cases) {
        ObjectRecordTable()[kTunic].column[ObjectRecord::kKindColumn] = c.kind;
        ObjectRecordTable()[kTunic].column[kHidesArmsColumn] = c.hidesArms;
        CharacterSlotRecord slot;
        slot.model = kModel;
        slot.modelValueA = 2;
        slot.colours[0] = c.variantByte;
        slot.wornModels[kHelmetSlot] = kHelm;
        slot.wornModels[kTorsoSlot] = kTunic;
        slot.wornModels[kArmsSlotWorn] = kGauntlets;
        const SlotSummary summary = BuildSlotSummary(slot);
        EXPECT_EQ(summary.figure.wornVariants[kTorsoSlot], c.torsoVariant) << c.kind;
        Scene().ShowFigure(LookOfFigureRecord(summary.figure, false));
        ASSERT_NE(Scene().Figure(), 0) << c.kind;
        const ObjectLook& look = GetObjectLook(0);
        EXPECT_EQ(look.worn[kHelmetSlot].item, c.helmetWorn ? kHelm : 0) << c.kind;
        EXPECT_EQ(look.appliedItems[kTorsoSlot], kTunic) << c.kind;
        EXPECT_EQ(look.appliedItems[kArmsSlotWorn], c.armsWorn ? kGauntlets : 0) << c.kind;
    }
}

// The special-class flag of the local player's object makes the selection
// and the creation figure with their foot shadows.
TEST_F(PreviewFigure, TheSpecialClassFlagMakesTheFigureWithItsFootShadows) {
    unsigned char choice[kAppearanceChoiceSize] = {};
    choice[0] = 1;  // race 1, model row 1, gender index 1: model 14
    choice[4] = 1;
    choice[6] = 2;
    choice[8] = 1;
    const PreviewLook looks[] = {LookOfFigureRecord(Record(0, 0), false), LookOfAppearanceChoice(choice, false)};
    ASSERT_EQ(looks[1].model, kModel);
    for (const PreviewLook& look : looks) {
        for (const std::uint8_t flag : {0, 1}) {
            GetGameObject(0).specialModel = flag;
            Scene().ShowFigure(look);
            ASSERT_NE(Scene().Figure(), 0);
            const FigExtraData* record = GetFigExtraData(GetFigureRoot(Scene().Figure()));
            ASSERT_NE(record, nullptr);
            EXPECT_EQ(record->pkShadowNode != nullptr, flag != 0) << look.worn[kTorsoSlot].item;
        }
    }
}

// The figure is made at the look's size, the model's own size included.
TEST_F(PreviewFigure, TheFigureIsMadeAtTheLooksSize) {
    ObjectRecordTable()[kModel].column[ObjectRecord::kSizeColumn] = 50;
    PreviewLook look = LookOfFigureRecord(Record(0, 0), false);
    look.sizeChoice = 3;
    Scene().ShowFigure(look);
    ASSERT_NE(Scene().Figure(), 0);
    EXPECT_FLOAT_EQ(GetFigureModel(Scene().Figure())->m_fLocalScale, 0.525f);
}

// The scene holds the sky under the scene root; the figure's shadow is cast
// each frame by its model, away from the scene's light.
TEST_F(PreviewFigure, TheSceneHasASkyAndTheFigureAShadow) {
    ASSERT_NE(Scene().SkyHolder(), nullptr);
    EXPECT_GT(Scene().SkyHolder()->GetChildCount(), 0u) << "the sky's root";
    ShadowProjector* shadow = Scene().Shadow();
    ASSERT_NE(shadow, nullptr);
    EXPECT_TRUE(shadow->effect->GetSwitch());
    Scene().ShowFigure(LookOfFigureRecord(Record(0, 0), false));
    ASSERT_NE(Scene().Figure(), 0);
    Scene().Update(1.0f);
    EXPECT_EQ(shadow->caster.Get(), GetFigureModel(Scene().Figure()));
    EXPECT_EQ(shadow->follow.Get(), GetFigureRoot(Scene().Figure()));
    EXPECT_NEAR(shadow->direction.Length(), 1.0f, 1e-5f);
    Scene().RemoveFigure();
    EXPECT_EQ(shadow->caster.Get(), nullptr);
}

// Without a shadow-detail exponent the scene casts no shadow.
TEST_F(PreviewFigure, NoShadowWithoutItsDetail) {
    CharacterScene scene(root_, camera_, 0, 0);
    EXPECT_EQ(scene.Shadow(), nullptr);
}

// The creation choice: the model of its race, model row and gender, its size
// and appearance, and nothing worn.
TEST(PreviewLookTest, TheCreationChoiceGivesModelSizeAndAppearance) {
    unsigned char choice[kAppearanceChoiceSize] = {};
    choice[0] = 2;   // race
    choice[4] = 3;   // model row
    choice[6] = 3;   // size choice
    choice[8] = 2;   // gender index
    choice[12] = 5;  // A1
    choice[28] = 6;  // A5
    choice[36] = 4;  // face
    choice[40] = 2;  // hair colour
    choice[42] = 3;  // hair style + 1
    const PreviewLook look = LookOfAppearanceChoice(choice, true);
    EXPECT_EQ(look.model, 67) << "third model of race 2's gender-1 row";
    EXPECT_EQ(look.sizeChoice, 3);
    EXPECT_TRUE(look.classicOnly);
    EXPECT_EQ(look.appearance.shape[0], 5);
    EXPECT_EQ(look.appearance.shape[4], 6);
    EXPECT_EQ(look.appearance.bytes[0], 4);
    EXPECT_EQ(look.appearance.bytes[4], 2);
    EXPECT_EQ(look.appearance.bytes[6], 3);
    for (const WornItem& worn : look.worn) EXPECT_EQ(worn.item, 0);
}

// Size = percentage x 0.01 x the size choice's height (0.95 small, 1.05
// large, else 1), times the model's own size in percent when its
// objects-table row gives one; a model without a percentage counts 100.
TEST(PreviewLookTest, TheSizeFollowsThePercentageTheSizeChoiceAndTheModelsOwnSize) {
    constexpr int kSizedModel = 31;
    struct Case {
        int percentage;
        int sizeChoice;
        int ownSize;
        float scale;
    };
    const Case cases[] = {
        {0, 2, 0, 1.0f},      {100, 1, 0, 0.95f},  {100, 3, 0, 1.05f},   {120, 3, 0, 1.26f},
        {100, 2, 50, 0.5f},   {80, 1, 110, 0.836f}, {100, 0, 0, 1.0f},   {0, 3, 200, 2.1f},
    };
    for (const Case& c : cases) {
        MonsterRecordTable()[kSizedModel].column[MonsterRecord::kBaseScaleColumn] = c.percentage;
        ObjectRecordTable()[kSizedModel].column[ObjectRecord::kSizeColumn] = c.ownSize;
        PreviewLook look;
        look.model = kSizedModel;
        look.sizeChoice = c.sizeChoice;
        look.classicOnly = true;
        EXPECT_NEAR(PreviewFigureScale(look), c.scale, 1e-5f) << c.percentage << " " << c.sizeChoice << " " << c.ownSize;
    }
    MonsterRecordTable()[kSizedModel] = {};
    ObjectRecordTable()[kSizedModel] = {};
}

}  // namespace
