#pragma once

#include <cstdint>

// The world camera of the player.

// Zooms the world camera by wheel steps.
void CameraZoomSteps(int steps);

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
// Applies the stored camera distance, tilt and angle to the cameras.
void ApplyCameraSettings();

// The tilt of the circling camera, kept as user.dat "cameracircletilt".
extern std::int32_t CameraCircleTilt;
