/*
 * Checks how figures are assembled, rebuilt and destroyed. A test registers a template, picks part
 * numbers on it and calls CreateFigure, then inspects the model below the figure's root. Kind 0
 * templates copy one whole model and hide the parts not chosen, while kind 3 templates bind
 * separately loaded partial meshes to a skeleton, so the part map and the partials are loaded
 * before the figure is made. The skin, the animation channels and the scene graph must all refer
 * to the same copy of the bones. Shader versions and the combine switch are global, and tests that
 * change them set them back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"
#include "engine/render/skin/ni_skin_partition.h"
#include "game/figures/animation/anim_node_list.h"
#include "game/figures/animation/animation_templates.h"
#include "game/figures/animation/figure_anim_state.h"
#include "game/figures/catalogue/figure_catalogue_tables.h"
#include "game/figures/catalogue/hair_morph_maps.h"
#include "game/figures/catalogue/mesh_material_records.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/figures/skins/skin_partitions.h"
#include "game/figures/tables/figure_tables.h"
#include "game/figures/templates/figure_template.h"
#include "game/figures/templates/partial_models.h"
#include "game/render/setup/render_adapter.h"
#include "game/state/settings/character_versions.h"
#include "tests/game/figures/demo_figure_set.h"
#include "util/csv/csv_reader.h"

namespace {

constexpr int kWholeFigure = 7;
constexpr int kFig3Figure = 8;
constexpr int kWalk = 2;

// Climbs the parent chain starting with the object itself, so a root counts as being under itself.
// A null object gives false.
bool IsUnder(const NiAVObject* pkObject, const NiAVObject* pkRoot)
{
    for (; pkObject; pkObject = pkObject->GetParent()) {
        if (pkObject == pkRoot)
            return true;
    }
    return false;
}

// The demo's bone list: twenty bones, feet and fingers among them.
TEST_F(DemoFigureSet, TheBoneListNamesTheSkeletonsBones)
{
    EXPECT_EQ(GetAnimNodeCount(), 20);
    EXPECT_STREQ(GetAnimNodeName(0), "Bip01");
    EXPECT_STREQ(GetAnimNodeName(GetLeftFootSlot()), "Bip01 L Foot");
    EXPECT_STREQ(GetAnimNodeName(GetRightFingerSlot()), "Bip01 R Finger0");
    // Slots run from 0 to 19; one past the end reads as an empty name, not as an error.
    EXPECT_STREQ(GetAnimNodeName(20), "");
}

TEST_F(DemoFigureSet, AWholeModelFigureIsACopyWithItsChosenParts)
{
    ASSERT_EQ(RegisterFigureTemplate(kWholeFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
    FigureTemplate* pkTemplate = GetFigureTemplate(kWholeFigure);
    ASSERT_TRUE(pkTemplate && pkTemplate->IsLoaded());
    // The choice must be made before CreateFigure, since a figure takes its parts from the
    // template when it is built.
    pkTemplate->SetPartNumber(0, 2);

    // The sign of the scale is dropped: -1.5 gives a model of scale 1.5. The first free index is
    // 1, because 0 reports failure.
    const int iFigure = CreateFigure(kWholeFigure, -1.5f, false, 0, 0);
    ASSERT_EQ(iFigure, 1);
    FigureRootNode* pkRoot = GetFigureRoot(iFigure);
    ASSERT_TRUE(pkRoot);
    EXPECT_STREQ(pkRoot->GetName(), "Figure0001");
    NiNode* pkModel = FigureGetModel(iFigure);
    ASSERT_TRUE(pkModel);
    EXPECT_EQ(pkModel->GetParent(), pkRoot);
    EXPECT_FLOAT_EQ(pkModel->m_fLocalScale, 1.5f);
    EXPECT_NE(pkModel, pkTemplate->GetModel()) << "each figure owns a copy";

    // Node by node: the skeleton, every part mesh with the part choice, the
    // attachment points.
    for (const char* pcBone : {"Bip01", "Bip01 Pelvis", "Bip01 Spine1", "Bip01 L Foot", "Bip01 R Finger0",
                               "Bip01 R Held", "Bip01 L Shield", "Bip01 Helmet", "Cloak01"})
        EXPECT_TRUE(FindNodeNoCase(pkModel, pcBone)) << pcBone;
    struct Shown {
        const char* pcMesh;
        bool bHidden;
    };
    // Slot 0 was set to 2, so Head2 shows and Head1 is still in the model but culled. Slots left
    // alone show their first part.
    for (const Shown& kPart : {Shown{"Head2", false}, Shown{"Head1", true}, Shown{"Body1", false},
                               Shown{"Legs1", false}, Shown{"Arms1", false}}) {
        NiAVObject* pkMesh = FindObjectNoCase(pkModel, kPart.pcMesh);
        ASSERT_TRUE(pkMesh) << kPart.pcMesh;
        EXPECT_EQ(pkMesh->GetAppCulled(), kPart.bHidden) << kPart.pcMesh;
        auto* pkShape = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(pkMesh));
        ASSERT_TRUE(pkShape && pkShape->GetSkinInstance()) << kPart.pcMesh;
        // A skin still pointing at the template's bones would ignore this figure's pose, so each
        // bone must lie inside the copy.
        for (uint32_t i = 0; i < pkShape->GetSkinInstance()->GetBoneCount(); ++i)
            EXPECT_TRUE(IsUnder(pkShape->GetSkinInstance()->GetBones()[i], pkModel)) << kPart.pcMesh;
    }

    // One channel per bone-list line, each on the figure's own bone.
    const FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    ASSERT_TRUE(pkRecord && pkRecord->spChannels);
    EXPECT_EQ(pkRecord->iOwnerKind, kFigureRootOwner);
    EXPECT_EQ(pkRecord->iFigureNumber, kWholeFigure);
    for (int i = 0; i < GetAnimNodeCount(); ++i) {
        const AnimChannel* pkChannel = (*pkRecord->spChannels)[static_cast<std::size_t>(i)];
        // Slots and bone names have to line up one to one, because animations address bones by
        // slot number.
        ASSERT_TRUE(pkChannel && pkChannel->GetBoneNode()) << i;
        EXPECT_STREQ(pkChannel->GetBoneNode()->GetName(), GetAnimNodeName(i));
        EXPECT_TRUE(IsUnder(pkChannel->GetBoneNode(), pkModel));
    }
    EXPECT_FALSE((*pkRecord->spChannels)[20]) << "no name, no channel";
}

TEST_F(DemoFigureSet, TheWalkSwingsTheThighsAtTheirKeys)
{
    ASSERT_EQ(RegisterFigureTemplate(kWholeFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
    const int iFigure = CreateFigure(kWholeFigure, 1.0f, false, kWalk, 0);
    ASSERT_NE(iFigure, 0);
    FigureAnimState* pkState = GetFigureAnimState(iFigure);
    EXPECT_EQ(pkState->iCurrentId, kWalk);
    EXPECT_FLOAT_EQ(pkState->fLength, 1.0f) << "30 frames at 30 a second";

    // The walk swings the left thigh 25 degrees about x, at its peak a
    // quarter of the way through the cycle; the right thigh half a cycle on.
    pkState->fElapsed = 10.0f;
    // The walk lasts 1 second, so time 0.25 is a quarter of the cycle, where the left thigh is at
    // +25 degrees and the right at -25.
    FigureApplyPose(iFigure, 0.25f);
    NiNode* pkModel = FigureGetModel(iFigure);
    const NiNode* pkLeft = FindNodeNoCase(pkModel, "Bip01 L Thigh");
    const NiNode* pkRight = FindNodeNoCase(pkModel, "Bip01 R Thigh");
    const float fExpected = std::cos(25.0f * 0.017453292f);
    // For a turn about x, entry (1, 1) is the cosine, about 0.906, and entry (2, 1) the sine,
    // about 0.423. The sine carries the direction, so it is what tells the two legs apart.
    EXPECT_NEAR(pkLeft->m_localRotate.GetEntry(1, 1), fExpected, 5e-3f);
    EXPECT_NEAR(pkLeft->m_localRotate.GetEntry(2, 1), std::sin(25.0f * 0.017453292f), 5e-3f);
    EXPECT_NEAR(pkRight->m_localRotate.GetEntry(2, 1), -std::sin(25.0f * 0.017453292f), 5e-3f);
    EXPECT_NEAR(pkLeft->m_localTranslate.x, 6.0f, 1e-5f) << "the pose keeps the bone's place";
}

TEST_F(DemoFigureSet, AFig3FigureBindsItsChosenPartialsToItsSkeleton)
{
    {
        CsvReader kMap("fig3map.csv", "gamedata.mpk", 2);
        ReadFig3Map(kMap);
    }
    // The empty first entry makes the list index equal the partial number, which starts at 1. Each
    // partial is given ten times its number as its value, read back at the end.
    const std::vector<std::string> kPartials = {"", "demo_head1", "demo_head2", "demo_body1",
                                                "demo_legs1", "demo_hair1", "demo_hair2"};
    for (int i = 1; i < static_cast<int>(kPartials.size()); ++i)
        ASSERT_EQ(LoadPartialModel(i, kPartials[static_cast<std::size_t>(i)].c_str(), 0, i * 10), 1) << i;
    ASSERT_EQ(RegisterFigureTemplate(kFig3Figure, 3, "Figures", "demo", true, 1, 0, 0), 1);
    FigureTemplate* pkTemplate = GetFigureTemplate(kFig3Figure);
    ASSERT_TRUE(pkTemplate && pkTemplate->IsLoaded());
    // Slots 0, 1, 3 and 8 lead to Head2, Body1, Legs1 and Hair2. No arms partial is loaded in this
    // test, and the choice for slot 5 must not make the creation fail.
    pkTemplate->SetPartNumber(0, 2);
    pkTemplate->SetPartNumber(1, 1);
    pkTemplate->SetPartNumber(3, 1);
    pkTemplate->SetPartNumber(8, 2);
    pkTemplate->SetPartNumber(5, 1);

    const int iFigure = CreateFigure(kFig3Figure, 1.0f, false, 0, 0);
    ASSERT_NE(iFigure, 0);
    NiNode* pkModel = FigureGetModel(iFigure);
    ASSERT_TRUE(pkModel);
    EXPECT_TRUE(FindNodeNoCase(pkModel, "Bip01 L Foot"));
    for (const char* pcPart : {"Head2", "Body1", "Legs1", "Hair2"}) {
        auto* pkShape = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(FindObjectNoCase(pkModel, pcPart)));
        ASSERT_TRUE(pkShape) << pcPart;
        EXPECT_EQ(pkShape->GetParent(), pkModel) << pcPart << " hangs under the skeleton's root";
        NiSkinInstance* pkSkin = pkShape->GetSkinInstance();
        ASSERT_TRUE(pkSkin);
        EXPECT_EQ(pkSkin->GetRootParent(), pkModel);
        for (uint32_t i = 0; i < pkSkin->GetBoneCount(); ++i) {
            EXPECT_TRUE(IsUnder(pkSkin->GetBones()[i], pkModel)) << pcPart;
            // IsUnder also accepts the model itself, so this second check is needed to catch a
            // bone that ended up on the root.
            EXPECT_NE(pkSkin->GetBones()[i], pkModel) << pcPart << " found its bone by name";
        }
    }
    // Unlike a whole model, which keeps its other heads hidden, a partial that was not chosen is
    // not in the scene graph.
    EXPECT_FALSE(FindObjectNoCase(pkModel, "Head1")) << "only the chosen head";

    // Heads and hair morph: each figure has their geometry to itself, the
    // body shares the partial's.
    const int iSecond = CreateFigure(kFig3Figure, 1.0f, false, 0, 0);
    ASSERT_NE(iSecond, 0);
    struct Sharing {
        const char* pcPart;
        bool bShared;
    };
    for (const Sharing& kPart : {Sharing{"Head2", false}, Sharing{"Hair2", false}, Sharing{"Body1", true}}) {
        const auto* pkOne = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(FindObjectNoCase(pkModel, kPart.pcPart)));
        const auto* pkTwo = NiDynamicCast<NiTriShape>(
            static_cast<NiObject*>(FindObjectNoCase(FigureGetModel(iSecond), kPart.pcPart)));
        ASSERT_TRUE(pkOne && pkTwo) << kPart.pcPart;
        // Pointers are compared, not contents: equal pointers mean that one geometry object serves
        // both figures. A morph written into shared vertices would change the face of both.
        EXPECT_EQ(pkOne->GetModelData() == pkTwo->GetModelData(), kPart.bShared) << kPart.pcPart;
        EXPECT_EQ(pkOne->GetSkinInstance()->GetSkinData() == pkTwo->GetSkinInstance()->GetSkinData(), kPart.bShared)
            << kPart.pcPart;
    }
    EXPECT_FALSE(FindObjectNoCase(pkModel, "Arms1")) << "the row has no arms: the slot stays empty";
    EXPECT_EQ(GetPartialModelValue(4), 40);
}

TEST_F(DemoFigureSet, CombinedBodyPartsMergePairwiseExceptWhereAsked)
{
    {
        CsvReader kMap("fig3map.csv", "gamedata.mpk", 2);
        ReadFig3Map(kMap);
    }
    // The array starts at 0 and partial numbers at 1, hence i + 1 below: the boots are partial 7,
    // the arms 8 and the gloves 9.
    const char* const apcPartials[] = {"demo_head1", "demo_head2", "demo_body1", "demo_legs1", "demo_hair1",
                                       "demo_hair2", "demo_boots1", "demo_arms1", "demo_gloves1"};
    for (int i = 0; i < 9; ++i)
        ASSERT_EQ(LoadPartialModel(i + 1, apcPartials[i], 0, 0), 1) << apcPartials[i];
    ASSERT_EQ(RegisterFigureTemplate(kFig3Figure, 3, "Figures", "demo", true, 1, 0, 0), 1);
    FigureTemplate* pkTemplate = GetFigureTemplate(kFig3Figure);
    ASSERT_TRUE(pkTemplate);
    for (int iSlot : {0, 1, 3, 4, 5, 6, 8})
        pkTemplate->SetPartNumber(iSlot, 1);
    // Merging needs both the shader versions and the switch, and both must be set before
    // CreateFigure, where the merge takes place.
    SetRenderAdapterShaderVersions({1, 1, 1, 4});
    SetCombineBodyParts(true);
    // The last argument is the exception that keeps legs and boots as two meshes; the other pairs
    // still merge.
    const int iFigure = CreateFigure(kFig3Figure, 1.0f, false, 0, 2);
    // Both settings go back before the first ASSERT that follows, since a failed ASSERT leaves the
    // test at once and would carry them into later tests.
    SetCombineBodyParts(false);
    SetRenderAdapterShaderVersions({});
    ASSERT_NE(iFigure, 0);
    NiNode* pkModel = FigureGetModel(iFigure);

    // Legs and boots stay apart (exception 2); arms take the gloves and the
    // hair the body.
    for (const char* pcPart : {"Head1", "Legs1", "Boots1", "Arms1", "Hair1"})
        EXPECT_TRUE(FindObjectNoCase(pkModel, pcPart)) << pcPart;
    // A merged mesh keeps the name of the side that took the other in, so Gloves1 now lives in
    // Arms1 and Body1 in Hair1.
    for (const char* pcPart : {"Gloves1", "Body1"})
        EXPECT_FALSE(FindObjectNoCase(pkModel, pcPart)) << pcPart;
    auto* pkArms = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(FindObjectNoCase(pkModel, "Arms1")));
    ASSERT_TRUE(pkArms && pkArms->GetModelData() && pkArms->GetSkinInstance());
    const NiGeometryData& kData = *pkArms->GetModelData();
    // Vertices 0 to 7 come from the arms and 8 to 15 from the gloves, so the first and the last
    // colour show both sides.
    ASSERT_EQ(kData.GetVertexCount(), 16) << "two boxes of eight corners";
    ASSERT_TRUE(kData.GetColors());
    EXPECT_EQ(kData.GetColors()[0].r, 1.0f) << "the first side is red";
    EXPECT_EQ(kData.GetColors()[15].g, 1.0f) << "the second side green";
    const NiSkinInstance& kSkin = *pkArms->GetSkinInstance();
    // Each side brings one bone, and the arms' bone comes first. The order matters because
    // partitions refer to bones by index.
    ASSERT_EQ(kSkin.GetBoneCount(), 2u);
    EXPECT_STREQ(kSkin.GetBones()[0]->GetName(), "Bip01 R UpperArm");
    EXPECT_STREQ(kSkin.GetBones()[1]->GetName(), "Bip01 R Hand");
    EXPECT_TRUE(IsUnder(kSkin.GetBones()[1], pkModel));
    ASSERT_TRUE(kSkin.GetSkinData()->GetSkinPartition());
    const NiSkinPartition& kPartitions = *kSkin.GetSkinData()->GetSkinPartition();
    ASSERT_EQ(kPartitions.GetPartitionCount(), 2u);
    // The gloves' own vertex 0 becomes 0 + 8 and their bone 0 becomes 0 + 1. Without these offsets
    // the second partition would draw the arms' vertices with the arms' bone.
    EXPECT_EQ(kPartitions.GetPartitions()[1].m_pusVertexMap[0], 8) << "the gloves' vertices follow the arms'";
    EXPECT_EQ(kPartitions.GetPartitions()[1].m_pusBones[0], 1) << "and their bones";

    RepartitionSkin(pkModel, 23, 4);
    // The partition is fetched again through the skin data, because repartitioning may have
    // replaced the object that kPartitions refers to.
    EXPECT_EQ(kSkin.GetSkinData()->GetSkinPartition()->GetPartitionCount(), 1u)
        << "two partitions of one bone each fit one of 23 bones";
}

TEST_F(DemoFigureSet, BardingRecordsChooseTheMeshesOfBodyAndHair)
{
    {
        CsvReader kMap("fig3map.csv", "gamedata.mpk", 2);
        ReadFig3Map(kMap);
        CsvReader kLists("meshmateriallist.csv", "gamedata.mpk", 2);
        ReadMeshMaterialList(kLists);
    }
    // List 1 holds 1 and 2; list 2 holds 3 and -1, which moves 1 over.
    const MeshMaterialRecord& kRecord = BuildMeshMaterialRecord(1, 2, 0);
    EXPECT_EQ(kRecord.kFirst, std::vector<int>({2}));
    EXPECT_EQ(kRecord.kSecond, std::vector<int>({3, 1}));
    EXPECT_EQ(kRecord.kCombined, std::vector<int>({2, 3, 1}));
    // Equal addresses show that the same keys return the stored record and do not build another.
    EXPECT_EQ(&BuildMeshMaterialRecord(1, 2, 0), &kRecord) << "one record per keys";
    EXPECT_TRUE(BuildMeshMaterialRecord(0, 0, 2).kCombined.empty());
    // Finding does not build: keys that were never asked for give null.
    EXPECT_FALSE(FindMeshMaterialRecord(9, 9, 9));

    ASSERT_EQ(LoadPartialModel(3, "demo_body1", 0, 0), 1);
    ASSERT_EQ(LoadPartialModel(5, "demo_hair1", 0, 0), 1);
    ASSERT_EQ(RegisterFigureTemplate(kFig3Figure, 3, "Figures", "demo", true, 1, 0, 0), 1);
    FigureTemplate* pkTemplate = GetFigureTemplate(kFig3Figure);
    ASSERT_TRUE(pkTemplate);
    pkTemplate->SetPartNumber(1, 1);
    pkTemplate->SetPartNumber(8, 1);
    struct Case {
        int iMode;
        float fBodyBottom;
    };
    // The body's tunic (material 1) reaches down to 36, its trim (2) to 34.
    // The hair's one mesh (material 1) is named by the combined list, so the
    // filter keeps nothing of it and the whole partial stands in.
    for (const Case& kCase : {Case{0, 36.0f}, Case{1, 34.0f}}) {
        // The keys are those of the record checked above, so only the mode differs between the two
        // figures.
        FigureMaterialKeys kKeys;
        kKeys.iMode = kCase.iMode;
        kKeys.aiKeys[0] = 1;
        kKeys.aiKeys[1] = 2;
        kKeys.aiKeys[2] = 0;
        const int iFigure = CreateFigure(kFig3Figure, 1.0f, false, 0, 0, kKeys);
        ASSERT_NE(iFigure, 0);
        NiNode* pkModel = FigureGetModel(iFigure);
        auto* pkBody = NiDynamicCast<NiTriShape>(static_cast<NiObject*>(FindObjectNoCase(pkModel, "Body1")));
        ASSERT_TRUE(pkBody && pkBody->GetModelData()) << kCase.iMode;
        // The height of the first vertex tells which mesh was kept. Mode 1 leaves material 2, the
        // one in the record's first group, at 34; mode 0 shows the tunic at 36.
        EXPECT_FLOAT_EQ(pkBody->GetModelData()->GetVertices()[0].z, kCase.fBodyBottom) << kCase.iMode;
        EXPECT_EQ(pkBody->GetParent(), pkModel);
        EXPECT_TRUE(FindObjectNoCase(pkModel, "Hair1")) << kCase.iMode;
        // Each pass builds its own figure, so the next mode cannot pick up meshes from this one.
        DestroyFigure(iFigure);
    }
}

TEST_F(DemoFigureSet, HairMorphMapsComeFromTheHairPartials)
{
    {
        CsvReader kMap("fig3map.csv", "gamedata.mpk", 2);
        ReadFig3Map(kMap);
    }
    ASSERT_EQ(LoadPartialModel(5, "demo_hair1", 0, 0), 1);
    ASSERT_EQ(LoadPartialModel(6, "demo_hair2", 0, 0), 1);
    // The maps are built from the hair partials loaded at this moment, so the part map and both
    // partials have to be in place first.
    BuildHairMorphMaps();
    const std::map<int, int> kFirst = {{12, 3}};
    EXPECT_EQ(GetHairMorphMap(1, 1), kFirst) << "the line is read without case";
    // A positive key is a head morph target and a negative one a rule, the form that
    // ComputeHairMorphTargets takes: head target 2 drives hair target 1, and rule -1 drives 5.
    const std::map<int, int> kSecond = {{2, 1}, {-1, 5}};
    EXPECT_EQ(GetHairMorphMap(1, 2), kSecond);
    // A pair without a map gives an empty one, also for a number as far out as 250, so callers
    // need no check of their own.
    EXPECT_TRUE(GetHairMorphMap(1, 3).empty());
    EXPECT_TRUE(GetHairMorphMap(250, 1).empty());
}

TEST_F(DemoFigureSet, ARebuildReplacesTheModelAndKeepsTheFigure)
{
    ASSERT_EQ(RegisterFigureTemplate(kWholeFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
    const int iFigure = CreateFigure(kWholeFigure, 2.0f, false, kWalk, 0);
    ASSERT_NE(iFigure, 0);
    FigureRootNode* pkRoot = GetFigureRoot(iFigure);
    const FigExtraData* pkRecord = GetFigExtraData(pkRoot);
    // The reference keeps the old model alive through the rebuild, so its missing parent can be
    // checked and its address cannot be reused by the new model.
    ObjectRef<NiNode> spOld = FigureGetModel(iFigure);
    // The hidden flag and the ground flag are set by hand so that the checks after the rebuild can
    // tell carried values from defaults.
    spOld->SetAppCulled(true);
    GetFigureAnimState(iFigure)->bOnGround = true;

    // Changing the template does not touch the existing figure; the new head appears only with the
    // rebuild.
    GetFigureTemplate(kWholeFigure)->SetPartNumber(0, 2);
    // Success returns the figure's own index. The 0.5 is the time at which the walk continues,
    // seen later in fTime.
    ASSERT_EQ(RebuildFigure(iFigure, kWholeFigure, kWalk, 0, 0.5f, 0), iFigure);
    // Root and record must be the same objects as before, so pointers held elsewhere to either
    // stay valid.
    EXPECT_EQ(GetFigureRoot(iFigure), pkRoot);
    EXPECT_EQ(GetFigExtraData(pkRoot), pkRecord);
    NiNode* pkNew = FigureGetModel(iFigure);
    ASSERT_TRUE(pkNew);
    EXPECT_NE(pkNew, spOld.Get());
    EXPECT_EQ(pkNew->GetParent(), pkRoot);
    EXPECT_FALSE(spOld->GetParent());
    EXPECT_FLOAT_EQ(pkNew->m_fLocalScale, 2.0f) << "the new model keeps the old one's scale";
    EXPECT_TRUE(pkNew->GetAppCulled()) << "and its hidden flag";
    EXPECT_TRUE(FindObjectNoCase(pkNew, "Head1")->GetAppCulled());
    const AnimChannel* pkThigh = (*pkRecord->spChannels)[6];
    // A channel still tied to the old bones would animate a model that is no longer in the scene.
    EXPECT_TRUE(IsUnder(pkThigh->GetBoneNode(), pkNew)) << "the channels drive the new bones";
    const FigureAnimState* pkState = GetFigureAnimState(iFigure);
    EXPECT_EQ(pkState->iCurrentId, kWalk);
    EXPECT_TRUE(pkState->bOnGround) << "the state's values carry over";
    EXPECT_FLOAT_EQ(pkState->fTime, 0.5f);
    EXPECT_EQ(RebuildFigure(iFigure + 1, kWholeFigure, 0, 0, 0.0f, 0), 0) << "an empty slot";
}

TEST_F(DemoFigureSet, TemplatesThatCannotLoad)
{
    EXPECT_EQ(RegisterFigureTemplate(20, 0, "Figures", "missing", false, 0, 0, 0), 0);
    EXPECT_FALSE(GetFigureTemplate(20));
    // Registering succeeds and the template counts as usable until GetFigureTemplate tries to load
    // it. That call still returns an object, so a non-null pointer alone does not mean a loaded
    // template.
    EXPECT_EQ(RegisterFigureTemplate(21, 2, "Figures", "demo", false, 1, 0, 0), 1);
    EXPECT_TRUE(IsFigureTemplateUsable(21));
    ASSERT_TRUE(GetFigureTemplate(21));
    EXPECT_FALSE(IsFigureTemplateUsable(21)) << "the skeleton format of kind 2 never loads";
    EXPECT_EQ(CreateFigure(21, 1.0f, false, 0, 0), 0);
    SetSkellmoorFigures(0);
    // Registration reports 1 even with fig3 figures switched off; it is the lookup that gives
    // null.
    EXPECT_EQ(RegisterFigureTemplate(22, 3, "Figures", "demo", false, 1, 0, 0), 1);
    EXPECT_FALSE(GetFigureTemplate(22)) << "fig3 figures are off";
    EXPECT_FALSE(IsFigureTemplateUsable(1000));
    // The same partial loads under small numbers in other tests, so it is the number 1700 that is
    // refused.
    EXPECT_EQ(LoadPartialModel(1700, "demo_head1", 0, 0), 0);
}

TEST_F(DemoFigureSet, FigureIndicesRunOutAtTheTableEndAndAreReused)
{
    ASSERT_EQ(RegisterFigureTemplate(kWholeFigure, 0, "Figures", "demo", false, 0, 0, 0), 1);
    // Index 0 means failure and is not handed out, so a full table holds kFigureSlots - 1 figures
    // and the next request returns 0.
    for (int i = 1; i < kFigureSlots; ++i)
        ASSERT_EQ(CreateFigure(kWholeFigure, 1.0f, false, 0, 0), i);
    EXPECT_EQ(CreateFigure(kWholeFigure, 1.0f, false, 0, 0), 0);
    EXPECT_EQ(DestroyFigure(5), 1);
    // The second call finds the slot empty and returns 0, so destroying a figure twice is reported
    // and does no harm to the others.
    EXPECT_EQ(DestroyFigure(5), 0);
    // Slot 5 is the only free one, so it has to be the index that is given out again.
    EXPECT_EQ(CreateFigure(kWholeFigure, 1.0f, false, 0, 0), 5);
    // A number without a figure gives a shared state with index -1, not null, so callers may read
    // from it without a check.
    EXPECT_EQ(GetFigureAnimState(2000)->GetFigureIndex(), -1) << "the shared default state";
}

TEST(CombineBodyParts, NeedsTheAskAndShadersOneOneAndOneFour)
{
    struct Case {
        AdapterShaderVersions kVersions;
        bool bAsked;
        bool bOn;
    };
    // The versions are vertex major and minor, then pixel major and minor. Vertex 1.0 is too low
    // and so is pixel 1.3, while 2.0 passes although its minor number is 0, so the major number
    // decides first.
    for (const Case& kCase : {Case{{1, 1, 1, 4}, true, true}, Case{{1, 1, 1, 4}, false, false},
                              Case{{1, 0, 1, 4}, true, false}, Case{{1, 1, 1, 3}, true, false},
                              Case{{2, 0, 2, 0}, true, true}, Case{{0, 0, 0, 0}, true, false}}) {
        SetRenderAdapterShaderVersions(kCase.kVersions);
        SetCombineBodyParts(kCase.bAsked);
        EXPECT_EQ(CombineBodyParts(), kCase.bOn)
            << kCase.kVersions.vertexMajor << "." << kCase.kVersions.vertexMinor << " "
            << kCase.kVersions.pixelMajor << "." << kCase.kVersions.pixelMinor;
    }
    // This test has no fixture to clean up after it, so the globals are set back by hand.
    SetCombineBodyParts(false);
    SetRenderAdapterShaderVersions({});
}

}  // namespace
