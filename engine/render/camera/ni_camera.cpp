/*
 * Keeps a camera's axes, frustum planes and world-to-clip matrix in step, and uses them to map
 * between screen and world. ComputeWorldTransform takes the axes from the world rotation and then
 * calls UpdateFrustumAndMatrix, as SetViewFrustum does after a new frustum; the projection scales
 * that ProjectedSize needs are set there too. A pixel becomes a ray by way of WindowPointToRay,
 * ViewportToFrustum and ViewPointToRay, each step feeding the next.
 */
#include "engine/render/camera/ni_camera.h"

#include <cmath>

#include "engine/core/scene/ni_node.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"

NI_IMPLEMENT_CLASS(NiCamera, NiAVObject)
NI_IMPLEMENT_CREATE(NiCamera)

NiCamera::NiCamera() : m_kViewFrustum(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 2.0f, false)
{
    // Fills the axes, planes and matrix at once, so a new camera can be queried before its first
    // scene update.
    ComputeWorldTransform();
    m_kWorldBound.m_kCenter = m_worldTranslate;
}

NiCamera::~NiCamera()
{
    m_kScreenPolygons.RemoveAll();
    m_kScreenTextures.RemoveAll();
}

void NiCamera::SetViewFrustum(const NiViewVolume& kFrustum)
{
    m_kViewFrustum = kFrustum;
    UpdateFrustumAndMatrix();
}

void NiCamera::SetScene(NiAVObject* pkScene) { m_spScene = pkScene; }

void NiCamera::SetRenderer(NiRenderer* pkRenderer) { m_spRenderer = pkRenderer; }

void NiCamera::RemoveScreenPolygon(NiScreenPolygon* pkPolygon)
{
    for (uint32_t i = 0; i < m_kScreenPolygons.GetSize(); ++i) {
        if (m_kScreenPolygons.GetAt(i) == pkPolygon) {
            // The slot is emptied and the list is not closed up, so later overlays keep their
            // index. Loops over the list therefore have to skip null entries.
            m_kScreenPolygons.SetAt(i, nullptr);
            return;
        }
    }
}

void NiCamera::RemoveScreenTexture(NiScreenTexture* pkTexture)
{
    for (uint32_t i = 0; i < m_kScreenTextures.GetSize(); ++i) {
        if (m_kScreenTextures.GetAt(i) == pkTexture) {
            m_kScreenTextures.SetAt(i, nullptr);
            return;
        }
    }
}

void NiCamera::MarkScreenPolygonsChanged()
{
    for (uint32_t i = 0; i < m_kScreenPolygons.GetSize(); ++i) {
        if (NiScreenPolygon* pkPolygon = m_kScreenPolygons.GetAt(i)) {
            pkPolygon->MarkAsChanged();
        }
    }
}

void NiCamera::ClearViewport(uint32_t uiFlags)
{
    if (m_spRenderer) {
        m_spRenderer->ClearBuffer(&m_kPort, uiFlags);
    }
}

void NiCamera::PresentFrame()
{
    if (m_spRenderer) {
        m_spRenderer->PresentFrame();
    }
}

void NiCamera::ComputeWorldTransform()
{
    NiAVObject::ComputeWorldTransform();
    // Each column of the rotation is one local axis expressed in world space.
    m_kWorldDir = m_worldRotate.GetColumn(0);
    m_kWorldUp = m_worldRotate.GetColumn(1);
    m_kWorldRight = m_worldRotate.GetColumn(2);
    // Has to follow the axes, since the planes and matrix are built from them.
    UpdateFrustumAndMatrix();
}

// A camera's bound is only its position; the radius is not touched here.
void NiCamera::ComputeWorldBound() { m_kWorldBound.m_kCenter = m_worldTranslate; }

