/*
 * Draws whatever object lies behind a polygon, as seen through the polygon's outline on screen.
 * ComputeWorldTransform carries the model vertices into world space, ComputeScreenRect turns those
 * into a narrowed view volume, and AppendVisible lends that volume to the camera while the
 * adjoiner is visited, then restores the camera. World vertices must therefore be up to date
 * before culling. Loading runs in stages: ReadBody takes the polygon, ResolveLinks finds the
 * adjoiner and AfterLinks checks that both belong to one tree.
 */
#include "engine/core/portal/ni_portal.h"

#include <algorithm>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"

NI_IMPLEMENT_CLASS(NiPortal, NiAVObject)
NI_IMPLEMENT_CREATE(NiPortal)

namespace {

const NiAVObject* TopOf(const NiAVObject* pkObject)
{
    while (pkObject->GetParent()) {
        pkObject = pkObject->GetParent();
    }
    return pkObject;
}

}  // namespace

NiPortal::NiPortal(uint16_t usVertices, const NiVec3* pkVertices, NiAVObject* pkAdjoiner, bool bActive)
    : m_usPortalFlags(bActive ? ACTIVE : 0), m_kModelVertices(pkVertices, pkVertices + usVertices),
      m_pkAdjoiner(pkAdjoiner), m_kWorldVertices(usVertices)
{
    if (usVertices) {
        m_kModelBound.FitPoints(usVertices, m_kModelVertices.data());
    }
}

void NiPortal::SetActive(bool bActive)
{
    m_usPortalFlags = static_cast<uint16_t>(bActive ? (m_usPortalFlags | ACTIVE) : (m_usPortalFlags & ~ACTIVE));
}

void NiPortal::ComputeWorldTransform()
{
    NiAVObject::ComputeWorldTransform();
    m_kWorldVertices.resize(m_kModelVertices.size());
    for (size_t i = 0; i < m_kModelVertices.size(); ++i) {
        // Scale, then rotate, then move: with scale 2, no rotation and translation (5, 0, 0),
        // vertex (1, 0, 0) lands at (7, 0, 0).
        m_kWorldVertices[i] = m_worldRotate.Apply(m_kModelVertices[i] * m_worldScale) + m_worldTranslate;
    }
}

void NiPortal::ComputeWorldBound() { m_kWorldBound.Transform(m_kModelBound, GetWorldTransform()); }

void NiPortal::BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative)
{
    NiMat3x3 kMatrix;
    NiVec3 kOffset;
    BakeInModelSpace(kRotate, kTranslate, bRelative, kMatrix, kOffset);
    for (NiVec3& kVertex : m_kModelVertices) {
        kVertex = kMatrix.Apply(kVertex) + kOffset;
    }
    if (!m_kModelVertices.empty()) {
        m_kModelBound.FitPoints(static_cast<unsigned>(m_kModelVertices.size()), m_kModelVertices.data());
    }
}

bool NiPortal::ComputeScreenRect(const NiCamera& kCamera, NiViewVolume& kFrustum) const
{
    if (m_kWorldVertices.empty()) {
        return false;
    }
    // The transpose undoes the camera's rotation and 1/scale its scale, so c is in camera space: x
    // is depth, y up and z sideways.
    const NiMat3x3 M = kCamera.m_worldRotate.Transpose().Scaled(1.0f / kCamera.m_worldScale);
    float fHMin = 3.4028235e38f, fHMax = -3.4028235e38f, fVMin = 3.4028235e38f, fVMax = -3.4028235e38f;
    for (const NiVec3& kVertex : m_kWorldVertices) {
        const NiVec3 c = M.Apply(kVertex - kCamera.m_worldTranslate);
        float fH = c.z, fV = c.y;
        if (!kFrustum.m_bOrtho) {
            // A vertex at or behind the eye has no usable projection, so the whole test gives up
            // before any side of the frustum has changed.
            if (c.x < 1e-7f) {
                return false;
            }
            // Dividing by depth gives slopes: c = (4, 1, 2) becomes fH 0.5 and fV 0.25.
            fH = c.z / c.x;
            fV = c.y / c.x;
        }
        fHMin = std::min(fHMin, fH);
        fHMax = std::max(fHMax, fH);
        fVMin = std::min(fVMin, fV);
        fVMax = std::max(fVMax, fV);
    }
    bool bNarrowed = false;
    // A side only moves inwards. A polygon spanning 0.7 to 0.9 against a frustum from -0.5 to 0.5
    // leaves left at 0.7 and right at 0.5; the crossed sides tell AppendVisible that nothing
    // shows.
    auto Narrow = [&bNarrowed](float& fSide, float fLimit, bool bBelow) {
        if (bBelow ? fSide < fLimit : fSide > fLimit) {
            fSide = fLimit;
            bNarrowed = true;
        }
    };
    Narrow(kFrustum.m_fLeft, fHMin, true);
    Narrow(kFrustum.m_fRight, fHMax, false);
    Narrow(kFrustum.m_fBottom, fVMin, true);
    Narrow(kFrustum.m_fTop, fVMax, false);
    return bNarrowed;
}

