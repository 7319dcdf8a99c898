/*
 * Keeps the player's camera settings in one file-level record. The setters bring angle, distance
 * and tilt into range before storing them, so the getters return bounded values; the mode is
 * stored unchecked.
 */
#include "game/objects/input/camera_control.h"

#include <algorithm>

#include "game/objects/player/player_selection.h"
#include "game/objects/table/game_object_table.h"

std::int32_t CameraCircleTilt = 0;

namespace {

constexpr int kFullTurn = 4096;
constexpr float kNearestDistance = 50.0f;
constexpr float kFarthestDistance = 500.0f;
constexpr float kFarthestVehicleDistance = 2500.0f;
constexpr float kTiltLimit = 50.0f;

struct CameraValues {
    int mode = 1;
    int angle = 0;
    float distance = kFarthestDistance;
    float tilt = 0.0f;
};
CameraValues camera;

}  // namespace

void CameraZoomSteps(int) {
    // provisional: the full version changes the camera distance by the steps
}

void CameraSetMode(int mode) { camera.mode = mode; }

int CameraGetMode() { return camera.mode; }

// The remainder of a negative angle is negative, so a full turn is added and the remainder taken
// again: -100 becomes 3996, and 5000 becomes 904.
void CameraSetAngle(int angle) { camera.angle = ((angle % kFullTurn) + kFullTurn) % kFullTurn; }

void CameraSetDistance(float distance) {
    const int ridden = GetPlayerMount();
    // Zero means no mount, so no object is looked up then. A request for 900 stays 900 in a
    // vehicle but becomes 500 otherwise.
    const bool inVehicle = ridden != 0 && GetGameObject(ridden).isVehicle != 0;
    camera.distance = std::clamp(distance, kNearestDistance, inVehicle ? kFarthestVehicleDistance : kFarthestDistance);
}

void CameraSetTilt(float tilt) { camera.tilt = std::clamp(tilt, -kTiltLimit, kTiltLimit); }

int CameraGetAngle() { return camera.angle; }

float CameraGetDistance() { return camera.distance; }

float CameraGetTilt() { return camera.tilt; }

void ApplyCameraSettings() {
    // provisional: the full version places the world cameras by the stored distance, tilt and angle
}
