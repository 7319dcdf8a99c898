// The wake particles' bound: the quads lie around the particles, so the
// bound covers them, also when every particle sits on one point (an object
// standing in the water), and the nodes above merge it.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "game/environment/water/wake_particles.h"

TEST(WakeParticlesBound, CoversTheQuadsAndReachesTheNodesAbove) {
    constexpr std::uint16_t kCount = 4;
    constexpr float kHalfDiagonal = 64.0f * 1.41421356f;  // size 1: quads of 128 a side
    const struct {
        const char* what;
        NiVec3 positions[kCount];
    } cases[] = {
        {"all on one point", {{500, 600, -40}, {500, 600, -40}, {500, 600, -40}, {500, 600, -40}}},
        {"spread along a trail", {{500, 600, -40}, {540, 600, -40}, {580, 600, -40}, {620, 600, -40}}},
    };
    for (const auto& c : cases) {
        auto* positions = new NiVec3[kCount];
        std::copy_n(c.positions, kCount, positions);
        ObjectRef<WakeParticles> particles = new WakeParticles(kCount, positions, nullptr, nullptr);
        auto* data = NiDynamicCast<NiParticlesData>(particles->GetModelData());
        ASSERT_NE(data, nullptr);
        data->SetActiveVertexCount(kCount);
        data->GetBound().FitPoints(kCount, data->GetVertices());
        const float pointsRadius = data->GetBound().m_fRadius;
        ObjectRef<NiNode> wake = new NiNode;
        ObjectRef<NiNode> root = new NiNode;
        wake->AddChild(particles);
        root->AddChild(wake);
        root->RunUpdate(0.0f, false);
        EXPECT_NEAR(particles->m_kWorldBound.m_fRadius, pointsRadius + kHalfDiagonal, 0.01f) << c.what;
        EXPECT_GE(root->m_kWorldBound.m_fRadius, kHalfDiagonal) << c.what;
        EXPECT_NEAR(root->m_kWorldBound.m_kCenter.x, data->GetBound().m_kCenter.x, 0.01f) << c.what;
        EXPECT_NEAR(root->m_kWorldBound.m_kCenter.y, 600.0f, 0.01f) << c.what;
    }
}
