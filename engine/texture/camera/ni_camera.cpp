#include "engine/texture/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiCamera, NiAVObject)

NiCamera::NiCamera()
{
    // provisional: the full version also holds the frustum, the viewport, the scene and the renderer, builds the planes from its world transform and renders
}
