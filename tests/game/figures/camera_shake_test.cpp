#include <gtest/gtest.h>

#include "game/figures/effects/camera_shake.h"
#include "game/state/player/player_session.h"
#include "platform/system/clock.h"

namespace {

class CameraShake : public ::testing::Test {
protected:
    void SetUp() override
    {
        CameraShakeClear();
        Session().records.motion = &motion_;
    }
    void TearDown() override
    {
        CameraShakeClear();
        Session().records.motion = nullptr;
    }
    // Waits for the millisecond tick to move on, so that a source started
    // now has run a little.
    static void NextTick()
    {
        const std::uint32_t uiStart = GetTickCount();
        while (GetTickCount() == uiStart) {
        }
    }
    PlayerMotion motion_;
};

TEST_F(CameraShake, TheEleventhSourceIsRefused)
{
    for (int i = 0; i < kCameraShakeSources; ++i)
        EXPECT_TRUE(CameraShakeAdd(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 1.0f, 1000.0f, 0.0f));
    EXPECT_FALSE(CameraShakeAdd(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 1.0f, 1000.0f, 0.0f));
    EXPECT_EQ(CameraShakeActiveCount(), kCameraShakeSources);
}

TEST_F(CameraShake, NearSourcesShakeUpToThreeUnitsAlternatingAndFarOrWaitingOnesDoNot)
{
    // Far away, and near but still waiting for its delay: no shake.
    CameraShakeAdd(5000.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 1e12f, 1e7f, 0.0f);
    CameraShakeAdd(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 1e12f, 1e7f, 1e6f);
    NextTick();
    float fY = 10.0f, fZ = 20.0f;
    CameraShakeApply(fY, fZ);
    EXPECT_FLOAT_EQ(fY, 10.0f);
    EXPECT_FLOAT_EQ(fZ, 20.0f);
    // A huge near source is capped at 3; the sign flips every call.
    CameraShakeAdd(1.0f, 1.0f, 0.0f, 100.0f, 1.0f, 1.0f, 1e12f, 1e7f, 0.0f);
    NextTick();
    CameraShakeApply(fY, fZ);
    EXPECT_FLOAT_EQ(fY, 10.0f + 3.0f);
    EXPECT_FLOAT_EQ(fZ, 20.0f - 3.0f);
    CameraShakeApply(fY, fZ);
    EXPECT_FLOAT_EQ(fY, 10.0f);
    EXPECT_FLOAT_EQ(fZ, 20.0f);
}

TEST_F(CameraShake, FinishedSourcesAreDroppedInRangeOrNot)
{
    CameraShakeAdd(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 5.0f, 1.0f, 0.0f);
    CameraShakeAdd(9000.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 5.0f, 1.0f, 0.0f);
    CameraShakeAdd(0.0f, 0.0f, 0.0f, 100.0f, 1.0f, 1.0f, 5.0f, 1e7f, 0.0f);
    NextTick();
    NextTick();
    float fY = 0.0f, fZ = 0.0f;
    CameraShakeApply(fY, fZ);
    EXPECT_EQ(CameraShakeActiveCount(), 1);
}

}  // namespace
