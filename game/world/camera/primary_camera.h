#pragma once

#include <cstdint>

#include "engine/core/math/ni_mat3x3.h"
#include "engine/core/math/ni_vec3.h"

class CameraMode;
class NiCamera;
class NiNode;
class NiRenderer;
class OrbitCameraMode;

// The primary camera of the world, the rig node it hangs under and the table
// of camera mode objects that place it every frame.

// Camera modes (slots of the mode table).
enum CameraModeSlot : std::int16_t {
    kCameraEye = 0,
    kCameraOrbit = 1,
    kCameraFrozen = 2,  // no object: the camera keeps its last pose
    kCameraDeath = 3,
    kCameraSecondEye = 4,
};
inline constexpr int kCameraModeSlots = 5;

// Creates the primary camera for the renderer and the scene root with the
// default extent, and the four mode objects in their slots.
void CreateCameraModes(float defaultExtent);
// Replaces any earlier camera: rig node, camera "Primary Camera" with the
// starting frustum, and an empty mode table of modeSlots slots.
void CreatePrimaryCamera(NiRenderer* renderer, NiNode* sceneRoot, std::int16_t modeSlots, std::int16_t effectSlots);
// Releases the camera, the rig and every mode object; the pose returns to the
// origin and the identity.
void DestroyPrimaryCamera();
// Stores the mode object in the slot (taking ownership), releasing the one
// there; ignored (and the object released) for a slot outside the table.
void SetCameraModeObject(std::int16_t slot, CameraMode* mode);
void SelectCameraMode(std::int16_t slot);
std::int16_t SelectedCameraMode();
// Moves among eye, orbit and frozen views; nothing in the death views.
void CycleCameraMode();
// Near and far of the four mode objects, used from the next pose on.
void SetCameraClip(float nearDistance, float farDistance);
// The half-width of the view at unit distance for a mode (0: the default);
// ignored above 4.
void SetCameraModeExtent(int mode, float extent);

// Asks the selected mode object for the camera's pose and moves the rig and
// the camera there; with no object the last pose stays.
void UpdatePrimaryCamera();
// The last pose's position (scene coordinates).
void GetCameraPosition(float& x, float& y, float& z);
// Yaw (negated) and pitch of the last pose's rotation.
void GetCameraAngles(float& a, float& b);
// The view direction stored by the last pose for the tree update.
NiVec3 CameraViewDirection();

NiCamera* PrimaryCamera();
NiNode* PrimaryCameraRig();
// The orbit object, null before creation.
OrbitCameraMode* OrbitCamera();
