#pragma once

#include <cstdint>

#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/scene/ni_av_object.h"

// A scene object that looks along its local x axis and culls the scene it
// shows against six frustum planes.
class NiCamera : public NiAVObject {
    NI_DECLARE_CLASS(NiCamera);

public:
    enum : uint32_t {
        NEAR_PLANE,
        FAR_PLANE,
        LEFT_PLANE,
        RIGHT_PLANE,
        TOP_PLANE,
        BOTTOM_PLANE,
        MAX_PLANES,
    };

    NiCamera();

    // Plane i takes part in culling while bit i is set.
    uint32_t GetActivePlanes() const { return m_uiActivePlanes; }
    void SetActivePlanes(uint32_t uiMask) { m_uiActivePlanes = uiMask; }
    // The normal of each plane points into the frustum.
    const NiPlaneEq& GetFrustumPlane(uint32_t uiPlane) const { return m_akFrustumPlanes[uiPlane]; }
    void SetFrustumPlane(uint32_t uiPlane, const NiPlaneEq& kPlane) { m_akFrustumPlanes[uiPlane] = kPlane; }

private:
    NiPlaneEq m_akFrustumPlanes[MAX_PLANES];
    uint32_t m_uiActivePlanes = 63;
};
