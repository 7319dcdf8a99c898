#pragma once

#include <cstdint>

// The world camera of the player.

// The view kept between worlds (from the character's layout and user.dat),
// applied at world entry and by the camera-reset key.
struct SavedCameraView {
    float distance = 0.0f;  // 0..500
    float tilt = 0.0f;      // -50..50
    int angle = 0;          // 0..4096
    int pitch = 0;          // -800..800
};
SavedCameraView& SavedView();
void SetSavedCameraDistance(float distance);
void SetSavedCameraTilt(float tilt);
void SetSavedCameraAngle(int angle);
void SetSavedCameraPitch(int pitch);

// Wheel steps (positive towards the player): 50 units each; zooming into
// the third-person view below 50 switches to the first-person view at 50,
// zooming out of it back to the third-person view at 50. While the ground
// target is being placed the wheel moves it instead (10 units a step,
// within -4000..4000).
void CameraZoomSteps(int steps);

// Camera modes.
inline constexpr int kFirstPerson = 0;
inline constexpr int kThirdPerson = 1;

// Stores the camera mode.
void CameraSetMode(int mode);
int CameraGetMode();
// Sets the camera angle around the player, wrapped into 0..4095.
void CameraSetAngle(int angle);
// Sets the camera distance, clamped to 50..500 (up to 2500 in a vehicle).
void CameraSetDistance(float distance);
// Sets the camera tilt, clamped to -50..50.
void CameraSetTilt(float tilt);
int CameraGetAngle();
float CameraGetDistance();
float CameraGetTilt();
// Sets the camera's distance, tilt and angle from the saved view and the
// player's pitch from it.
void ApplyCameraSettings();

// The tilt of the circling camera, kept as user.dat "cameracircletilt".
extern std::int32_t CameraCircleTilt;
