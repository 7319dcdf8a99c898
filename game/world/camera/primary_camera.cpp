/*
 * Owns the primary camera, its rig node and the table of mode objects, and poses the camera on
 * each update. CreateCameraModes builds the camera and the table before filling slots, because an
 * object offered to a slot the table lacks is deleted. An update copies mode, angle, tilt and
 * distance from the camera control, lets the selected object compute the pose, then moves the rig,
 * turns the camera and keeps the pose for the getters. The settings hold plain pointers to objects
 * the table owns, so destroying the table clears them too.
 */
#include "game/world/camera/primary_camera.h"

#include <algorithm>
#include <array>
#include <memory>
#include <new>

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"
#include "game/render/setup/render_setup.h"
#include "game/world/camera/camera_control.h"
#include "game/world/camera/camera_modes.h"

namespace {

constexpr float kStartSide = 0.833f;
constexpr float kStartFar = 3200.0f;
constexpr float kFallbackHeightOverWidth = 0.75f;

struct PrimaryCameraState {
    // The rig carries the position, the camera below it the rotation.
    ObjectRef<NiNode> rig;
    ObjectRef<NiCamera> camera;
    std::array<std::unique_ptr<CameraMode>, kCameraModeSlots> modes;
    int modeSlots = 0;
    std::int16_t current = -1;
    NiVec3 position;
    NiMat3x3 rotation;
    NiVec3 viewDirection;
};

struct CameraSettings {
    float defaultExtent = 0.7f;
    std::array<float, kCameraModeSlots> extents{};
    // Owned by the mode table; kept here to reach their own values.
    OrbitCameraMode* orbit = nullptr;
    EyeCameraMode* firstEye = nullptr;
    DeathCameraMode* death = nullptr;
    EyeCameraMode* secondEye = nullptr;
};

PrimaryCameraState g_primary;
CameraSettings g_settings;

float ScreenHeightOverWidth() {
    const NiRenderer* renderer = g_primary.camera ? g_primary.camera->GetRenderer() : nullptr;
    // A width of 0 must not reach the division. A target of 1280 by 720 gives 0.5625.
    if (renderer == nullptr || renderer->GetTargetWidth() == 0) {
        return kFallbackHeightOverWidth;
    }
    return static_cast<float>(renderer->GetTargetHeight()) / static_cast<float>(renderer->GetTargetWidth());
}

float ExtentOf(int mode) {
    // The mode must be 0..4, as it indexes the array unchecked. An entry of 0 stands for the
    // default extent.
    const float extent = g_settings.extents[static_cast<std::size_t>(mode)];
    return extent != 0.0f ? extent : g_settings.defaultExtent;
}

// The screen ratio is read now and kept in the mode's frustum, so a changed screen size reaches an
// existing mode when its extent is set again.
void ApplyExtent(FrustumCameraMode* mode, float extent) {
    if (mode != nullptr) {
        mode->SetExtent(extent, ScreenHeightOverWidth());
    }
}

// Installs a mode object of the given kind in the slot, framed by its extent.
template <typename Mode>
Mode* InstallMode(std::int16_t slot, int extentMode) {
    auto* mode = new (std::nothrow) Mode;
    if (mode != nullptr) {
        ApplyExtent(mode, ExtentOf(extentMode));
    }
    // Ownership passes to the table here. The returned pointer is usable only for a slot inside
    // the table, since otherwise the object is already deleted.
    SetCameraModeObject(slot, mode);
    return mode;
}

// The player control keeps the camera mode and the orbit values; the mode
// objects take them over before each pose.
void FollowCameraSettings() {
    const int mode = CameraGetMode();
    // A mode outside 0..4 leaves the earlier selection in place.
    if (mode >= 0 && mode < kCameraModeSlots) {
        SelectCameraMode(static_cast<std::int16_t>(mode));
    }
    for (OrbitCameraMode* orbit : {g_settings.orbit, static_cast<OrbitCameraMode*>(g_settings.death)}) {
        if (orbit == nullptr) continue;
        // Overwrites the object's own values, such as the starting distance of 1000, before the
        // pose is computed.
        orbit->angle = CameraGetAngle();
        orbit->tilt = CameraGetTilt();
        orbit->distance = CameraGetDistance();
    }
}

}  // namespace

