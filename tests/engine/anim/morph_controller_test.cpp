/*
 * Builds small morph setups and checks the vertices the controller writes into its geometry.
 * Target makes one keyed vertex set, and Morphed wires targets, data, controller and geometry
 * together. The timed cases call Update to choose the weights and then PreDraw, after which Vertex
 * reads the result. Manual morphing writes vertices at once through AccumulateTarget, and the last
 * case sends the geometry through a save and load.
 */
#include <gtest/gtest.h>

#include "engine/anim/controller/ni_geom_morpher_controller.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_stream_error.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "tests/support/object_stream_bytes.h"

namespace {

NiMorphTarget Target(std::initializer_list<NiVec3> kVertices, std::initializer_list<NiFloatKey> kKeys)
{
    NiMorphTarget kTarget;
    kTarget.m_kVertices = kVertices;
    // An empty key list must be marked KI_NONE, since there is nothing to interpolate. The
    // relative case uses such a target as its base shape.
    kTarget.m_kKeys.m_eType = kKeys.size() ? KI_LINEAR : KI_NONE;
    kTarget.m_kKeys.m_kKeys = kKeys;
    return kTarget;
}

struct Morphed {
    ObjectRef<NiParticles> m_spGeometry = new NiParticles(2, new NiVec3[2], nullptr, nullptr, nullptr);
    ObjectRef<NiMorphData> m_spData = new NiMorphData;
    ObjectRef<NiGeomMorpherController> m_spController;

    Morphed(std::vector<NiMorphTarget> kTargets, bool bRelative, uint32_t uiVerts = 2)
    {
        // The data is complete before the controller receives it, and uiVerts may be smaller than
        // the geometry's two vertices.
        m_spData->SetTargets(std::move(kTargets), uiVerts);
        m_spData->SetRelativeTargets(bRelative);
        m_spController = new NiGeomMorpherController(m_spData);
        m_spController->SetTarget(m_spGeometry);
    }
    const NiVec3& Vertex(int i) const { return m_spGeometry->GetModelData()->GetVertices()[i]; }
};

}  // namespace

TEST(MorphController, RelativeAndAbsoluteTargets)
{
    // The first target is the base and the others are offsets scaled by their weights. At time 0.5
    // the second weighs 0.5 and the third 0, so vertex 0 is (1,1,1) + 0.5 * (2,0,0) = (2,1,1).
    Morphed kRelative({Target({{1, 1, 1}, {2, 2, 2}}, {}), Target({{2, 0, 0}, {0, 2, 0}}, {{0, 0.5f}, {1, 0.5f}}),
                       Target({{9, 9, 9}, {9, 9, 9}}, {{0, 0}, {1, 0}})},
                      true);
    kRelative.m_spController->Update(0.5f);
    kRelative.m_spController->PreDraw();
    EXPECT_EQ(kRelative.Vertex(0), NiVec3(2, 1, 1));
    EXPECT_EQ(kRelative.Vertex(1), NiVec3(2, 3, 2));

    // Without a base the result is the weighted sum: 0.25 * (4,0,0) + 0.75 * (0,0,4) = (1,0,3).
    Morphed kAbsolute({Target({{4, 0, 0}, {0, 4, 0}}, {{0, 0.25f}, {1, 0.25f}}),
                       Target({{0, 0, 4}, {4, 4, 4}}, {{0, 0.75f}, {1, 0.75f}})},
                      false);
    kAbsolute.m_spController->Update(0.5f);
    kAbsolute.m_spController->PreDraw();
    EXPECT_EQ(kAbsolute.Vertex(0), NiVec3(1, 0, 3));
    // A skipped update leaves the next draw alone.
    kAbsolute.m_spGeometry->GetModelData()->GetVertices()[0] = NiVec3(7, 7, 7);
    // The time is the same as in the previous update, so no new morph is due and the hand-written
    // 7s survive PreDraw.
    kAbsolute.m_spController->Update(0.5f);
    kAbsolute.m_spController->PreDraw();
    EXPECT_EQ(kAbsolute.Vertex(0), NiVec3(7, 7, 7));
    // A blend mixes with the vertices captured at reset.
    kAbsolute.m_spController->BlendUpdate(0.5f, 0.25f, true);
    kAbsolute.m_spController->PreDraw();
    EXPECT_EQ(kAbsolute.Vertex(0), NiVec3(0.25f * 1 + 0.75f * 7, 0.75f * 7, 0.25f * 3 + 0.75f * 7));
}

TEST(MorphController, ShortTargetsAndManualMorphing)
{
    // Targets of one vertex on a geometry of two: the second stays zero.
    Morphed kShort({Target({{1, 2, 3}}, {{0, 1}})}, false, 1);
    kShort.m_spController->Update(0.0f);
    kShort.m_spController->PreDraw();
    EXPECT_EQ(kShort.Vertex(0), NiVec3(1, 2, 3));
    EXPECT_EQ(kShort.Vertex(1), NiVec3(0, 0, 0));

    Morphed kManual({Target({{1, 0, 0}, {0, 1, 0}}, {}), Target({{0, 0, 2}, {0, 0, 2}}, {})}, false);
    // Index 2 is past the two targets. The rejected call must also leave manual mode off.
    EXPECT_FALSE(kManual.m_spController->AccumulateTarget(2, 1.0f, false));
    EXPECT_FALSE(kManual.m_spController->IsManualMorph());
    EXPECT_TRUE(kManual.m_spController->AccumulateTarget(0, 1.0f, false));
    // Successive calls add up: (1,0,0) + 0.5 * (0,0,2) = (1,0,1).
    EXPECT_TRUE(kManual.m_spController->AccumulateTarget(1, 0.5f, false));
    EXPECT_EQ(kManual.Vertex(0), NiVec3(1, 0, 1));
    // Passing true clears the earlier sum first, leaving the second target alone.
    EXPECT_TRUE(kManual.m_spController->AccumulateTarget(1, 1.0f, true));
    EXPECT_EQ(kManual.Vertex(0), NiVec3(0, 0, 2));
    kManual.m_spController->RestoreBaseVertices();
    EXPECT_EQ(kManual.Vertex(0), NiVec3(0, 0, 0));
}

TEST(MorphController, SavesLoadsAndMatches)
{
    Morphed kScene({Target({{1, 1, 1}, {2, 2, 2}}, {}), Target({{2, 0, 0}, {0, 2, 0}}, {{0, 0.5f}, {1, 1}})}, true);
    kScene.m_spController->SetMorphFlags(1);
    kScene.m_spController->SetAlwaysUpdate(true);
    // The controller is reached through the geometry it is attached to, so saving the geometry is
    // enough to include it in the comparison.
    ObjectRef<NiObject> spLoaded = RoundTrip(kScene.m_spGeometry);
    ASSERT_TRUE(spLoaded) << NiGetStreamErrorText();
    EXPECT_TRUE(kScene.m_spGeometry->Matches(spLoaded));
}
