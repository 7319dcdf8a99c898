#pragma once

#include <cstdint>

#include "engine/core/math/ni_plane_eq.h"
#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_view_volume.h"
#include "engine/core/object/ni_ptr_array.h"
#include "engine/core/scene/ni_av_object.h"
#include "engine/render/camera/ni_port_rect.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"

class NiRenderer;

// A scene object that looks along its local x axis (up is y, right is z),
// culls the scene it shows against six frustum planes, maps between the
// screen and the world, and drives one frame of drawing.
class NiCamera : public NiAVObject {
    NI_DECLARE_CLASS(NiCamera);
    NI_DECLARE_CREATE;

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
    ~NiCamera() override;

    // Plane i takes part in culling while bit i is set.
    uint32_t GetActivePlanes() const { return m_uiActivePlanes; }
    void SetActivePlanes(uint32_t uiMask) { m_uiActivePlanes = uiMask; }
    // The normal of each plane points into the frustum.
    const NiPlaneEq& GetFrustumPlane(uint32_t uiPlane) const { return m_akFrustumPlanes[uiPlane]; }
    void SetFrustumPlane(uint32_t uiPlane, const NiPlaneEq& kPlane) { m_akFrustumPlanes[uiPlane] = kPlane; }

    const NiVec3& GetWorldLocation() const { return m_worldTranslate; }
    const NiVec3& GetWorldDirection() const { return m_kWorldDir; }
    const NiVec3& GetWorldUpVector() const { return m_kWorldUp; }
    const NiVec3& GetWorldRightVector() const { return m_kWorldRight; }
    // Row-major; clip x, y, z and w of a world point (x, y, z, 1).
    const float (&GetWorldToCameraMatrix() const)[4][4] { return m_aafWorldToCam; }

    const NiViewVolume& GetViewFrustum() const { return m_kViewFrustum; }
    // Rebuilds the planes and the matrix.
    void SetViewFrustum(const NiViewVolume& kFrustum);
    const NiPortRect& GetViewPort() const { return m_kPort; }
    void SetViewPort(const NiPortRect& kPort) { m_kPort = kPort; }
    float GetLODAdjust() const { return m_fLODAdjust; }
    void SetLODAdjust(float fAdjust) { m_fLODAdjust = fAdjust; }
    uint16_t GetCameraFlags() const { return m_usCameraFlags; }

    NiAVObject* GetScene() const { return m_spScene; }
    void SetScene(NiAVObject* pkScene);
    NiRenderer* GetRenderer() const { return m_spRenderer; }
    void SetRenderer(NiRenderer* pkRenderer);

    // Overlays drawn after the scene, in list order.
    void AddScreenPolygon(NiScreenPolygon* pkPolygon) { m_kScreenPolygons.Add(pkPolygon); }
    void RemoveScreenPolygon(NiScreenPolygon* pkPolygon);
    const NiRefPtrArray<NiScreenPolygon>& GetScreenPolygons() const { return m_kScreenPolygons; }
    void AddScreenTexture(NiScreenTexture* pkTexture) { m_kScreenTextures.Add(pkTexture); }
    void RemoveScreenTexture(NiScreenTexture* pkTexture);
    const NiRefPtrArray<NiScreenTexture>& GetScreenTextures() const { return m_kScreenTextures; }
    void MarkScreenPolygonsChanged();

    void ClearViewport(uint32_t uiFlags);
    void PresentFrame();

    // Target fractions (v = 0 at the bottom) to frustum coordinates; false
    // outside the viewport.
    bool ViewportToFrustum(float fU, float fV, float& fX, float& fY) const;
    bool ViewPointToRay(float fX, float fY, NiVec3& kOrigin, NiVec3& kDir) const;
    // A pixel of the render target to a world ray; false without a renderer
    // or outside the viewport.
    bool WindowPointToRay(int32_t iX, int32_t iY, NiVec3& kOrigin, NiVec3& kDir) const;
    bool LookAt(const NiVec3& kTarget, const NiVec3& kWorldUp);
    void ProjectedSize(const NiSphere& kSphere, float& fSizeX, float& fSizeY) const;
    // Screen rectangle in [-1, 1] with depths in [0, 1].
    void SphereToScreenRect(const NiSphere& kSphere, NiVec3& kMin, NiVec3& kMax) const;

    virtual void Render();

    void PushPropertyState(NiPropertySet* pkSet) override;
    void PushEffectState(NiEffectSet* pkSet) override;
    void AppendVisible(NiCamera& kCamera) override;
    void DropRendererData(NiRenderer* pkRenderer) override;
    void ComputeWorldBound() override;
    void ComputeWorldTransform() override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void AfterLinks(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiCamera* pkCopy, NiCopyContext& kContext) const;
    // Planes and world-to-clip matrix from the axes and the frustum.
    void UpdateFrustumAndMatrix();
    void DrawOverlays(NiRenderer* pkRenderer);

    NiVec3 m_kWorldDir = NiVec3::UNIT_X;
    NiVec3 m_kWorldUp = NiVec3::UNIT_Y;
    NiVec3 m_kWorldRight = NiVec3::UNIT_Z;

private:
    uint16_t m_usCameraFlags = 0;
    float m_aafWorldToCam[4][4] = {};
    float m_fProjScaleX = 0.0f;
    float m_fProjScaleY = 0.0f;
    NiViewVolume m_kViewFrustum;
    NiPortRect m_kPort;
    ObjectRef<NiAVObject> m_spScene;
    // The scene named by a file being loaded, held by the stream until the
    // graph is linked.
    NiAVObject* m_pkLinkedScene = nullptr;
    NiRefPtrArray<NiScreenPolygon> m_kScreenPolygons{5, 5};
    NiRefPtrArray<NiScreenTexture> m_kScreenTextures{5, 5};
    ObjectRef<NiRenderer> m_spRenderer;
    NiPlaneEq m_akFrustumPlanes[MAX_PLANES];
    uint32_t m_uiActivePlanes = 63;
    float m_fLODAdjust = 1.0f;
};
