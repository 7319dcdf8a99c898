// Culling a scene object against the camera's frustum planes.

#include "engine/core/scene/ni_av_object.h"
#include "engine/render/camera/ni_camera.h"

void NiAVObject::Cull(NiCamera& kCamera)
{
    if (GetAppCulled()) {
        return;
    }
    const uint32_t uiSavedMask = kCamera.GetActivePlanes();
    // No plane is left to test, so the object is passed on without looking at its bound.
    if (uiSavedMask == 0) {
        AppendVisible(kCamera);
        return;
    }
    uint32_t uiMask = uiSavedMask;
    for (uint32_t i = 0; i < NiCamera::MAX_PLANES; ++i) {
        const uint32_t uiBit = 1u << i;
        if (!(uiMask & uiBit)) {
            continue;
        }
        const float fDistance = kCamera.GetFrustumPlane(i).Distance(m_kWorldBound.m_kCenter);
        // With radius 2, a distance of -2 or less is wholly outside. At 2 or more it is wholly
        // inside, and the plane is dropped for everything below.
        if (fDistance <= -m_kWorldBound.m_fRadius) {
            kCamera.SetActivePlanes(uiSavedMask);
            return;
        }
        if (fDistance >= m_kWorldBound.m_fRadius) {
            uiMask &= ~uiBit;
        }
    }
    kCamera.SetActivePlanes(uiMask);
    AppendVisible(kCamera);
    // Siblings must start from the mask their parent had.
    kCamera.SetActivePlanes(uiSavedMask);
}
