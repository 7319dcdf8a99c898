/*
 * Computes camera poses from the player's motion and state records: at the eyes, on an orbit
 * behind the player, or on the death orbit. The orbit walks backwards from the player until ground
 * or water stops it, then a sight probe may pull the point closer. The helpers read heading and
 * pitch straight from the records, so the orbit and death poses change the records while they run
 * and restore them afterwards. World heights grow upwards; scene coordinates negate z and count x
 * and y from the world origin.
 */
#include "game/world/camera/camera_modes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/render/camera/ni_camera.h"
#include "game/state/motion/heading_table.h"
#include "game/state/player/player_session.h"
#include "game/world/camera/camera_control.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/play_queries.h"
#include "game/world/terrain/floor_heights.h"
#include "game/world/water/water_queries.h"
#include "game/world/zones/world_origin.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kFullTurn = 4096;
constexpr int kHalfTurn = 2048;
constexpr float kFixedOne = 65536.0f;
constexpr int kMarchStepShift = 3;       // one step per 8 units
constexpr float kMarchGroundLift = 40.0f;
constexpr float kMarchClearance = 5.0f;
constexpr float kMarchWaterClearance = 4.0f;
constexpr float kLookAtLeast = 10.0f;
constexpr float kRidingLift = 30.0f;
constexpr float kSwimmingRiderLift = 40.0f;
constexpr float kEyeBelowWater = 16.0f;
constexpr float kEyeAboveWater = 12.0f;
constexpr std::int32_t kDeathFreezeMs = 5000;
constexpr std::int32_t kDeathRiseEndMs = 3000;
constexpr std::int32_t kDeathPitch = 700;  // 70 degrees down
constexpr float kDeathLowest = 20.0f;
constexpr float kDeathRise = 192.0f;

bool UnderWater() {
    const PlayerMotion* motion = Session().records.motion;
    return motion != nullptr && motion->underWater != 0;
}

// Whether the march must stop at the point (world coordinates).
bool MarchBlocked(float x, float y, float z) {
    // Under water the point must stay at least 4 below the surface and 5 above the terrain;
    // otherwise only the floor counts.
    if (UnderWater()) {
        return GetWaterHeight(x, y, z) - kMarchWaterClearance < z || z < GetTerrainHeight(x, y) + kMarchClearance;
    }
    return z < GetFloorHeight(x, y, z, false) + kMarchClearance;
}

// Keeps the player's heading and camera pitch and puts them back when the
// pose is done.
class HeadingScope {
public:
    // Scopes nest: the death pose opens one, the orbit pose inside it opens a second that restores
    // the death values, and the outer one then restores the player's own.
    explicit HeadingScope(PlayerMotion& motion, PlayerState& state)
        : motion_(motion), state_(state), heading_(motion.heading), pitch_(state.cameraPitch) {}
    ~HeadingScope() {
        motion_.heading = heading_;
        state_.cameraPitch = pitch_;
    }
    HeadingScope(const HeadingScope&) = delete;
    HeadingScope& operator=(const HeadingScope&) = delete;

private:
    PlayerMotion& motion_;
    PlayerState& state_;
    std::int32_t heading_;
    std::int32_t pitch_;
};

}  // namespace

// Extent 0.7 with a ratio of 0.75 gives sides of -0.7 and 0.7, top 0.525 and bottom -0.525.
void FrustumCameraMode::SetExtent(float extent, float heightOverWidth) {
    frustum_.m_fLeft = -extent;
    frustum_.m_fRight = extent;
    frustum_.m_fTop = extent * heightOverWidth;
    frustum_.m_fBottom = -frustum_.m_fTop;
}

void FrustumCameraMode::SetClip(float nearDistance, float farDistance) {
    frustum_.m_fNear = nearDistance;
    frustum_.m_fFar = farDistance;
}

