// The water's short-lived effects: the wakes dragged by objects in the
// water, foot splashes and the effects riding the lava.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/particle/ni_particle_info.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_based_geom_data.h"
#include "game/environment/water/river_manager.h"
#include "game/environment/water/wake_particles.h"
#include "util/stream/memory_stream.h"

namespace {

// Bank points count in units of 256, so the lake covers x and y from 0 to 1024 and the lava x from
// 2048 to 3072. Heights turn negative in the world: 8300 puts the surface at z = -8300.
constexpr const char* kLakeAndLava =
    "[river00]\ntype=lake\nheight=8300\nbankpoints=2\nleft00=0,0\nright00=0,4\nleft01=4,0\nright01=4,4\n"
    "[river01]\ntype=lava\nheight=8900\nflow=25\nbankpoints=2\nleft00=8,0\nright00=8,4\nleft01=12,0\nright01=12,4\n";
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLakeSurface = -8300.0f;
// An object's wake point lies above the water (up is -z).
const NiVec3 kOverLake{512.0f, 512.0f, kLakeSurface - 32.0f};
const NiVec3 kOverLava{2560.0f, 512.0f, -8900.0f - 32.0f};

class WaterEffects : public ::testing::Test {
protected:
    // The shader switch is set before Initialize, the rivers are read after it, and the two nodes
    // are updated once so that their world transforms hold before anything is placed on them. Body
    // 0 is then the lake and body 1 the lava, in the order of the text.
    void Start(bool shaders) {
        manager_.SetShadersEnabled(shaders);
        ASSERT_EQ(manager_.Initialize(0, 0, Reflective), kWaterOk);
        MemoryStream stream;
        stream.InitCopy(kLakeAndLava, static_cast<std::int32_t>(std::char_traits<char>::length(kLakeAndLava)));
        ASSERT_TRUE(manager_.ReadRivers(0, stream, 0.0f, 0.0f));
        ASSERT_EQ(manager_.BodyCount(), 2);
        for (NiNode* node : {manager_.RiverNode(0), manager_.LavaNode(0)}) node->RunUpdate(0.0f, true);
        manager_.SetSplashModel(splash_);
        manager_.AddLavaEffectModel(lavaEffect_);
    }
    // One world frame of the manager, with the object (when given) still in
    // the water.
    void Frame(const int* object = nullptr) {
        time_ += kFrame;
        if (object != nullptr) manager_.SetObjectWake(*object, kOverLake);
        manager_.Update(time_);
        manager_.UpdateZone(time_, 0);
    }
    void Run(float seconds, const int* object = nullptr) {
        for (float end = time_ + seconds; time_ < end;) Frame(object);
    }