void NiCamera::UpdateFrustumAndMatrix()
{
    const NiVec3& E = m_worldTranslate;
    const NiVec3& D = m_kWorldDir;
    const NiVec3& U = m_kWorldUp;
    const NiVec3& R = m_kWorldRight;
    // In an orthographic view the four side values are world distances from the axis. In
    // perspective they are offsets at depth 1, so they act as slopes.
    const float l = m_kViewFrustum.m_fLeft, r = m_kViewFrustum.m_fRight;
    const float t = m_kViewFrustum.m_fTop, b = m_kViewFrustum.m_fBottom;
    const float n = m_kViewFrustum.m_fNear, f = m_kViewFrustum.m_fFar;
    auto Unit = [](NiVec3 kVector) {
        kVector.Unitize();
        return kVector;
    };

    m_akFrustumPlanes[NEAR_PLANE] = NiPlaneEq(D, E + D * n);
    m_akFrustumPlanes[FAR_PLANE] = NiPlaneEq(-D, E + D * f);
    if (m_kViewFrustum.m_bOrtho) {
        m_akFrustumPlanes[LEFT_PLANE] = NiPlaneEq(Unit(D.Cross(U)), E + R * l);
        m_akFrustumPlanes[RIGHT_PLANE] = NiPlaneEq(Unit(U.Cross(D)), E + R * r);
        m_akFrustumPlanes[TOP_PLANE] = NiPlaneEq(Unit(D.Cross(R)), E + U * t);
        m_akFrustumPlanes[BOTTOM_PLANE] = NiPlaneEq(Unit(R.Cross(D)), E + U * b);
    } else {
        // The side planes pass through the eye. Each normal is the cross product of an edge
        // direction and an axis, ordered to face inward: with the default axes and l = -0.5, (1,
        // 0, -0.5) x (0, 1, 0) = (0.5, 0, 1), which leans towards the view direction.
        m_akFrustumPlanes[LEFT_PLANE] = NiPlaneEq(Unit((D + R * l).Cross(U)), E);
        m_akFrustumPlanes[RIGHT_PLANE] = NiPlaneEq(Unit(U.Cross(D + R * r)), E);
        m_akFrustumPlanes[TOP_PLANE] = NiPlaneEq(Unit((D + U * t).Cross(R)), E);
        m_akFrustumPlanes[BOTTOM_PLANE] = NiPlaneEq(Unit(R.Cross(D + U * b)), E);
    }

    // Moving the eye to the origin is folded into the fourth column, so each row takes world
    // points directly.
    const float dR = -R.Dot(E), dU = -U.Dot(E), dD = -D.Dot(E);
    // The frustum needs r != l, t != b and f != n, or these reciprocals are not finite.
    const float fRL = 1.0f / (r - l), fTB = 1.0f / (t - b), fFN = 1.0f / (f - n);
    auto SetRow = [this](int iRow, const NiVec3& kAxis, float fTranslate) {
        m_aafWorldToCam[iRow][0] = kAxis.x;
        m_aafWorldToCam[iRow][1] = kAxis.y;
        m_aafWorldToCam[iRow][2] = kAxis.z;
        m_aafWorldToCam[iRow][3] = fTranslate;
    };
    m_fProjScaleX = 2.0f * fRL;
    m_fProjScaleY = 2.0f * fTB;
    if (m_kViewFrustum.m_bOrtho) {
        // Maps l to -1 and r to 1. With l = -0.5 and r = 0.5 the scale is 2 and the shift 0, so an
        // offset of 0.5 lands on 1.
        SetRow(0, R * m_fProjScaleX, m_fProjScaleX * dR - (r + l) * fRL);
        SetRow(1, U * m_fProjScaleY, m_fProjScaleY * dU - (t + b) * fTB);
        SetRow(2, D * fFN, (dD - n) * fFN);
        SetRow(3, NiVec3::ZERO, 1.0f);
    } else {
        // The shift for an off-centre frustum is multiplied by depth here, because the later
        // division by w takes that depth out again.
        SetRow(0, R * m_fProjScaleX - D * ((r + l) * fRL), m_fProjScaleX * dR - (r + l) * fRL * dD);
        SetRow(1, U * m_fProjScaleY - D * ((t + b) * fTB), m_fProjScaleY * dU - (t + b) * fTB * dD);
        // Depth after the division runs from 0 at the near plane to 1 at the far plane. With n = 1
        // and f = 2, depth 1 gives 2 * 1 - 2 = 0, and depth 2 gives (2 * 2 - 2) / 2 = 1.
        SetRow(2, D * (f * fFN), f * fFN * dD - n * f * fFN);
        // w is the distance along the view direction, so it is zero or negative for points level
        // with the eye or behind it.
        SetRow(3, D, dD);
    }
}

bool NiCamera::ViewportToFrustum(float fU, float fV, float& fX, float& fY) const
{
    const NiViewVolume& kF = m_kViewFrustum;
    // Linear mapping from port to frustum: for a port from 0 to 1 and a frustum from -0.5 to 0.5,
    // fU = 0.75 gives 0.25. The outputs are written even when the result is false, and the port
    // must have a width and height other than zero.
    fX = kF.m_fLeft + (fU - m_kPort.m_left) / (m_kPort.m_right - m_kPort.m_left) * (kF.m_fRight - kF.m_fLeft);
    fY = kF.m_fBottom + (fV - m_kPort.m_bottom) / (m_kPort.m_top - m_kPort.m_bottom) * (kF.m_fTop - kF.m_fBottom);
    return fU >= m_kPort.m_left && fU <= m_kPort.m_right && fV >= m_kPort.m_bottom && fV <= m_kPort.m_top;
}

