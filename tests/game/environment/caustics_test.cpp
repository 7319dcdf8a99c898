// The caustic pattern under water: the projectors' set-up, the animation's
// pace and wrap, and attaching a projector to a node.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/property/ni_texture_slot.h"
#include "game/environment/caustics/caustics.h"

namespace {

// Loads the projectors before each test and unloads them after it, also when a failed assertion
// ends the test early.
class CausticsTest : public ::testing::Test {
protected:
    void SetUp() override { CausticsLoad(); }
    void TearDown() override { CausticsUnload(); }

    // Steps until the pattern frame changes; the number of calls it took.
    static int CallsToAdvance(float seconds) {
        const int start = CausticsCurrentFrame();
        // Compares for a different frame, not a higher one, so the wrap from the last frame to 0
        // counts as an advance. The count starts at 1, which leaves 0 to mean that 99 calls
        // changed nothing.
        for (int calls = 1; calls < 100; ++calls) {
            CausticsUpdate(seconds);
            if (CausticsCurrentFrame() != start) return calls;
        }
        return 0;
    }
};

TEST_F(CausticsTest, BothProjectorsLookDownAtScale800) {
    // 0.5 / 1.118 = 0.4472, the one entry off the diagonal.
    const float dy = 0.5f / std::sqrt(1.25f);
    const float expected[3][3] = {{0.5f, 0.0f, 0.0f}, {0.0f, 0.5f, dy}, {0.0f, 0.0f, 1.0f}};
    for (int selector : {kGroundCaustics, kFigureCaustics}) {
        const NiTextureEffect* projector = CausticsGetProjector(selector);
        ASSERT_NE(projector, nullptr);
        const NiMat3x3& matrix = projector->GetModelProjectionMatrix();
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) {
                EXPECT_NEAR(matrix.GetEntry(row, column), expected[row][column], 1e-4f)
                    << "selector " << selector << " row " << row << " column " << column;
            }
        }
        EXPECT_FLOAT_EQ(projector->m_fLocalScale, 800.0f);
        EXPECT_EQ(projector->GetTextureType(), NiTextureEffect::PROJECTED_SHADOW);
        EXPECT_EQ(projector->GetCoordinateMode(), NiTextureEffect::WORLD_PARALLEL);
        EXPECT_EQ(projector->GetTextureClamp(), static_cast<std::uint32_t>(NiTextureSlot::WRAP_S_WRAP_T));
        EXPECT_EQ(projector->GetTextureFilter(), static_cast<std::uint32_t>(NiTextureSlot::FILTER_BILERP_MIPNEAREST));
    }
    // The two selectors share a set-up but not an object. An unknown selector, here 7, falls back
    // to the ground projector.
    EXPECT_NE(CausticsGetProjector(kGroundCaustics), CausticsGetProjector(kFigureCaustics));
    EXPECT_EQ(CausticsGetProjector(7), CausticsGetProjector(kGroundCaustics));
}

TEST_F(CausticsTest, ThePatternAdvancesOnceEvery0_04SecondsAndAtMostOncePerCall) {
    CausticsUpdate(1.0f);  // starts a fresh 0.04 s frame
    const int at100 = CallsToAdvance(0.01f);
    // Four steps of 0.01 s add up to 0.04 s, but float rounding may leave the sum just short of
    // the limit, and then a fifth is needed.
    EXPECT_TRUE(at100 == 4 || at100 == 5) << at100;
    EXPECT_EQ(CallsToAdvance(0.1f), 1);
    EXPECT_EQ(CallsToAdvance(0.1f), 1) << "a long frame advances one pattern frame, not several";
}

TEST_F(CausticsTest, AfterTheLastFrameThePatternStartsAgain) {
    // A step of 0.05 s is longer than a 0.04 s frame, so each call moves the pattern on by one.
    // The limit of 200 ends the loop if the last frame is not reached, and the assertion after it
    // reports that.
    for (int i = 0; i < 200 && CausticsCurrentFrame() != kCausticFrames - 1; ++i) CausticsUpdate(0.05f);
    ASSERT_EQ(CausticsCurrentFrame(), kCausticFrames - 1);
    CausticsUpdate(0.05f);
    EXPECT_EQ(CausticsCurrentFrame(), 0);
}

TEST_F(CausticsTest, AProjectorAttachedTwiceIsListedOnceAndDetachAllClearsIt) {
    ObjectRef<NiNode> node = new NiNode;
    CausticsAttach(node, kGroundCaustics);
    CausticsAttach(node, kGroundCaustics);
    EXPECT_EQ(node->GetEffectCount(), 1u);
    // A null node is accepted and changes nothing.
    CausticsAttach(nullptr, kGroundCaustics);
    CausticsDetachAll(kGroundCaustics);
    EXPECT_EQ(node->GetEffectCount(), 0u);
    // Detaching has to clear both sides of the link: the node's list of effects and the
    // projector's list of nodes.
    EXPECT_EQ(CausticsGetProjector(kGroundCaustics)->GetAffectedNodeCount(), 0u);
}

}  // namespace
