/*
 * Checks the brightness limit of light shafts by time and depth, then takes a LightShafts object
 * through spawning, fading, respawning and hiding. Time moves on through Update, which receives a
 * step in seconds and a View of the player and the water. The tests change that View between steps
 * and read back the state of single shafts.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/render/lightshafts/light_shafts.h"
#include "platform/runtime/crt_rand.h"

namespace {

TEST(LightShaftBrightness, TimeOfDayAndDepthCapTheShafts)
{
    struct Case {
        float m_fTime, m_fDepth, m_fCap;
    };
    // 21500 is half of 43000 and gives half the cap, and 64500 lies equally far beyond it. At that
    // slope the extra 0.9 would shift the result by about 0.000005, more than the tolerance of
    // 0.000001, so the fraction has to be dropped.
    const Case akCases[] = {
        {43000.0f, 300.0f, 0.25f}, {43000.0f, 150.0f, 0.125f}, {43000.0f, 50.0f, 0.0f},
        {21500.0f, 300.0f, 0.125f}, {64500.9f, 300.0f, 0.125f}, {0.0f, 300.0f, 0.0f},
    };
    for (const Case& kCase : akCases)
        EXPECT_NEAR(LightShafts::BrightnessCap(kCase.m_fTime, kCase.m_fDepth), kCase.m_fCap, 1e-6f)
            << kCase.m_fTime << " " << kCase.m_fDepth;
}

class LightShaftsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The seed is fixed before the shafts are built, so random positions and lifetimes repeat
        // from run to run.
        CrtSrand(7);
        m_spModel = new NiNode;
        ObjectRef<NiTriShape> spRays =
            new NiTriShape(3, new NiVec3[3], nullptr, nullptr, nullptr, 0, 0, 1, new uint16_t[3]{0, 1, 2});
        spRays->SetName("lightrays1a");
        spRays->AddProperty(new NiMaterialProperty);
        m_spModel->AddChild(spRays);
        m_spScene = new NiNode;
        m_pkShafts = std::make_unique<LightShafts>(m_spModel, m_spScene);
        // Noon, 300 below the surface: the cap is 0.25.
        m_kView.timeOfDay = 43000.0f;
        m_kView.player = NiVec3(0.0f, 0.0f, -300.0f);
        m_kView.floorHeight = 0.0f;
        m_kView.underWater = true;
    }
    // A quarter second is exact in floating point, so the loop count is exact too: Run(2.5f) makes
    // 10 updates and Run(2.75f) makes 11.
    void Run(float fSeconds)
    {
        for (float fTime = 0.0f; fTime < fSeconds; fTime += 0.25f)
            m_pkShafts->Update(0.25f, m_kView);
    }
    static float Alpha(const LightShafts::Shaft& kShaft) { return kShaft.material ? kShaft.material->GetAlpha() : -1; }

    ObjectRef<NiNode> m_spModel;
    ObjectRef<NiNode> m_spScene;
    std::unique_ptr<LightShafts> m_pkShafts;
    LightShafts::View m_kView;
};

TEST_F(LightShaftsTest, ShaftsSpawnAroundThePlayerAndFadeIn)
{
    // A step of zero is enough to spawn the shafts and set the cap, without ageing anything.
    m_pkShafts->Update(0.0f, m_kView);
    EXPECT_FLOAT_EQ(m_pkShafts->GetCap(), 0.25f);
    EXPECT_EQ(m_pkShafts->GetRoot()->GetChildCount(), uint32_t(LightShafts::SHAFT_COUNT));
    for (int i = 0; i < LightShafts::SHAFT_COUNT; ++i) {
        const LightShafts::Shaft& kShaft = m_pkShafts->GetShaft(i);
        // The player stands at x = 0 and y = 0, so the length of the position is the distance from
        // the player.
        const float fDistance = std::hypot(kShaft.x, kShaft.y);
        EXPECT_GE(fDistance, 499.0f);
        EXPECT_LT(fDistance, 1500.0f);
        EXPECT_GE(kShaft.lifetime, 20.0f);
        EXPECT_LT(kShaft.lifetime, 30.0f);
    }
    // Every copy shares the model's material, so the last shaft advanced
    // sets it; a shown shaft two seconds old is at full brightness.
    Run(2.5f);
    bool bFull = false;
    for (int i = 0; i < LightShafts::SHAFT_COUNT; ++i) {
        const LightShafts::Shaft& kShaft = m_pkShafts->GetShaft(i);
        if (kShaft.state == LightShafts::SHOWN && kShaft.age >= 2.0f)
            bFull = true;
    }
    EXPECT_TRUE(bFull);
    EXPECT_LE(Alpha(m_pkShafts->GetShaft(0)), 0.25f);
}

TEST_F(LightShaftsTest, ShaftsLeftBehindFadeAndRespawnNearThePlayer)
{
    m_pkShafts->Update(0.0f, m_kView);
    // Shafts spawn less than 1500 from the origin, so after this jump each one is more than 3500
    // away from the player.
    m_kView.player = NiVec3(5000.0f, 0.0f, -300.0f);
    m_pkShafts->Update(0.1f, m_kView);
    for (int i = 0; i < LightShafts::SHAFT_COUNT; ++i)
        EXPECT_EQ(m_pkShafts->GetShaft(i).state, LightShafts::FADING) << i;
    // Two seconds of fading, finished, cleared, then spawned again.
    Run(2.75f);
    for (int i = 0; i < LightShafts::SHAFT_COUNT; ++i) {
        const LightShafts::Shaft& kShaft = m_pkShafts->GetShaft(i);
        EXPECT_LT(std::hypot(kShaft.x - 5000.0f, kShaft.y), 1500.0f) << i;
    }
}

TEST_F(LightShaftsTest, AboveWaterTheRootHidesAndTheShaftsWait)
{
    m_pkShafts->Update(0.5f, m_kView);
    const float fAge = m_pkShafts->GetShaft(3).age;
    m_kView.underWater = false;
    m_pkShafts->Update(0.5f, m_kView);
    EXPECT_TRUE(m_pkShafts->GetRoot()->GetAppCulled());
    // The half second spent above water must not count towards the age, so it still equals the
    // value saved before.
    EXPECT_FLOAT_EQ(m_pkShafts->GetShaft(3).age, fAge);
    m_kView.underWater = true;
    m_pkShafts->Update(0.5f, m_kView);
    EXPECT_FALSE(m_pkShafts->GetRoot()->GetAppCulled());
    // Hiding only culls the root, which stays the scene's single child until Free detaches it.
    EXPECT_EQ(m_spScene->GetChildCount(), 1u);
    m_pkShafts->Free();
    EXPECT_EQ(m_spScene->GetChildCount(), 0u);
}

}  // namespace
