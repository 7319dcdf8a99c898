#pragma once

#include <cstdint>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/math/ni_view_volume.h"

class NiCamera;
struct PlayerState;

// The camera mode objects: each computes where the primary camera stands and
// how it is turned, from the local player's records.

inline constexpr float kCameraNear = 4.0f;
inline constexpr float kCameraModeFar = 1600.0f;
inline constexpr float kOrbitStartDistance = 1000.0f;

class CameraMode {
public:
    CameraMode() = default;
    CameraMode(const CameraMode&) = delete;
    CameraMode& operator=(const CameraMode&) = delete;
    virtual ~CameraMode() = default;
    // Position in scene coordinates and rotation of the camera.
    virtual void ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) = 0;
};

class FrustumCameraMode : public CameraMode {
public:
    // The sides from the extent (half-width at unit distance) and the
    // screen's height / width; near and far stay.
    void SetExtent(float extent, float heightOverWidth);
    void SetClip(float nearDistance, float farDistance);
    const NiViewVolume& Frustum() const { return frustum_; }

protected:
    // Gives the camera this mode's frustum (near held at the engine's least).
    void ApplyFrustum(NiCamera& camera) const;

private:
    NiViewVolume frustum_{0.0f, 0.0f, 0.0f, 0.0f, kCameraNear, kCameraModeFar, false};
};

class EyeCameraMode : public FrustumCameraMode {
public:
    void ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) override;
};

class OrbitCameraMode : public FrustumCameraMode {
public:
    void ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) override;

    std::int32_t angle = 0;  // 0..4095 around the player, relative to its heading
    float tilt = 0.0f;       // -50..50, added to the eye height
    float distance = kOrbitStartDistance;

protected:
    // The orbit pose at the given distance from the player.
    void ComputeOrbitPose(float orbitDistance, NiVec3& position, NiMat3x3& rotation, NiCamera& camera);
};

class DeathCameraMode : public OrbitCameraMode {
public:
    void ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) override;
};

// The rotation of a camera looking along the player's heading, pitched by its
// camera pitch, at the world point (x, y, z) turned into scene coordinates.
void BuildCameraPose(NiVec3& position, float x, float y, float z, NiMat3x3& rotation);
// Walks from the player's eyes (tilt added) backwards along the heading and
// the camera pitch, one step per 8 units, and stops before the first point
// inside the ground or out of the water (world coordinates out).
void MarchCamera(const PlayerState& state, float distance, float& x, float& y, float& z, float tilt);
// The death camera's distance for the remaining death freeze (ms, above 0):
// rises from 20 to 212 in the first two seconds, then stands at 192.
float DeathCameraDistance(std::int32_t freezeMs);
