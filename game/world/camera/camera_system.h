#pragma once

class NiCamera;
class NiNode;

// The camera set of the world: the camera node, the primary camera and the
// camera mode objects.

// Creates the camera node and the primary camera ("Primary Camera") for the
// current renderer and the scene root; the value is camera parameter base.
void CameraSystemCreate(float value);
// Releases the camera set.
void CameraSystemDestroy();
// Stores camera parameter 0..4; indexes above 4 are ignored.
void CameraSetParameter(int index, float value);
// Sets the near and far distances of the camera mode objects.
void CameraSetNearFar(float nearDistance, float farDistance);
NiCamera* CameraSystemPrimaryCamera();
NiNode* CameraSystemCameraNode();
