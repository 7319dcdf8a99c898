#pragma once

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"

// The orbiting camera of the creation screen: yaw, pitch and distance around
// the figure; zooming in moves the focus from the body to the head.
struct CreationCamera {
    static constexpr float kMaxDistance = 164.0f;
    static constexpr float kMinDistance = 28.0f;
    static constexpr float kMaxPitch = 0.46875f * 3.14159265f;
    static constexpr float kMinPitch = 0.0f;

    float yaw = 0.0f;
    float pitch = 0.0f;
    float distance = kMaxDistance;
    NiVec3 defaultFocus{0.0f, 0.0f, 44.0f};
    NiVec3 headFocus{0.0f, 0.0f, 44.0f};
    int yawMotion = 0;
    int pitchMotion = 0;
    int zoomMotion = 0;
    bool appearancePage = false;

    // Distance at the maximum, focus height 44, yaw and pitch at their rest.
    void Reset();
    // The camera's rotation and position around the figure position.
    NiMat3x3 Rotation() const;
    NiVec3 Position(const NiVec3& figure) const;
    // The held buttons over the seconds; true when anything moved.
    bool Tick(float seconds);
    // A mouse drag: turning by the pointer's movement, zooming by its y.
    void Turn(int dx, int dy);
    void Zoom(int dy);
    // Wheel steps (positive away from the player).
    bool Wheel(int steps);

    static void WrapYaw(float& value);
    static float Clamp(float value, float low, float high);
};

// The part of the screen where a press turns or zooms the camera.
bool IsInFigureDragArea(int x, int y);