    RiverManager manager_{nullptr};
    ObjectRef<NiNode> splash_ = new NiNode;
    ObjectRef<NiNode> lavaEffect_ = new NiNode;
    float time_ = 0.0f;
};

// The world z of every live particle born within the last `seconds`.
std::vector<float> HeightsOfParticlesYoungerThan(const WakeEntry& wake, float seconds) {
    std::vector<float> heights;
    const NiParticlesData* data = wake.controller->GetParticleData();
    const auto* particles = NiDynamicCast<NiParticles>(wake.controller->GetTarget());
    for (std::uint16_t i = 0; i < wake.controller->GetNumValid(); ++i) {
        const NiParticleInfo& particle = wake.controller->GetParticles()[i];
        if (particle.m_fAge >= seconds) continue;
        // Vertices are found through m_usVertex, not through the particle's own index, and are
        // local to the particle object; its world transform gives the height to compare with the
        // water.
        heights.push_back(particles->GetWorldTransform().Apply(data->GetVertices()[particle.m_usVertex]).z);
    }
    return heights;
}

TEST_F(WaterEffects, AWakeLiesOnTheWaterUntilItsObjectLeavesThenLivesOutItsParticles) {
    Start(true);
    const int object = 7;
    manager_.SetObjectWake(object, kOverLake);
    const WakeEntry* wake = manager_.Wake(object);
    ASSERT_NE(wake, nullptr);
    EXPECT_EQ(wake->body, &manager_.Body(0));
    EXPECT_EQ(wake->root->GetParent(), manager_.RiverNode(0));
    Run(5.0f, &object);
    std::vector<float> standing = HeightsOfParticlesYoungerThan(*wake, 3.0f);
    ASSERT_GT(standing.size(), 10u);
    // Up is -z, so 5 less than the surface, -8305, lies just above the water.
    for (float z : standing) EXPECT_NEAR(z, kLakeSurface - 5.0f, 0.01f) << "an object standing in the water";

    manager_.ObjectLeftWater(object);
    Run(1.0f);
    // One second has passed since the object left, so a particle younger than 0.9 s was born after
    // that.
    const std::vector<float> afterLeaving = HeightsOfParticlesYoungerThan(*wake, 0.9f);
    ASSERT_FALSE(afterLeaving.empty());
    // Particles are still born for a wake without its object, but at the largest float, which is
    // far below the water as up is -z.
    for (float z : afterLeaving) EXPECT_EQ(z, std::numeric_limits<float>::max()) << "born after the object left";
    ASSERT_EQ(manager_.WakeCount(), 1u);
    // Keeps the root alive past the removal of the wake, whose entry must not be read through the
    // wake pointer any more.
    const ObjectRef<NiNode> root = wake->root;
    // Together with the second before it this makes 3.5 s, past the 3.3333 s that a left wake
    // stays.
    Run(2.5f);
    EXPECT_EQ(manager_.WakeCount(), 0u) << "3.3333 s of manager time after leaving";
    EXPECT_EQ(root->GetParent(), nullptr);
}

TEST_F(WaterEffects, NothingIsMadeInTheClassicModeOrOverLava) {
    struct Case {
        const char* what;
        bool shaders;
        NiVec3 point;
        bool lavaEffects;
    } cases[] = {
        {"classic mode over the lake", false, kOverLake, false},
        {"over lava", true, kOverLava, true},
    };
    for (const Case& c : cases) {
        // The shader switch differs between the cases and is set before Initialize, so a case has
        // its own manager; nothing made in one can show up in the next.
        RiverManager manager{nullptr};
        manager.SetShadersEnabled(c.shaders);
        ASSERT_EQ(manager.Initialize(0, 0, Reflective), kWaterOk);
        MemoryStream stream;
        stream.InitCopy(kLakeAndLava, static_cast<std::int32_t>(std::char_traits<char>::length(kLakeAndLava)));
        ASSERT_TRUE(manager.ReadRivers(0, stream, 0.0f, 0.0f));
        for (NiNode* node : {manager.RiverNode(0), manager.LavaNode(0)}) node->RunUpdate(0.0f, true);
        ObjectRef<NiNode> model = new NiNode;
        manager.SetSplashModel(model);
        manager.AddLavaEffectModel(model);
        // With chance 1 a spawn is not a matter of luck, so an empty list in the classic mode is
        // due to the mode.
        manager.SetLavaEffectChance(1.0f);
        manager.SetObjectWake(1, c.point);
        manager.AddFootSplash(c.point, 0.5f);
        for (int frame = 0; frame < 20; ++frame) manager.UpdateZone(0.5f, 0);
        EXPECT_EQ(manager.WakeCount(), 0u) << c.what;
        EXPECT_TRUE(manager.Splashes().empty()) << c.what;
        EXPECT_EQ(!manager.LavaEffects().empty(), c.lavaEffects) << c.what;
    }
}

TEST_F(WaterEffects, FootSplashesLieOnTheWaterForTheirLifetime) {
    Start(true);
    manager_.SetSplashLifetime(0.33333334f);
    // Born at 10.0 with a life of 0.3333 s, the splash ends at 10.3333: it is still there at 10.33
    // and gone at 10.34.
    manager_.AddFootSplash(kOverLake, 10.0f);
    ASSERT_EQ(manager_.Splashes().size(), 1u);
    const SplashEntry& splash = manager_.Splashes()[0];
    EXPECT_EQ(splash.parent, manager_.RiverNode(0));
    EXPECT_EQ(splash.copy->GetParent(), manager_.RiverNode(0));
    EXPECT_NE(splash.copy.Get(), static_cast<NiAVObject*>(splash_.Get()));
    // The point given lies 32 above the lake; the copy is put down on the surface itself and
    // turned over, its z axis pointing to -z, which is up here.
    EXPECT_FLOAT_EQ(splash.copy->m_localTranslate.z, kLakeSurface);
    EXPECT_FLOAT_EQ(splash.copy->m_localRotate.GetEntry(2, 2), -1.0f);
    // Holds the copy, since the reference splash points into a list that loses the entry below.
    const ObjectRef<NiAVObject> copy = splash.copy;
    manager_.UpdateSplashes(10.33f);
    EXPECT_EQ(manager_.Splashes().size(), 1u);
    manager_.UpdateSplashes(10.34f);
    EXPECT_TRUE(manager_.Splashes().empty());
    EXPECT_EQ(copy->GetParent(), nullptr);
}

TEST_F(WaterEffects, LavaEffectsSpawnNearTheViewerAndRideTheirVertexForTheirLifetime) {
    Start(true);
    manager_.SetLavaEffectChance(1.0f);
    manager_.SetLavaEffectLifetime(3.967f);
    // The lava ends at x = 3072, so this viewer is about 97000 units away and beyond the limit of
    // 8192.
    manager_.SetViewerPosition(100000.0f, 512.0f);
    manager_.UpdateZone(1.0f, 0);
    EXPECT_TRUE(manager_.LavaEffects().empty()) << "a lava vertex 8192 units or more from the viewer";
    manager_.SetViewerPosition(2560.0f, 512.0f);
    manager_.UpdateZone(1.0f, 0);
    ASSERT_EQ(manager_.LavaEffects().size(), 1u);
    const LavaEffectEntry& effect = manager_.LavaEffects()[0];
    EXPECT_EQ(effect.parent, manager_.LavaNode(0));
    EXPECT_EQ(effect.body, &manager_.Body(1));
    const NiVec3 vertex = manager_.Body(1).geometry->GetModelData()->GetVertices()[effect.vertexIndex];
    EXPECT_FLOAT_EQ(effect.copy->m_localTranslate.x, vertex.x);
    EXPECT_FLOAT_EQ(effect.copy->m_localTranslate.z, vertex.z);
    // Chance 0 keeps a new effect from taking the place of the one that runs out at 1.0 + 3.967 =
    // 4.967, between the two updates.
    manager_.SetLavaEffectChance(0.0f);
    manager_.UpdateLavaEffects(4.96f);
    EXPECT_EQ(manager_.LavaEffects().size(), 1u);
    manager_.UpdateLavaEffects(4.97f);
    EXPECT_TRUE(manager_.LavaEffects().empty());
}

TEST(WakeQuads, EveryActiveParticleButTheFirstGetsAQuad) {
    constexpr std::uint16_t kCount = 80;
    ObjectRef<WakeParticles> particles = new WakeParticles(kCount, new NiVec3[kCount]{}, nullptr, nullptr);
    auto* data = NiDynamicCast<NiParticlesData>(particles->GetModelData());
    ASSERT_NE(data, nullptr);
    // The counts fall from 80, so quads built in an earlier round must not be drawn in a later
    // one. 80 active particles make 79 quads, 316 vertices and 158 triangles.
    for (std::uint16_t active : {std::uint16_t{80}, std::uint16_t{1}, std::uint16_t{0}}) {
        data->SetActiveVertexCount(active);
        ASSERT_TRUE(particles->BuildQuads());
        // With no active particle, active - 1 would turn into 65535 in 16 bits.
        const std::uint16_t quads = active > 0 ? static_cast<std::uint16_t>(active - 1) : 0;
        EXPECT_EQ(particles->QuadCount(), quads) << active;
        const auto* mesh = static_cast<const NiTriBasedGeomData*>(particles->QuadMesh()->GetModelData());
        EXPECT_EQ(mesh->GetActiveVertexCount(), 4 * quads) << active << " active: only their quads are drawn";
        EXPECT_EQ(mesh->GetActiveTriangleCount(), 2 * quads) << active;
    }
}

}  // namespace
