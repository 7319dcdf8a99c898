// Wakes and foot splashes of the objects at the water: a wading object seen
// on screen drags a wake and splashes while it moves, at most every 0.15 s
// of the water clock; swimmers, deep objects and objects out of view let
// their wakes go.
#include <gtest/gtest.h>

#include "engine/anim/particle/ni_particle_info.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_particles.h"
#include "engine/render/geometry/ni_particles_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/play/setup/play_start.h"
#include "game/play/update/object_water.h"
#include "game/state/settings/menu_options.h"
#include "game/state/table/game_object_table.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/water/river_water.h"
#include "game/world/water/water_surfaces.h"

namespace {

// Until zone cells load the water surface lies at 0 everywhere; a proxy
// plane at scene z 0 under a parent node stands for it. Without a renderer
// the manager starts in the classic mode and is switched over.
class ObjectWater : public ::testing::Test {
protected:
    void SetUp() override {
        InitGameObjectTable();
        WorldKind() = kTerrainWorld;
        SetMenuOption(kMenuWater, kWaterKindItem, 0);
        CreateRiverManager();
        ASSERT_TRUE(Manager() != nullptr);
        Manager()->SetMode(Nerewyn);
        Manager()->SetSplashModel(new NiNode);
        const NiVec3 v[3] = {{-1000, -1000, 0}, {3000, -1000, 0}, {-1000, 3000, 0}};
        const std::uint16_t t[3] = {0, 1, 2};
        NiTriShape* plane = CreateTriShape(3, v, nullptr, nullptr, nullptr, 1, t);
        plane->SetName("waterproxy pond");
        pond_->AddChild(plane);
        pond_->RunUpdate(0.0f, false);
        ASSERT_NE(RegisterWaterSurface(plane, 1), 0);
        // Splashes are spaced against the water clock; it starts at 0.
        UpdateWaterFrame(0.2f, 0);
    }
    void TearDown() override {
        FreeRiverManager();
        WorldKind() = kNoWorld;
        FreeGameObjectTable();
    }
    static RiverManager* Manager() { return ::RiverWater().manager.get(); }
    static std::int32_t Creature(float z, float speed) {
        const std::int32_t id = CreateGameObject(kCreatureKind);
        GameObject& object = GetGameObject(id);
        object.x = 50.0f;
        object.y = 60.0f;
        object.z = z;
        object.speed = speed;
        MarkGameObjectInUse(id);
        return id;
    }
    static bool Wakes(std::int32_t id) {
        const WakeEntry* wake = Manager()->Wake(id);
        return wake != nullptr && !wake->leaving;
    }
    ObjectRef<NiNode> pond_ = new NiNode;
};

TEST_F(ObjectWater, WadersDragWakesAndSplashWhileMoving) {
    struct Case {
        const char* what;
        float z, speed;
        int visibility;
        bool swimming;
        bool wake;
        std::size_t splashes;
    } cases[] = {
        {"wading and running", -10.0f, 300.0f, 2, false, true, 1},
        {"at the surface, standing", 0.0f, 0.0f, 2, false, true, 0},
        {"wading, hardly moving", -35.0f, 1.0f, 1, false, true, 0},
        {"deep under", -36.0f, 300.0f, 2, false, false, 0},
        {"above the water", 5.0f, 300.0f, 2, false, false, 0},
        {"swimming", -10.0f, 300.0f, 2, true, false, 0},
        {"out of view", -10.0f, 300.0f, 0, false, false, 0},
    };
    for (const Case& c : cases) {
        const std::size_t splashesBefore = Manager()->Splashes().size();
        const std::int32_t id = Creature(c.z, c.speed);
        GetGameObject(id).swimming = c.swimming ? 1 : 0;
        UpdateObjectWater(id, c.visibility);
        EXPECT_EQ(Wakes(id), c.wake) << c.what;
        EXPECT_EQ(Manager()->Splashes().size() - splashesBefore, c.splashes) << c.what;
        if (c.wake) {
            const NiVec3 at = Manager()->Wake(id)->emitter->m_localTranslate;
            EXPECT_EQ(at, (NiVec3{50.0f, 60.0f, -32.0f})) << c.what << ": 32 above the surface";
        }
    }
}

TEST_F(ObjectWater, SplashesWaitForTheWaterClockAndLeavingLetsTheWakeGo) {
    const std::int32_t id = Creature(-10.0f, 300.0f);
    UpdateObjectWater(id, 2);
    UpdateObjectWater(id, 2);
    EXPECT_EQ(Manager()->Splashes().size(), 1u) << "no second splash before 0.15 s";
    UpdateWaterFrame(0.1f, 0);
    UpdateObjectWater(id, 2);
    EXPECT_EQ(Manager()->Splashes().size(), 1u);
    UpdateWaterFrame(0.1f, 0);
    UpdateObjectWater(id, 2);
    EXPECT_EQ(Manager()->Splashes().size(), 2u);
    EXPECT_FLOAT_EQ(GetGameObject(id).lastSplashTime, WaterClock());

    GetGameObject(id).z = 20.0f;  // out on the bank
    UpdateObjectWater(id, 2);
    ASSERT_NE(Manager()->Wake(id), nullptr);
    EXPECT_TRUE(Manager()->Wake(id)->leaving);

    // In the classic mode nothing is made at all.
    Manager()->SetMode(Classic);
    const std::int32_t wader = Creature(-10.0f, 300.0f);
    UpdateObjectWater(wader, 2);
    EXPECT_EQ(Manager()->Wake(wader), nullptr);
    EXPECT_EQ(Manager()->Splashes().size(), 2u);
}

// A wader standing still: its wake point stays 32 above the surface, and
// every particle the wake gives birth to lies 5 above it, on the water.
TEST_F(ObjectWater, AStandingWadersWakeLiesOnTheWater) {
    const std::int32_t id = Creature(-10.0f, 0.0f);
    for (int frame = 0; frame < 300; ++frame) {
        UpdateObjectWater(id, 2);
        UpdateWaterFrame(1.0f / 60.0f, 0);
        pond_->RunUpdate(WaterClock(), true);
    }
    const WakeEntry* wake = Manager()->Wake(id);
    ASSERT_NE(wake, nullptr);
    EXPECT_FLOAT_EQ(wake->emitter->m_localTranslate.z, -32.0f);
    const NiParticlesData* data = wake->controller->GetParticleData();
    const auto* particles = NiDynamicCast<NiParticles>(wake->controller->GetTarget());
    ASSERT_GT(wake->controller->GetNumValid(), 10u);
    for (std::uint16_t i = 0; i < wake->controller->GetNumValid(); ++i) {
        const NiVec3 at = particles->GetWorldTransform().Apply(data->GetVertices()[wake->controller->GetParticles()[i].m_usVertex]);
        EXPECT_NEAR(at.x, 50.0f, 0.01f);
        EXPECT_NEAR(at.z, -5.0f, 0.01f);
    }
}

}  // namespace

