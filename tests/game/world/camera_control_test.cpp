/*
 * Checks the wheel zoom and the saved camera view. Both work on global camera and session state,
 * which the fixture puts back after each test.
 */
#include "game/state/player/player_session.h"
#include "game/world/camera/camera_control.h"
#include "tests/support/fresh_player_session.h"

#include <gtest/gtest.h>

namespace {

class CameraZoom : public ::testing::Test {
protected:
    void TearDown() override {
        CameraSetMode(1);
        CameraSetDistance(500.0f);
        CameraSetAngle(0);
        CameraSetTilt(0.0f);
        FreshPlayerSession();
        SavedView() = SavedCameraView{};
        // The second test points the records at a local PlayerState, so the pointer must not
        // outlive it.
        Session().records = PlayerRecords{};
    }
};

TEST_F(CameraZoom, TheWheelSwitchesBetweenFirstAndThirdPersonAtFifty) {
    struct Case {
        int mode;
        float distance;
        int steps;
        int wantMode;
        float wantDistance;
    };
    // A step is 50 units: 120 less one step is 70, while three steps would pass 50 and so switch
    // to first person. Stepping out changes only the mode at first, and 480 plus two steps is held
    // at 500.
    const Case cases[] = {
        {1, 120.0f, 3, 0, 50.0f},   // three steps in from 120: first person at 50
        {1, 120.0f, 1, 1, 70.0f},   // one step in
        {0, 50.0f, -1, 1, 50.0f},   // any step out of first person: third person at 50
        {0, 50.0f, 2, 0, 50.0f},    // further in stays at 50
        {1, 480.0f, -2, 1, 500.0f}, // held at the farthest distance
    };
    for (const Case& c : cases) {
        CameraSetMode(c.mode);
        CameraSetDistance(c.distance);
        CameraZoomSteps(c.steps);
        EXPECT_EQ(CameraGetMode(), c.wantMode) << c.distance << " " << c.steps;
        EXPECT_EQ(CameraGetDistance(), c.wantDistance) << c.distance << " " << c.steps;
    }
    Session().groundTarget.placing = 1;  // the wheel moves the ground target instead
    Session().groundTarget.distance = 3990.0f;
    CameraZoomSteps(-3);
    // Steps out raise the target's distance, held at 4000, while the camera keeps its 500 from the
    // last case.
    EXPECT_EQ(Session().groundTarget.distance, 4000.0f);
    EXPECT_EQ(CameraGetDistance(), 500.0f);
}

TEST_F(CameraZoom, SavedValuesAreClampedAndAppliedWithThePitch) {
    SetSavedCameraAngle(5000);
    SetSavedCameraDistance(900.0f);
    SetSavedCameraTilt(-70.0f);
    SetSavedCameraPitch(-900);
    EXPECT_EQ(SavedView().angle, 4096);
    PlayerState state;
    // The pitch is written into the player's state, so the records need one before the settings
    // are applied.
    Session().records.state = &state;
    SetSavedCameraAngle(1000);
    ApplyCameraSettings();
    EXPECT_EQ(CameraGetAngle(), 1000);
    EXPECT_EQ(CameraGetDistance(), 500.0f);
    EXPECT_EQ(CameraGetTilt(), -50.0f);
    EXPECT_EQ(state.cameraPitch, -800);
}

}  // namespace
