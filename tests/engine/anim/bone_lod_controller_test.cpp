/*
 * Checks how a bone level-of-detail controller switches a small figure between levels. SetLOD
 * picks a level, and the effect is read from the flags of the bones and shapes and from the skin
 * instance on a shape. The tests also cover a controller without skin sets, a copied figure, and
 * the comparison of bone and skin sets by Matches. They share the Figure built below, with two
 * bones, two shapes and one controller attached to the root.
 */
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_bone_lod_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/skin/ni_skin_data.h"
#include "engine/render/skin/ni_skin_instance.h"

namespace {

// Bit in the flags of a scene object, read here on the shapes.
constexpr uint16_t kHidden = 0x0001;
// Bit in the same flags, read here on the bones: set while the chosen level uses the bone.
constexpr uint16_t kSelective = 0x0002;

// The references keep each part alive for the whole test, whatever the scene graph does with it.
struct Figure {
    ObjectRef<NiNode> m_spRoot = new NiNode;
    ObjectRef<NiNode> m_spBoneA = new NiNode;
    ObjectRef<NiNode> m_spBoneB = new NiNode;
    // A shape with a single vertex is enough, since only flags and skin are looked at. The array
    // is handed over; nothing in this test deletes it.
    ObjectRef<NiParticles> m_spHigh = new NiParticles(1, new NiVec3[1], nullptr, nullptr, nullptr);
    ObjectRef<NiParticles> m_spLow = new NiParticles(1, new NiVec3[1], nullptr, nullptr, nullptr);
    ObjectRef<NiSkinInstance> m_spHighSkin = new NiSkinInstance;
    ObjectRef<NiSkinInstance> m_spLowSkin = new NiSkinInstance;
    ObjectRef<NiBoneLODController> m_spController = new NiBoneLODController;

    // Two levels over three skin sets' worth of data: level 0 shows the high
    // shape, level 1 the low one; a bone in both sets.
    Figure()
    {
        // The order of the children counts: the copy test finds the low shape as child 3.
        m_spRoot->AddChild(m_spBoneA);
        m_spRoot->AddChild(m_spBoneB);
        m_spRoot->AddChild(m_spHigh);
        m_spRoot->AddChild(m_spLow);
        std::vector<NiBoneLODController::SkinSet> kSkins(2);
        kSkins[0].push_back({m_spHigh, m_spHighSkin});
        kSkins[1].push_back({m_spLow, m_spLowSkin});
        // Level 0 uses bone A, level 1 uses B and A. The last list names every shape the
        // controller may hide, and the skin sets are moved, so kSkins is not used after this.
        m_spController->SetLevels(2, {{m_spBoneA}, {m_spBoneB, m_spBoneA}}, std::move(kSkins),
                                  {m_spHigh, m_spLow});
        // Attaches the controller to the root, which is how a copy of the root brings its own
        // controller along.
        m_spController->SetTarget(m_spRoot);
    }
};

}  // namespace

TEST(BoneLODController, LevelsSwitchBonesShapesAndSkins)
{
    Figure kFigure;
    auto& kController = *kFigure.m_spController;
    // With two levels, 2 and -2 are out of range. -1 means "no level" and is refused here only
    // because the controller is already there; further down the same call succeeds.
    EXPECT_FALSE(kController.SetLOD(2));
    EXPECT_FALSE(kController.SetLOD(-2));
    EXPECT_FALSE(kController.SetLOD(-1));
    ASSERT_TRUE(kController.SetLOD(1));
    EXPECT_TRUE(kFigure.m_spBoneA->GetFlags() & kSelective);
    EXPECT_TRUE(kFigure.m_spBoneB->GetFlags() & kSelective);
    EXPECT_TRUE(kFigure.m_spHigh->GetFlags() & kHidden);
    EXPECT_FALSE(kFigure.m_spLow->GetFlags() & kHidden);
    EXPECT_EQ(kFigure.m_spLow->GetSkinInstance(), kFigure.m_spLowSkin.Get());
    // Choosing the current level again changes nothing and returns false.
    EXPECT_FALSE(kController.SetLOD(1));

    // Without a level the bones lose their bit and both shapes are hidden, but the low shape keeps
    // the skin instance it was given.
    ASSERT_TRUE(kController.SetLOD(-1));
    EXPECT_FALSE(kFigure.m_spBoneA->GetFlags() & kSelective);
    EXPECT_TRUE(kFigure.m_spHigh->GetFlags() & kHidden);
    EXPECT_TRUE(kFigure.m_spLow->GetFlags() & kHidden);
    EXPECT_EQ(kFigure.m_spLow->GetSkinInstance(), kFigure.m_spLowSkin.Get());
}

