// The animated water texture: the controller's draw timing and random
// ripples (repeated across the texture edges so it tiles), and the detail
// patch that follows a moving point and drops ripples where that point is.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/texture/ni_source_texture.h"
#include "game/environment/water/river_flow_shader.h"
#include "game/environment/water/water_controller.h"
#include "game/environment/water/water_detail.h"
#include "platform/runtime/crt_rand.h"
#include "tests/game/render/shader_pixel_fixture.h"

namespace {

// The controller asks Now for the time, so the test moves its clock by setting this value.
std::uint32_t gNow = 0;
std::uint32_t Now() { return gNow; }

class WaterControllerDraws : public ShaderPixelTest {};

TEST_F(WaterControllerDraws, DrawsAfterTheIntervalAndSixtyTimesOnWarmUp) {
    WaterController controller(m_spRenderer);
    controller.SetTickSource(&Now);
    ASSERT_EQ(controller.Initialize(8, 8), 0);
    EXPECT_EQ(controller.Interval(), 20u);
    struct Step {
        std::uint32_t now;
        std::uint32_t draws;
    };
    // The first update draws; then only once more than 20 ms have passed
    // since the last draw.
    for (const Step step : {Step{1000, 1}, Step{1010, 1}, Step{1020, 1}, Step{1025, 2}, Step{1045, 2}, Step{1046, 3}}) {
        // The step at 1020 is exactly 20 ms after the first draw and does not draw; 1025 does and
        // becomes the new base, so 1045 is again too early and 1046 draws.
        gNow = step.now;
        controller.Update();
        EXPECT_EQ(controller.DrawCount(), step.draws) << "at " << step.now;
    }
    // Warm-up adds its 60 draws to the 3 already counted, although the clock stands still.
    controller.WarmUp();
    EXPECT_EQ(controller.DrawCount(), 63u);
    controller.Update();
    EXPECT_EQ(controller.DrawCount(), 63u) << "the warm-up leaves the interval timing on";
}

// Without a renderer nothing is drawn, so every droplet of one update stays
// pending in the shader.
struct DropRun {
    std::unique_ptr<WaterController> controller = std::make_unique<WaterController>(nullptr);
    ObjectRef<NiTexture> texture = new NiSourceTexture;
    DropRun() {
        controller->Initialize(8, 8);
        controller->SetDropTexture(texture);
    }
    std::uint32_t Pending() const { return controller->Shader()->GetPendingDroplets(); }
};

TEST(WaterControllerDrops, ChancesClampAndTheDropsTileAcrossTheEdges) {
    DropRun never;
    never.controller->SetDropChance(-0.5f);
    EXPECT_EQ(never.controller->DropChance(), 0.0f);
    for (int i = 0; i < 50; ++i) never.controller->Update();
    EXPECT_EQ(never.Pending(), 0u) << "chance 0 and no rain: no drop";

    // A fixed seed makes the numbers from CrtRand the same each time the test runs.
    CrtSrand(7);
    int repeated = 0;
    for (int run = 0; run < 300; ++run) {
        // Droplets pile up without a renderer, so a new controller per run makes sure that droplet
        // 0 is the one just dropped.
        DropRun drops;
        drops.controller->SetDropChance(1.5f);
        ASSERT_EQ(drops.controller->DropChance(), 1.0f);
        drops.controller->Update();
        ASSERT_GE(drops.Pending(), 1u) << "chance 1 drops on every update";
        const WaterShader::Droplet& first = drops.controller->Shader()->GetDroplet(0);
        // A drop reaches half its scale to either side of its centre. With scale 0.2 and x 0.05 it
        // crosses the left edge, since 0.05 < 0.1, and needs a copy at x 1.05. Near one edge that
        // makes 2 droplets; near a corner it makes 4, the drop itself plus one copy across u, one
        // across v and one across both.
        const float h = first.scale / 2.0f;
        const bool nearU = first.x < h || 1.0f - h < first.x;
        const bool nearV = first.y < h || 1.0f - h < first.y;
        const std::uint32_t expected = nearU && nearV ? 4u : nearU || nearV ? 2u : 1u;
        ASSERT_EQ(drops.Pending(), expected) << first.x << ", " << first.y << " strength " << first.scale;
        for (std::uint32_t i = 1; i < drops.Pending(); ++i) {
            const WaterShader::Droplet& copy = drops.controller->Shader()->GetDroplet(i);
            EXPECT_EQ(copy.scale, first.scale);
            EXPECT_EQ(copy.texture, first.texture);
            const float du = copy.x - first.x;
            const float dv = copy.y - first.y;
            EXPECT_TRUE(du == 0.0f || std::fabs(std::fabs(du) - 1.0f) < 1e-6f) << du;
            EXPECT_TRUE(dv == 0.0f || std::fabs(std::fabs(dv) - 1.0f) < 1e-6f) << dv;
            // A copy lies on the far side of the edge the drop is near.
            if (du != 0.0f) { EXPECT_EQ(du > 0.0f, first.x < h); }
            if (dv != 0.0f) { EXPECT_EQ(dv > 0.0f, first.y < h); }
        }
        repeated += expected > 1 ? 1 : 0;
    }
    // Without this check the loop over the copies could pass by never running.
    EXPECT_GT(repeated, 0) << "some drops near an edge were seen";
}

TEST(WaterDetailSettings, TheClampedFactorStaysWithinZeroAndOne) {
    WaterDetail detail;
    for (const auto& [given, stored] : {std::pair{2.0f, 1.0f}, std::pair{-2.0f, 0.0f}, std::pair{0.3f, 0.3f}}) {
        detail.SetClampedFactor(given);
        EXPECT_EQ(detail.ClampedFactor(), stored) << given;
    }
}

TEST(WaterDetailPatches, TheFollowPointIsClampedNearTheTargetAndRipplesDropThere) {
    WaterDetail detail;
    detail.SetSize(256.0f, 256.0f);
    ObjectRef<NiTexture> drop = new NiSourceTexture;
    detail.SetPatchDropTexture(drop);
    detail.DropRipple(nullptr);  // no patch yet: nothing happens
    WaterDetailPatch* patch = detail.AddPatch();
    ASSERT_NE(patch, nullptr);
    ASSERT_TRUE(patch->controller);
    ASSERT_TRUE(patch->detailShader);
    // The texture was set before the patch was added, and the new patch's controller must have
    // received it.
    EXPECT_EQ(patch->controller->DropTexture(), drop.Get());

    // A target 10 units away pulls the follow point to within 0.075 at once.
    patch->SetTarget(10.0f, -10.0f, 50.0f);
    // The follow point is held within 0.075 of the target on either axis: 10 - 0.075 = 9.925, and
    // for y the same with the sign turned.
    EXPECT_FLOAT_EQ(patch->followX, 9.925f);
    EXPECT_FLOAT_EQ(patch->followY, -9.925f);
    detail.Update();
    // An update closes 0.015 of the gap that is left: 0.075 x 0.015 = 0.001125, so x becomes
    // 9.926125.
    EXPECT_NEAR(patch->followX, 9.925f + 0.075f * 0.015f, 1e-5f);
    EXPECT_NEAR(patch->stepX, patch->followX / 256.0f, 1e-6f);
    EXPECT_NEAR(patch->textureOffset[0], -((patch->followX - 128.0f) / 256.0f) - 0.5f / 256.0f, 1e-6f);

    detail.DropRipple(nullptr);
    WaterShader* shader = patch->controller->Shader();
    ASSERT_EQ(shader->GetPendingDroplets(), 1u);
    const WaterShader::Droplet& ripple = shader->GetDroplet(0);
    // The patch is centred on the follow point, so a ripple at the target lands off the middle by
    // the remaining gap: 0.073875 / 256, about 0.00029. The y axis of the texture runs against the
    // world's, hence 10 + followY with followY near -9.926.
    EXPECT_NEAR(ripple.x, 0.5f + (10.0f - patch->followX) / 256.0f, 1e-6f);
    EXPECT_NEAR(ripple.y, 0.5f + (10.0f + patch->followY) / 256.0f, 1e-6f);
    EXPECT_LE(std::fabs(ripple.x - 0.5f), 0.075f / 256.0f);
    EXPECT_FLOAT_EQ(ripple.scale, 0.1f);
    EXPECT_EQ(ripple.texture, drop.Get());
}

}  // namespace