void FrustumCameraMode::ApplyFrustum(NiCamera& camera) const {
    // Corrects a copy, so the stored clip stays as set. Far must end up beyond near: 2 and 3
    // become 4 and 5.
    NiViewVolume frustum = frustum_;
    frustum.m_fNear = std::max(frustum.m_fNear, kCameraNear);
    if (frustum.m_fFar <= frustum.m_fNear) {
        frustum.m_fFar = frustum.m_fNear + 1.0f;
    }
    camera.SetViewFrustum(frustum);
}

void BuildCameraPose(NiVec3& position, float x, float y, float z, NiMat3x3& rotation) {
    const PlayerMotion* motion = Session().records.motion;
    const PlayerState* state = Session().records.state;
    const int heading = motion != nullptr ? motion->heading : 0;
    const int pitch = state != nullptr ? state->cameraPitch : 0;
    // Headings count 4096 to a turn and run against the yaw, hence the subtraction: heading 0
    // gives 270 degrees, 1024 gives 540, the same as 180.
    const float yaw = static_cast<float>((kFullTurn - heading) % kFullTurn) * 2.0f * kPi / kFullTurn + 1.5f * kPi;
    NiMat3x3 turn;
    NiMat3x3 tilt;
    NiMat3x3 upright;
    turn.SetRotationZ(yaw);
    // Pitch is in tenths of a degree, so 1800 is half a turn.
    tilt.SetRotationY(static_cast<float>(pitch) * kPi / 1800.0f);
    upright.SetRotationX(kPi / 2.0f);
    rotation = turn.Times(tilt).Times(upright);
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    position = NiVec3(x - originX, y - originY, -z);
}

void MarchCamera(const PlayerState& state, float distance, float& x, float& y, float& z, float tilt) {
    const PlayerMotion* motion = Session().records.motion;
    if (motion == nullptr) {
        x = y = z = 0.0f;
        return;
    }
    x = motion->x;
    y = motion->y;
    z = motion->z + state.standingEyeHeight + tilt;
    // The start is held 40 under the surface or 40 over the floor, beyond the 4 and 5 units at
    // which MarchBlocked stops the walk.
    if (UnderWater()) {
        z = std::min(z, GetWaterHeight(x, y, z) - kMarchGroundLift);
    } else {
        z = std::max(z, GetFloorHeight(x, y, z, false) + kMarchGroundLift);
    }
    // A distance of 500 gives 62 steps of about 8.06 units; below 8 there is no step and the
    // camera stays at the start point.
    const int steps = static_cast<int>(distance) >> kMarchStepShift;
    if (steps <= 0) {
        return;
    }
    const int behind = motion->heading + kHalfTurn;
    const float pitch = static_cast<float>(state.cameraPitch) * 0.1f * kPi / 180.0f;
    const float reach = distance * std::cos(pitch) / static_cast<float>(steps);
    const float dx = -static_cast<float>(HeadingSine(behind)) / kFixedOne * reach;
    const float dy = static_cast<float>(HeadingCosine(behind)) / kFixedOne * reach;
    const float dz = distance * std::sin(pitch) / static_cast<float>(steps);
    // The walk goes one step past the last free point (or past the full
    // distance) and takes that step back.
    for (int i = 0; i < steps; ++i) {
        x += dx;
        y += dy;
        z += dz;
        if (MarchBlocked(x, y, z)) {
            break;
        }
    }
    // Taken back after an unblocked walk too, so 62 free steps end 61 steps out, about 492 units
    // for a distance of 500.
    x -= dx;
    y -= dy;
    z -= dz;
}

float DeathCameraDistance(std::int32_t freezeMs) {
    if (freezeMs <= kDeathRiseEndMs) {
        return kDeathRise;
    }
    // A quarter sine wave over 2000 ms: with 4000 ms left the angle is 45 degrees and the distance
    // about 156.
    return kDeathLowest +
           kDeathRise * std::sin(static_cast<float>(kDeathFreezeMs - freezeMs) * (kPi / 2.0f) * 0.0005f);
}

