#pragma once

// Camera shake: up to 10 sources at world points that shake the camera of a
// player within their radius for their duration.

inline constexpr int kCameraShakeSources = 10;

// False when all ten sources are active.
bool CameraShakeAdd(float x, float y, float z, float radius, float frequency1, float frequency2, float amplitude,
                    float durationMs, float delayMs);
// Shakes the camera position's second and third coordinates; once per frame.
void CameraShakeApply(float& cameraY, float& cameraZ);
void CameraShakeClear();
int CameraShakeActiveCount();
