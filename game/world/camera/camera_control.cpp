/*
 * Keeps the live camera values (mode, angle, distance, tilt) and, apart from them, the saved view.
 * Setters bring a value into its range before storing it, except the mode, which is stored as
 * given. ApplyCameraSettings sends the saved view through the live setters, so the live limits
 * apply on top of the saved ones. The wheel changes the live distance and mode, or the ground
 * target while that is being placed.
 */
#include "game/world/camera/camera_control.h"

#include <algorithm>

#include "game/state/player/player_session.h"
#include "game/state/table/game_object_table.h"
#include "game/world/play_queries.h"

std::int32_t CameraCircleTilt = 0;

namespace {

constexpr int kFullTurn = 4096;
constexpr float kNearestDistance = 50.0f;
constexpr float kFarthestDistance = 500.0f;
constexpr float kFarthestVehicleDistance = 2500.0f;
constexpr float kTiltLimit = 50.0f;
// Tenths of a degree, as the pose code reads the pitch: 800 is 80 degrees.
constexpr int kPitchLimit = 800;
constexpr float kZoomStep = 50.0f;
constexpr float kGroundTargetStep = 10.0f;
constexpr float kGroundTargetReach = 4000.0f;

struct CameraValues {
    int mode = kThirdPerson;
    int angle = 0;
    float distance = kFarthestDistance;
    float tilt = 0.0f;
};
CameraValues camera;

}  // namespace

SavedCameraView& SavedView() {
    static SavedCameraView view;
    return view;
}

void SetSavedCameraDistance(float distance) { SavedView().distance = std::clamp(distance, 0.0f, kFarthestDistance); }

void SetSavedCameraTilt(float tilt) { SavedView().tilt = std::clamp(tilt, -kTiltLimit, kTiltLimit); }

void SetSavedCameraAngle(int angle) { SavedView().angle = std::clamp(angle, 0, kFullTurn); }

void SetSavedCameraPitch(int pitch) { SavedView().pitch = std::clamp(pitch, -kPitchLimit, kPitchLimit); }

void CameraZoomSteps(int steps) {
    GroundTargetState& ground = Session().groundTarget;
    if (ground.placing != 0) {
        ground.distance = std::clamp(ground.distance - kGroundTargetStep * static_cast<float>(steps), -kGroundTargetReach,
                                     kGroundTargetReach);
        return;
    }
    float distance = camera.distance - kZoomStep * static_cast<float>(steps);
    // Tests the wanted distance before any clamping: at 50 in third person, one step in asks for 0
    // and so selects first person.
    if (camera.mode == kThirdPerson && distance < kNearestDistance) {
        camera.mode = kFirstPerson;
        distance = kNearestDistance;
    } else if (camera.mode == kFirstPerson && steps < 0) {
        // Leaving first person ends at 50 however many steps came in; the larger computed distance
        // is dropped.
        camera.mode = kThirdPerson;
        distance = kNearestDistance;
    }
    CameraSetDistance(distance);
}

void CameraSetMode(int mode) { camera.mode = mode; }

int CameraGetMode() { return camera.mode; }

// % keeps the sign, so a turn is added and wrapped again: -1 becomes 4095, 4096 becomes 0.
void CameraSetAngle(int angle) { camera.angle = ((angle % kFullTurn) + kFullTurn) % kFullTurn; }

void CameraSetDistance(float distance) {
    const int ridden = WorldPlayerMount();
    const bool inVehicle = ridden != 0 && GetGameObject(ridden).isVehicle != 0;
    camera.distance = std::clamp(distance, kNearestDistance, inVehicle ? kFarthestVehicleDistance : kFarthestDistance);
}

void CameraSetTilt(float tilt) { camera.tilt = std::clamp(tilt, -kTiltLimit, kTiltLimit); }

int CameraGetAngle() { return camera.angle; }

float CameraGetDistance() { return camera.distance; }

float CameraGetTilt() { return camera.tilt; }

void ApplyCameraSettings() {
    const SavedCameraView& view = SavedView();
    // A saved distance below 50 arrives as 50, and a saved angle of 4096 as 0.
    CameraSetDistance(view.distance);
    CameraSetTilt(view.tilt);
    CameraSetAngle(view.angle);
    if (PlayerState* state = Session().records.state) state->cameraPitch = view.pitch;
}