bool NiCamera::ViewPointToRay(float fX, float fY, NiVec3& kOrigin, NiVec3& kDir) const
{
    if (m_kViewFrustum.m_bOrtho) {
        kDir = m_kWorldDir;
        kDir.Unitize();
        kOrigin = m_worldTranslate + m_kWorldRight * (fX - (m_kViewFrustum.m_fRight + m_kViewFrustum.m_fLeft)) +
                  m_kWorldUp * (fY - (m_kViewFrustum.m_fTop + m_kViewFrustum.m_fBottom));
    } else {
        kOrigin = m_worldTranslate;
        // fX and fY are offsets at depth 1, so adding them along the right and up axes to the view
        // direction gives the ray through that point.
        kDir = m_kWorldDir + m_kWorldRight * fX + m_kWorldUp * fY;
        kDir.Unitize();
    }
    return true;
}

bool NiCamera::WindowPointToRay(int32_t iX, int32_t iY, NiVec3& kOrigin, NiVec3& kDir) const
{
    float fU = 0.0f, fV = 0.0f, fX = 0.0f, fY = 0.0f;
    // The order matters: the pixel conversion fills fU and fV, which the viewport test then turns
    // into fX and fY.
    if (!m_spRenderer || !NiRenderer::ConvertPixelToUnit(float(iX), float(iY), fU, fV) ||
        !ViewportToFrustum(fU, fV, fX, fY)) {
        return false;
    }
    return ViewPointToRay(fX, fY, kOrigin, kDir);
}

bool NiCamera::LookAt(const NiVec3& kTarget, const NiVec3& kWorldUp)
{
    // Points from the target back to the camera, hence the minus sign when it becomes the view
    // column below.
    NiVec3 kDelta = m_worldTranslate - kTarget;
    // The length is squared, so this rejects targets closer than about 0.00001 units. Each early
    // return leaves the rotation as it was.
    if (kDelta.SqrLength() < 1e-10f) {
        return false;
    }
    kDelta.Unitize();
    const NiVec3 kSide = kWorldUp.UnitCross(kDelta);
    // A proper unit vector has squared length 1, so less than 0.5 means no usable side axis came
    // out, as when the up vector is parallel to the view line.
    if (kSide.SqrLength() < 0.5f) {
        return false;
    }
    const NiVec3 kUp = kDelta.UnitCross(kSide);
    if (kUp.SqrLength() < 0.5f) {
        return false;
    }
    NiMat3x3 kWorld;
    kWorld.SetColumns(-kDelta, kUp, kSide);
    if (NiNode* pkParent = GetParent()) {
        // The transpose of a rotation is its inverse, so this takes the parent's rotation out of
        // the wanted world rotation. The parent's world transform must be current.
        m_localRotate = pkParent->m_worldRotate.TransposeTimes(kWorld);
    } else {
        m_localRotate = kWorld;
    }
    // Brings the axes, planes and matrix up to date now, without waiting for a scene update.
    ComputeWorldTransform();
    ComputeWorldBound();
    return true;
}

void NiCamera::ProjectedSize(const NiSphere& kSphere, float& fSizeX, float& fSizeY) const
{
    const float fDepth = (kSphere.m_kCenter - m_worldTranslate).Dot(m_kWorldDir);
    // Level with the eye the division would blow up, so the size is reported as the largest float.
    if (std::fabs(fDepth) < 0.00001f) {
        fSizeX = fSizeY = 3.4028235e38f;
        return;
    }
    // A radius of 2 at depth 4 gives 0.5; a scale of 2 then makes it 1, half the width of the [-1,
    // 1] screen. The absolute value gives a sphere behind the camera the same size as one in
    // front.
    const float fSize = m_kViewFrustum.m_bOrtho ? kSphere.m_fRadius : kSphere.m_fRadius / std::fabs(fDepth);
    fSizeX = fSize * m_fProjScaleX;
    fSizeY = fSize * m_fProjScaleY;
}

