#include <gtest/gtest.h>

#include "engine/core/light/ni_texture_effect.h"
#include "game/render/shadows/dynamic_shadows.h"
#include "game/state/player/player_session.h"
#include "game/world/session/world_build.h"
#include "terrain_fixture.h"

namespace {

// An outdoor region with the player in it and a fixture shadow whose effect
// the switch turns on and off.
class UnderwaterView : public ::testing::Test {
protected:
    void SetUp() override {
        TerrainRegion::BindAround(4096.0f, 4096.0f);
        motion_.x = 4096.0f;
        motion_.y = 4096.0f;
        Session().records.motion = &motion_;
        shadow_.effect = new NiTextureEffect();
        shadow_.effect->SetSwitch(true);
        gFixtureShadow = &shadow_;
    }
    void TearDown() override {
        gFixtureShadow = nullptr;
        Session().records.motion = nullptr;
        WldSetDivingViewsAllowed(false);
    }

    TerrainRegion region_{0, 0};
    PlayerMotion motion_;
    ShadowProjector shadow_;
};

TEST_F(UnderwaterView, GoingUnderNeedsTheZoneArrivalsPermission) {
    WldSetDivingViewsAllowed(false);
    WldSetUnderwater(1);
    EXPECT_EQ(motion_.underWater, 0);
    EXPECT_TRUE(shadow_.effect->GetSwitch());
    // Coming up is always allowed.
    motion_.underWater = 1;
    WldSetUnderwater(0);
    EXPECT_EQ(motion_.underWater, 0);
}

TEST_F(UnderwaterView, UnderWaterTheDynamicShadowsAreOffUntilThePlayerComesUp) {
    WldSetDivingViewsAllowed(true);
    WldSetUnderwater(1);
    EXPECT_EQ(motion_.underWater, 1);
    EXPECT_FALSE(shadow_.effect->GetSwitch());
    WldSetUnderwater(0);
    EXPECT_EQ(motion_.underWater, 0);
    EXPECT_TRUE(shadow_.effect->GetSwitch());
    // Without the player's motion record nothing is switched.
    Session().records.motion = nullptr;
    WldSetUnderwater(1);
    EXPECT_TRUE(shadow_.effect->GetSwitch());
}

}  // namespace