void CreatePrimaryCamera(NiRenderer* renderer, NiNode* sceneRoot, std::int16_t modeSlots, std::int16_t) {
    DestroyPrimaryCamera();
    g_primary.rig = new NiNode;
    g_primary.camera = new NiCamera;
    g_primary.rig->AddChild(g_primary.camera);
    g_primary.camera->SetName("Primary Camera");
    g_primary.camera->SetRenderer(renderer);
    // Needs the renderer set above, because the ratio is read through the camera.
    const float heightOverWidth = ScreenHeightOverWidth();
    g_primary.camera->SetViewFrustum(NiViewVolume(-kStartSide, kStartSide, kStartSide * heightOverWidth,
                                                  -kStartSide * heightOverWidth, kCameraNear, kStartFar, false));
    g_primary.camera->SetViewPort(NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
    g_primary.camera->SetScene(sceneRoot);
    g_primary.modeSlots = modeSlots < 0 ? 0 : std::min<int>(modeSlots, kCameraModeSlots);
    g_primary.rig->RunUpdate(0.0f, true);
}

void DestroyPrimaryCamera() {
    if (g_primary.camera) {
        g_primary.camera->SetScene(nullptr);
        g_primary.camera->SetRenderer(nullptr);
    }
    g_primary = PrimaryCameraState{};
    // The objects behind these pointers were deleted with the mode table in the assignment above.
    g_settings.orbit = nullptr;
    g_settings.firstEye = nullptr;
    g_settings.death = nullptr;
    g_settings.secondEye = nullptr;
}

void CreateCameraModes(float defaultExtent) {
    CreatePrimaryCamera(Rendering().renderer.Get(), Rendering().scene, kCameraModeSlots, kCameraModeSlots);
    g_settings.defaultExtent = defaultExtent;
    g_settings.extents.fill(0.0f);
    g_settings.orbit = InstallMode<OrbitCameraMode>(kCameraOrbit, kCameraOrbit);
    g_settings.firstEye = InstallMode<EyeCameraMode>(kCameraEye, kCameraEye);
    g_settings.death = InstallMode<DeathCameraMode>(kCameraDeath, kCameraDeath);
    // A separate object in slot 4, framed by the extent entry of mode 0.
    g_settings.secondEye = InstallMode<EyeCameraMode>(kCameraSecondEye, kCameraEye);
}

void SetCameraModeObject(std::int16_t slot, CameraMode* mode) {
    // Owned before the slot check, so a refused object is deleted on return.
    std::unique_ptr<CameraMode> owned(mode);
    if (slot < 0 || slot >= g_primary.modeSlots) {
        return;
    }
    g_primary.modes[static_cast<std::size_t>(slot)] = std::move(owned);
}

void SelectCameraMode(std::int16_t slot) {
    if (slot >= 0 && slot < g_primary.modeSlots) {
        g_primary.current = slot;
    }
}

std::int16_t SelectedCameraMode() { return g_primary.current; }

void CycleCameraMode() {
    const int mode = CameraGetMode();
    if (mode < kCameraDeath) {
        // Modes 0, 1 and 2 go round. The new mode must be stored in the camera control, since the
        // next update copies it from there over the selection.
        CameraSetMode((mode + 1) % kCameraDeath);
        SelectCameraMode(static_cast<std::int16_t>(CameraGetMode()));
    }
}

void SetCameraClip(float nearDistance, float farDistance) {
    for (FrustumCameraMode* mode : {static_cast<FrustumCameraMode*>(g_settings.orbit),
                                    static_cast<FrustumCameraMode*>(g_settings.firstEye),
                                    static_cast<FrustumCameraMode*>(g_settings.death),
                                    static_cast<FrustumCameraMode*>(g_settings.secondEye)}) {
        if (mode != nullptr) {
            // Stored as given; ApplyFrustum corrects near and far when a pose is computed.
            mode->SetClip(nearDistance, farDistance);
        }
    }
}

void SetCameraModeExtent(int mode, float extent) {
    if (mode < 0 || mode >= kCameraModeSlots) {
        return;
    }
    g_settings.extents[static_cast<std::size_t>(mode)] = extent;
    switch (mode) {
        case kCameraEye:
            // Both eye objects share entry 0. Modes 2 and 4 reach the default branch and change no
            // frustum.
            ApplyExtent(g_settings.firstEye, ExtentOf(mode));
            ApplyExtent(g_settings.secondEye, ExtentOf(mode));
            break;
        case kCameraOrbit:
            ApplyExtent(g_settings.orbit, ExtentOf(mode));
            break;
        case kCameraDeath:
            ApplyExtent(g_settings.death, ExtentOf(mode));
            break;
        default:
            break;
    }
}

void UpdatePrimaryCamera() {
    if (!g_primary.camera) {
        return;
    }
    FollowCameraSettings();
    if (g_primary.current < 0) {
        return;
    }
    CameraMode* mode = g_primary.modes[static_cast<std::size_t>(g_primary.current)].get();
    // The frozen slot has no object, so this return is what holds the view still.
    if (mode == nullptr) {
        return;
    }
    // The kept pose is passed by reference, so a mode that returns early for lack of player
    // records leaves the last one standing.
    mode->ComputePose(g_primary.position, g_primary.rotation, *g_primary.camera);
    g_primary.rig->SetTranslation(g_primary.position.x, g_primary.position.y, g_primary.position.z);
    NiXform local = g_primary.camera->GetLocalTransform();
    local.m_kRotate = g_primary.rotation;
    g_primary.camera->SetLocalTransform(local);
    // Runs after both transforms are set, so that the update takes in the new position and
    // rotation together.
    g_primary.rig->RunUpdate(0.0f, false);
    const NiMat3x3& r = g_primary.rotation;
    // The first column of the rotation with x negated: the identity would give (-1, 0, 0).
    g_primary.viewDirection = NiVec3(-r.GetEntry(0, 0), r.GetEntry(1, 0), r.GetEntry(2, 0));
}

void GetCameraPosition(float& x, float& y, float& z) {
    x = g_primary.position.x;
    y = g_primary.position.y;
    z = g_primary.position.z;
}

void GetCameraAngles(float& a, float& b) {
    float yaw = 0.0f;
    float pitch = 0.0f;
    float roll = 0.0f;
    // BuildCameraPose multiplies its Z, Y and X turns in this same order, so the split gives back
    // its yaw and pitch. The roll is its fixed quarter turn and is not passed on.
    g_primary.rotation.ToEulerAnglesZYX(yaw, pitch, roll);
    a = -yaw;
    b = pitch;
}

NiVec3 CameraViewDirection() { return g_primary.viewDirection; }

NiCamera* PrimaryCamera() { return g_primary.camera; }

NiNode* PrimaryCameraRig() { return g_primary.rig; }

// The table owns the object, so the pointer must not be kept across a new creation or a destroy.
OrbitCameraMode* OrbitCamera() { return g_settings.orbit; }