namespace {

// Clamps a range into [lo, hi] the way the screen rectangle wants it.
void ClampRange(float& fMin, float& fMax, float fLow, float fHigh)
{
    // A range wholly outside collapses onto the nearer limit: [-3, -2] clamped to [-1, 1] becomes
    // [-1, -1].
    if (fMin < fLow) {
        fMin = fLow;
        fMax = fMax < fLow ? fLow : (fMax > fHigh ? fHigh : fMax);
    } else if (fMax > fHigh) {
        fMax = fHigh;
        if (fMin > fHigh) {
            fMin = fHigh;
        }
    }
}

}  // namespace

void NiCamera::SphereToScreenRect(const NiSphere& kSphere, NiVec3& kMin, NiVec3& kMax) const
{
    const NiVec3 kOffset = kSphere.m_kCenter - m_worldTranslate;
    const float fRadius = kSphere.m_fRadius;
    if (m_kViewFrustum.m_bOrtho) {
        kMin.z = kMax.z = 0.0f;
    } else {
        const float fDepth = kOffset.Dot(m_kWorldDir) - m_kViewFrustum.m_fNear;
        const float fRange = m_kViewFrustum.m_fFar - m_kViewFrustum.m_fNear;
        // These depths are linear between near and far, unlike the matrix's z. With near 1, far
        // 11, a centre at depth 6 and radius 2 they are 0.3 and 0.7.
        kMin.z = (fDepth - fRadius) / fRange;
        kMax.z = (fDepth + fRadius) / fRange;
    }
    // Two directions at right angles to the line of sight, one sideways and one vertical; the
    // sphere's extent is measured along them.
    const NiVec3 kSide = kOffset.UnitCross(m_kWorldUp);
    const NiVec3 kVertical = m_kWorldRight.UnitCross(kOffset);
    auto Row = [this](int iRow, const NiVec3& kPoint) {
        const float* pfRow = m_aafWorldToCam[iRow];
        return pfRow[0] * kPoint.x + pfRow[1] * kPoint.y + pfRow[2] * kPoint.z + pfRow[3];
    };
    const NiVec3 akPoints[4] = {kSphere.m_kCenter - kSide * fRadius, kSphere.m_kCenter + kSide * fRadius,
                                kSphere.m_kCenter - kVertical * fRadius, kSphere.m_kCenter + kVertical * fRadius};
    float afProjected[4];
    for (int i = 0; i < 4; ++i) {
        const float fW = Row(3, akPoints[i]);
        // A point level with or behind the eye has no usable projection, so the rectangle grows to
        // the whole screen. Only the depths still need clamping.
        if (fW <= 0.00001f) {
            kMin.x = kMin.y = -1.0f;
            kMax.x = kMax.y = 1.0f;
            ClampRange(kMin.z, kMax.z, 0.0f, 1.0f);
            return;
        }
        // The first two points give the horizontal extent from row 0, the last two the vertical
        // extent from row 1.
        afProjected[i] = Row(i < 2 ? 0 : 1, akPoints[i]) / fW;
    }
    kMin.x = std::fmin(afProjected[0], afProjected[1]);
    kMax.x = std::fmax(afProjected[0], afProjected[1]);
    kMin.y = std::fmin(afProjected[2], afProjected[3]);
    kMax.y = std::fmax(afProjected[2], afProjected[3]);
    ClampRange(kMin.x, kMax.x, -1.0f, 1.0f);
    ClampRange(kMin.y, kMax.y, -1.0f, 1.0f);
    ClampRange(kMin.z, kMax.z, 0.0f, 1.0f);
}

void NiCamera::PushPropertyState(NiPropertySet*) {}

void NiCamera::PushEffectState(NiEffectSet*) {}

// A camera met inside a scene adds nothing to what is drawn.
void NiCamera::AppendVisible(NiCamera&) {}

// Purges the overlays' data only; the scene the camera shows is not walked from here.
void NiCamera::DropRendererData(NiRenderer* pkRenderer)
{
    NiAVObject::DropRendererData(pkRenderer);
    if (!pkRenderer) {
        return;
    }
    for (uint32_t i = 0; i < m_kScreenPolygons.GetSize(); ++i) {
        if (NiScreenPolygon* pkPolygon = m_kScreenPolygons.GetAt(i)) {
            pkRenderer->PurgeScreenPolygon(pkPolygon);
        }
    }
    for (uint32_t i = 0; i < m_kScreenTextures.GetSize(); ++i) {
        if (NiScreenTexture* pkTexture = m_kScreenTextures.GetAt(i)) {
            pkRenderer->PurgeScreenTexture(pkTexture);
        }
    }
}