TEST(BoneLODController, FewerSkinSetsThanLevelsShowNothing)
{
    Figure kFigure;
    auto& kController = *kFigure.m_spController;
    // Replaces the figure's sets: three levels without bones or skins. Level 2 is still valid, and
    // as no skin set shows the listed shape, it is hidden.
    kController.SetLevels(3, {}, {}, {kFigure.m_spHigh});
    EXPECT_TRUE(kController.SetLOD(2));
    EXPECT_TRUE(kFigure.m_spHigh->GetFlags() & kHidden);
}

TEST(BoneLODController, CopiedFigureUsesItsOwnBonesAndLevel)
{
    Figure kFigure;
    // The level is set before copying, so that the copy has a level other than the starting one to
    // take over.
    ASSERT_TRUE(kFigure.m_spController->SetLOD(0));
    ObjectRef<NiObject> spCopy = kFigure.m_spRoot->Copy();
    auto* pkRoot = static_cast<NiNode*>(spCopy.Get());
    auto* pkController = static_cast<NiBoneLODController*>(pkRoot->GetControllers());
    ASSERT_NE(pkController, nullptr);
    EXPECT_EQ(pkController->GetLOD(), 0);
    EXPECT_TRUE(pkController->Matches(kFigure.m_spController));
    auto* pkLowCopy = static_cast<NiParticles*>(pkRoot->GetChildAt(3));
    EXPECT_TRUE(pkLowCopy->GetFlags() & kHidden);
    // Switching the copy shows the copy's low shape and leaves the original's hidden, so the
    // copied controller points at the copied parts.
    ASSERT_TRUE(pkController->SetLOD(1));
    EXPECT_FALSE(pkLowCopy->GetFlags() & kHidden);
    EXPECT_TRUE(kFigure.m_spLow->GetFlags() & kHidden);
}

TEST(BoneLODController, MatchesComparesEveryBoneAndSkinSet)
{
    Figure kFigure;
    ObjectRef<NiNode> spOtherBone = new NiNode;
    // Matches compares contents, since a copy matches its original. The other bone therefore needs
    // a name to differ, and the other shape two vertices instead of one.
    spOtherBone->SetName("other");
    ObjectRef<NiNode> spOtherRoot = new NiNode;
    ObjectRef<NiParticles> spOtherShape = new NiParticles(2, new NiVec3[2], nullptr, nullptr, nullptr);
    using BoneSets = std::vector<NiBoneLODController::BoneSet>;
    using SkinSets = std::vector<NiBoneLODController::SkinSet>;
    const SkinSets kSameSkins = {{{kFigure.m_spHigh, kFigure.m_spHighSkin}}, {{kFigure.m_spLow, kFigure.m_spLowSkin}}};
    const BoneSets kSameBones = {{kFigure.m_spBoneA}, {kFigure.m_spBoneB, kFigure.m_spBoneA}};
    struct Case {
        const char* m_pcName;
        BoneSets m_kBones;
        SkinSets m_kSkins;
        bool m_bMatches;
    };
    // Each case after the first changes one thing in either the bone sets or the skin sets, so a
    // failure points at the comparison concerned.
    const Case akCases[] = {
        {"same sets", kSameBones, kSameSkins, true},
        {"one bone set fewer", {{kFigure.m_spBoneA}}, kSameSkins, false},
        {"a bone more in a set", {{kFigure.m_spBoneA}, {kFigure.m_spBoneB, kFigure.m_spBoneA, kFigure.m_spBoneB}},
         kSameSkins, false},
        {"another bone", {{kFigure.m_spBoneA}, {kFigure.m_spBoneB, spOtherBone}}, kSameSkins, false},
        {"one skin set fewer", kSameBones, {{{kFigure.m_spHigh, kFigure.m_spHighSkin}}}, false},
        {"a skin instance missing", kSameBones, {{{kFigure.m_spHigh, kFigure.m_spHighSkin}}, {{kFigure.m_spLow, nullptr}}},
         false},
        {"another shape", kSameBones, {{{kFigure.m_spHigh, kFigure.m_spHighSkin}}, {{spOtherShape, kFigure.m_spLowSkin}}},
         false},
    };
    for (const Case& kCase : akCases) {
        ObjectRef<NiBoneLODController> spOtherController = new NiBoneLODController;
        spOtherController->SetLevels(2, kCase.m_kBones, kCase.m_kSkins, {kFigure.m_spHigh, kFigure.m_spLow});
        // A root of its own keeps these controllers out of the figure's controller list.
        spOtherController->SetTarget(spOtherRoot);
        EXPECT_EQ(spOtherController->Matches(kFigure.m_spController), kCase.m_bMatches) << kCase.m_pcName;
    }
}
