/*
 * Keeps an orbiting camera around the figure as yaw, pitch and distance, and works out its
 * rotation and position from them on request. Held motions go through Tick, mouse movement through
 * Turn and Zoom, and wheel steps through Wheel; each of them keeps the values in range, so
 * Position can rely on the distance limits.
 */
#include "ui/pregame/creation/creation_camera.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kTwoPi = 2.0f * kPi;
constexpr float kTurnRate = kPi / 4.0f;
constexpr float kZoomRate = 250.0f;
// The figure-placement terms of the camera's rest (1.1944444 pi and
// -0.027777778 pi) on top of 1.5 pi and pi / 32.
constexpr float kRestYaw = 1.1944444f * kPi + 1.5f * kPi;
constexpr float kRestPitch = -0.027777778f * kPi + kPi / 32.0f;

}  // namespace

void CreationCamera::WrapYaw(float& value) {
    while (value >= kTwoPi) value -= kTwoPi;
    while (value < 0.0f) value += kTwoPi;
}

float CreationCamera::Clamp(float value, float low, float high) { return value < low ? low : value > high ? high : value; }

void CreationCamera::Reset() {
    distance = kMaxDistance;
    defaultFocus = NiVec3(0.0f, 0.0f, 44.0f);
    // The rest yaw is about 2.694 pi, more than a full turn, so it's wrapped to about 0.694 pi.
    yaw = kRestYaw;
    WrapYaw(yaw);
    pitch = kRestPitch;
}

NiMat3x3 CreationCamera::Rotation() const {
    NiMat3x3 x, y, z;
    x.SetRotationX(-kPi / 2.0f);
    y.SetRotationY(yaw);
    z.SetRotationZ(pitch);
    return x.Times(y).Times(z);
}

NiVec3 CreationCamera::Position(const NiVec3& figure) const {
    // 1 at the greatest distance and 0 at the smallest, so the focus slides from defaultFocus to
    // headFocus as the camera closes in.
    const float f = (distance - kMinDistance) / (kMaxDistance - kMinDistance);
    const NiVec3 focus(defaultFocus.x + (headFocus.x - defaultFocus.x) * (1.0f - f) + figure.x,
                       defaultFocus.y + (headFocus.y - defaultFocus.y) * (1.0f - f) + figure.y,
                       defaultFocus.z + (headFocus.z - defaultFocus.z) * (1.0f - f) + figure.z);
    // On the appearance page the height runs from 20 at the far end to 4 at the near end.
    const float h = appearancePage ? 16.0f * f + 4.0f : 0.0f;
    const NiVec3 offset = Rotation().Apply(NiVec3(-distance, 0.0f, h));
    return NiVec3(focus.x + offset.x, focus.y + offset.y, focus.z + offset.z);
}

bool CreationCamera::Tick(float seconds) {
    const float before[3] = {yaw, pitch, distance};
    if (yawMotion == 1) yaw += kTurnRate * seconds;
    if (yawMotion == 2) yaw -= kTurnRate * seconds;
    WrapYaw(yaw);
    if (pitchMotion == 1) pitch += kTurnRate * seconds;
    if (pitchMotion == 2) pitch -= kTurnRate * seconds;
    pitch = Clamp(pitch, kMinPitch, kMaxPitch);
    if (zoomMotion == 2) distance += kZoomRate * seconds;
    if (zoomMotion == 1) distance -= kZoomRate * seconds;
    distance = Clamp(distance, kMinDistance, kMaxDistance);
    // Compared after clamping, so a motion held against a limit reports no change.
    return before[0] != yaw || before[1] != pitch || before[2] != distance;
}

void CreationCamera::Turn(int dx, int dy) {
    // 256 units of movement make half a turn.
    yaw += static_cast<float>(dx) * kPi / 256.0f;
    WrapYaw(yaw);
    pitch = Clamp(pitch + static_cast<float>(dy) * kPi / 256.0f, kMinPitch, kMaxPitch);
}

void CreationCamera::Zoom(int dy) { distance = Clamp(distance + static_cast<float>(dy) * 1.5f, kMinDistance, kMaxDistance); }

bool CreationCamera::Wheel(int steps) {
    const float before = distance;
    // One step covers a tenth of the distance range; positive steps move closer.
    distance = Clamp(distance - (kMaxDistance - kMinDistance) * 0.1f * static_cast<float>(steps), kMinDistance,
                     kMaxDistance);
    return distance != before;
}

bool IsInFigureDragArea(int x, int y) {
    if (x < 0 || x > 770 || y < 66 || y > 625) return false;
    // Cuts out the lower left corner: (150, 539) is inside, (150, 540) isn't, (151, 540) is again.
    return !(x <= 150 && y > 539);
}