namespace {

// The flowing-water scroll: flow texture units per 1000 s of water time,
// brought back below 1 once per draw.
TEST(RiverFlowScroll, TheOffsetFollowsTheWaterTimeAndTheFlow) {
    struct Step {
        float time;
        float offset;
    };
    struct Case {
        const char* what;
        float flow;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {"no flow, no movement", 0.0f, {{10.0f, 0.0f}, {20.0f, 0.0f}}},
        {"half a second at 200 moves 0.1", 200.0f, {{10.0f, 0.0f}, {10.5f, 0.1f}}},
        {"a long gap stays at 1 or above until later draws", 100.0f, {{0.0f, 0.0f}, {25.0f, 1.5f}, {30.0f, 1.0f}, {31.0f, 0.1f}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ObjectRef<RiverFlowShader> shader = new RiverFlowShader;
        shader->SetTime(c.steps.front().time);
        shader->AdvanceOffset();
        // The flow is set after a first draw at the start time, so the first step finds no time
        // gone by and must give 0.
        shader->SetFlowSpeed(c.flow);
        for (const Step& step : c.steps) {
            shader->SetTime(step.time);
            shader->AdvanceOffset();
            // One draw takes off at most 1. At flow 100 the gap of 25 s adds 2.5 and leaves 1.5,
            // the next 5 s make 2.0 and leave 1.0, and one more second makes 1.1 and leaves 0.1.
            EXPECT_NEAR(shader->GetOffset(), step.offset, 1e-5f) << "at " << step.time;
        }
    }
    ObjectRef<RiverFlowShader> shader = new RiverFlowShader;
    shader->SetFlowSpeed(200.0f);
    shader->SetTime(1.0f);
    shader->AdvanceOffset();
    // Setting the speed to the value it already has also counts as new and puts the offset back to
    // 0.
    shader->SetFlowSpeed(200.0f);
    EXPECT_EQ(shader->GetOffset(), 0.0f) << "a new flow speed restarts the scroll";
}

}  // namespace