void NiPortal::AppendVisible(NiCamera& kCamera)
{
    // IN_USE ends loops of portals that lead back to this one during the same pass.
    if ((m_usPortalFlags & IN_USE) || !(m_usPortalFlags & ACTIVE)) {
        return;
    }
    m_usPortalFlags |= IN_USE;
    NiViewVolume kFrustum = kCamera.GetViewFrustum();
    // False means the polygon covers the view, cannot be projected or has no vertices; the
    // adjoiner is then visited with the camera as it is.
    if (!ComputeScreenRect(kCamera, kFrustum)) {
        if (m_pkAdjoiner) {
            m_pkAdjoiner->AppendVisible(kCamera);
        }
    } else if (kFrustum.m_fRight > kFrustum.m_fLeft && kFrustum.m_fTop > kFrustum.m_fBottom && m_pkAdjoiner) {
        const NiViewVolume kSaved = kCamera.GetViewFrustum();
        NiPlaneEq akPlanes[NiCamera::MAX_PLANES];
        for (uint32_t i = 0; i < NiCamera::MAX_PLANES; ++i) {
            akPlanes[i] = kCamera.GetFrustumPlane(i);
        }
        const uint32_t uiMask = kCamera.GetActivePlanes();
        // 63 turns on the six lowest plane bits: a plane dropped for the wider view may cut
        // through objects in the narrowed one.
        kCamera.SetActivePlanes(63);
        kCamera.SetViewFrustum(kFrustum);
        m_pkAdjoiner->AppendVisible(kCamera);
        kCamera.SetActivePlanes(uiMask);
        kCamera.SetViewFrustum(kSaved);
        // Planes go back last, so they overwrite whatever setting the frustum did to them.
        for (uint32_t i = 0; i < NiCamera::MAX_PLANES; ++i) {
            kCamera.SetFrustumPlane(i, akPlanes[i]);
        }
    }
    m_usPortalFlags = static_cast<uint16_t>(m_usPortalFlags & ~IN_USE);
}

NiObject* NiPortal::MakeCopy(NiCopyContext&) const { return const_cast<NiPortal*>(this); }

void NiPortal::ReadBody(NiObjectStream& kStream)
{
    NiAVObject::ReadBody(kStream);
    if (kStream.GetFileVersion() >= NiStreamVersion(10, 0, 1, 2)) {
        kStream.Read(m_usPortalFlags);
    } else {
        // Older files keep the portal bits in the base flag word from bit 6 up: 0x0040 gives 1,
        // which is ACTIVE.
        m_usPortalFlags = static_cast<uint16_t>((GetStreamedFlagWord() >> 6) & 0xFF);
    }
    // A saved IN_USE bit would make AppendVisible skip the portal for good.
    m_usPortalFlags = static_cast<uint16_t>(m_usPortalFlags & ~IN_USE);
    uint16_t usIgnored = 0;
    kStream.Read(usIgnored);
    uint16_t usVertices = 0;
    kStream.Read(usVertices);
    if (usVertices && kStream.CheckCount(usVertices, 12)) {
        m_kModelVertices.resize(usVertices);
        for (NiVec3& kVertex : m_kModelVertices) {
            kVertex.Read(kStream);
        }
        m_kModelBound.FitPoints(usVertices, m_kModelVertices.data());
    }
    m_kWorldVertices.resize(m_kModelVertices.size());
    kStream.ReadLink();
}

void NiPortal::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    m_pkAdjoiner = kStream.NextLinkedAs<NiAVObject>("a portal's adjoiner link names an object of another class");
}

void NiPortal::AfterLinks(NiObjectStream& kStream)
{
    NiAVObject::AfterLinks(kStream);
    // The adjoiner is not held; it lives as long as the tree it shares with
    // the portal.
    if (m_pkAdjoiner && TopOf(m_pkAdjoiner) != TopOf(this)) {
        m_pkAdjoiner = nullptr;
        kStream.Fail("a portal's adjoiner lies outside the portal's scene");
    }
}

void NiPortal::WriteBody(NiObjectStream& kStream) const
{
    NiAVObject::WriteBody(kStream);
    kStream.Write(static_cast<uint16_t>(m_usPortalFlags & ~IN_USE));
    kStream.Write(uint16_t(0));
    kStream.Write(GetVertexCount());
    for (const NiVec3& kVertex : m_kModelVertices) {
        kVertex.Write(kStream);
    }
    kStream.WriteLink(m_pkAdjoiner);
}

bool NiPortal::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    const auto* pkPortal = static_cast<const NiPortal*>(pkOther);
    // The adjoiner is left out, so two portals with the same outline can match wherever they lead.
    return m_kModelVertices == pkPortal->m_kModelVertices && GetActive() == pkPortal->GetActive();
}