void EyeCameraMode::ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) {
    const PlayerMotion* motion = Session().records.motion;
    const PlayerState* state = Session().records.state;
    if (motion == nullptr || state == nullptr) {
        // Position and rotation are left untouched, so the caller's last pose stands.
        ApplyFrustum(camera);
        return;
    }
    float z = motion->z + state->eyeHeight;
    if (WorldPlayerMount() != 0) {
        z += kRidingLift;
        if (state->movementMode == kModeSwimming) {
            z += kSwimmingRiderLift;
        }
    }
    if (motion->underWater != 0) {
        z = std::min(z, GetWaterHeight(motion->x, motion->y, z) - kEyeBelowWater);
    } else if (CameraGetMode() == 0 && GetPlayerSubmersion() != 0) {
        // Replaces the height computed so far, riding lifts included. The second eye slot uses
        // this class too, but runs as mode 4 and skips this step.
        z = GetWaterHeight(motion->x, motion->y, z) + kEyeAboveWater;
    }
    BuildCameraPose(position, motion->x, motion->y, z, rotation);
    ApplyFrustum(camera);
}

void OrbitCameraMode::ComputeOrbitPose(float orbitDistance, NiVec3& position, NiMat3x3& rotation,
                                       NiCamera& camera) {
    PlayerMotion* motion = Session().records.motion;
    PlayerState* state = Session().records.state;
    if (motion == nullptr || state == nullptr) {
        ApplyFrustum(camera);
        return;
    }
    HeadingScope keep(*motion, *state);
    // MarchCamera and BuildCameraPose both read this heading, so the camera stands and looks along
    // the same turned line. Heading 3072 with angle 2048 gives 1024.
    motion->heading = (angle + motion->heading + kFullTurn) % kFullTurn;
    float cx = 0.0f;
    float cy = 0.0f;
    float cz = 0.0f;
    MarchCamera(*state, orbitDistance, cx, cy, cz, tilt);

    // Sight test from the look-at point to the camera point.
    const float lookZ = motion->z + std::max(state->eyeHeight + tilt, kLookAtLeast);
    float originX = 0.0f;
    float originY = 0.0f;
    WldGetWorldOrigin(originX, originY);
    // 1 stands for a free line; the value read after the probe is used as the free share of it.
    CameraContactMinimum() = 1.0f;
    ProbeCamera(NiVec3(motion->x - originX, motion->y - originY, -lookZ), NiVec3(cx - originX, cy - originY, -cz));
    // Cut to thousandths: 0.4567 becomes 456, which puts the camera 0.456 of the way from the
    // look-at point.
    const int free = static_cast<int>(CameraContactMinimum() * 1000.0f);
    if (free < 1000) {
        const float f = static_cast<float>(free) / 1000.0f;
        cx = motion->x + f * (cx - motion->x);
        cy = motion->y + f * (cy - motion->y);
        cz = lookZ + f * (cz - lookZ);
    }
    BuildCameraPose(position, cx, cy, cz, rotation);
    ApplyFrustum(camera);
}

void OrbitCameraMode::ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) {
    ComputeOrbitPose(distance, position, rotation, camera);
}

void DeathCameraMode::ComputePose(NiVec3& position, NiMat3x3& rotation, NiCamera& camera) {
    const std::int32_t freeze = Session().controlTimers.deathFreeze;
    PlayerMotion* motion = Session().records.motion;
    PlayerState* state = Session().records.state;
    if (freeze < 1 || motion == nullptr || state == nullptr) {
        ComputeOrbitPose(distance, position, rotation, camera);
        return;
    }
    HeadingScope keep(*motion, *state);
    // With the heading at 0, the view comes from a fixed direction plus the orbit angle, whichever
    // way the player faced. The scope must outlive the orbit call, which reads both values.
    state->cameraPitch = kDeathPitch;
    motion->heading = 0;
    ComputeOrbitPose(DeathCameraDistance(freeze), position, rotation, camera);
}
