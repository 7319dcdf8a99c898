#include "game/world/camera/camera_system.h"

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/setup/render_globals.h"

namespace {

struct CameraSet {
    ObjectRef<NiNode> node;
    ObjectRef<NiCamera> primary;
    float parameters[5] = {};
};
CameraSet g_cameras;

}  // namespace

void CameraSystemCreate(float value) {
    // provisional: the full version also builds the camera mode objects and places the cameras by the player
    g_cameras.node = new NiNode;
    g_cameras.primary = new NiCamera;
    g_cameras.primary->SetName("Primary Camera");
    g_cameras.primary->SetRenderer(gspRenderer);
    g_cameras.primary->SetScene(gspScene);
    g_cameras.node->AddChild(g_cameras.primary);
    g_cameras.node->RunUpdate(0.0f, true);
    g_cameras.parameters[0] = value;
}

void CameraSystemDestroy() {
    // provisional: the full version also releases the camera mode objects
    g_cameras = CameraSet{};
}

void CameraSetParameter(int index, float value) {
    // provisional: the full version also applies the parameter to the camera mode objects
    if (index >= 0 && index <= 4) g_cameras.parameters[index] = value;
}

void CameraSetNearFar(float nearDistance, float farDistance) {
    // provisional: the full version stores the distances in the four camera mode objects, which frame the cameras
    if (!g_cameras.primary || farDistance <= nearDistance) return;
    NiViewVolume frustum = g_cameras.primary->GetViewFrustum();
    frustum.m_fNear = nearDistance;
    frustum.m_fFar = farDistance;
    g_cameras.primary->SetViewFrustum(frustum);
}

NiCamera* CameraSystemPrimaryCamera() { return g_cameras.primary; }
NiNode* CameraSystemCameraNode() { return g_cameras.node; }
