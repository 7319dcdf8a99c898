// The camera's NIF block, copy, comparison and viewer strings.

#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/screen/ni_screen_polygon.h"
#include "engine/render/screen/ni_screen_texture.h"

namespace {

// The first file versions to hold the flag word, the orthographic byte and the texture list.
// ReadBody and ResolveLinks must agree on the tests that concern links, or later links would go to
// the wrong owner.
constexpr uint32_t kFlagWordVersion = NiStreamVersion(10, 0, 1, 2);
constexpr uint32_t kOrthoVersion = NiStreamVersion(10, 0, 1, 5);
constexpr uint32_t kTexturesVersion = NiStreamVersion(4, 1, 0, 4);

// Files in this range, both ends included, carry one more link list that the camera reads but does
// not keep.
bool HasIgnoredLinks(uint32_t uiVersion)
{
    return uiVersion >= NiStreamVersion(10, 0, 1, 7) && uiVersion <= NiStreamVersion(10, 0, 1, 14);
}

// Takes one list's count and then that many links, keeping file order, which is also the drawing
// order.
template <class T>
void ResolveList(NiObjectStream& kStream, NiRefPtrArray<T>& kList, const char* pcReason)
{
    const uint32_t uiCount = kStream.NextLinkCount();
    for (uint32_t i = 0; i < uiCount; ++i) {
        kList.Add(kStream.NextLinkedAs<T>(pcReason));
    }
}

// Empty slots are written as well, so the count in front matches the number of links that follow.
template <class T>
void WriteList(NiObjectStream& kStream, const NiRefPtrArray<T>& kList)
{
    kStream.Write(kList.GetSize());
    for (uint32_t i = 0; i < kList.GetSize(); ++i) {
        kStream.WriteLink(kList.GetAt(i));
    }
}

// Compares slot by slot, so the same overlays in another order do not match.
template <class T>
bool SameList(const NiRefPtrArray<T>& kA, const NiRefPtrArray<T>& kB)
{
    if (kA.GetSize() != kB.GetSize()) {
        return false;
    }
    for (uint32_t i = 0; i < kA.GetSize(); ++i) {
        if (!NiObjectsMatch(kA.GetAt(i), kB.GetAt(i))) {
            return false;
        }
    }
    return true;
}

// Whether the camera can be reached from the object through the counted
// references of the scene graph: node children and camera scenes.
bool Reaches(NiAVObject* pkStart, const NiCamera* pkCamera)
{
    // Visiting each object once makes the search end on shared children and on loops.
    std::unordered_set<const NiAVObject*> kSeen;
    // A list of pending objects replaces recursion, so a deep graph cannot exhaust the call stack.
    std::vector<NiAVObject*> kPending{pkStart};
    while (!kPending.empty()) {
        NiAVObject* pkObject = kPending.back();
        kPending.pop_back();
        if (!pkObject || !kSeen.insert(pkObject).second) {
            continue;
        }
        if (pkObject == pkCamera) {
            return true;
        }
        if (auto* pkNode = NiDynamicCast<NiNode>(pkObject)) {
            for (uint32_t i = 0; i < pkNode->GetArrayCount(); ++i) {
                kPending.push_back(pkNode->GetChildAt(i));
            }
        }
        // Following other cameras catches loops that run through several of them.
        if (auto* pkOther = NiDynamicCast<NiCamera>(pkObject)) {
            kPending.push_back(pkOther->GetScene());
        }
    }
    return false;
}

}  // namespace

void NiCamera::AfterLinks(NiObjectStream& kStream)
{
    NiAVObject::AfterLinks(kStream);
    // The scene is held only once the whole graph is linked: a scene that
    // holds this camera would hold itself through it.
    NiAVObject* pkScene = std::exchange(m_pkLinkedScene, nullptr);
    // Say camera A's scene contains B and B's scene contains A. A is linked first and finds
    // nothing, as B holds no scene yet; when B's turn comes, the search goes through A into A's
    // scene, reaches B and fails the load. Without this, the counted references would keep the
    // ring alive for good.
    if (pkScene && Reaches(pkScene, this)) {
        kStream.Fail("a camera's scene holds the camera");
        return;
    }
    if (pkScene) {
        m_spScene = pkScene;
    }
}

void NiCamera::ReadBody(NiObjectStream& kStream)
{
    NiAVObject::ReadBody(kStream);
    const uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion >= kFlagWordVersion) {
        kStream.Read(m_usCameraFlags);
    } else {
        // Older files pack the camera flags into nine bits of the object's flag word, starting at
        // bit 6: a word of 0xC0 gives 3.
        m_usCameraFlags = static_cast<uint16_t>((GetStreamedFlagWord() >> 6) & 0x1FF);
    }
    NiViewVolume& kF = m_kViewFrustum;
    kStream.Read(kF.m_fLeft);
    kStream.Read(kF.m_fRight);
    kStream.Read(kF.m_fTop);
    kStream.Read(kF.m_fBottom);
    kStream.Read(kF.m_fNear);
    kStream.Read(kF.m_fFar);
    // Files without the byte mean perspective, so the value is reset and not left as it was.
    kF.m_bOrtho = false;
    if (uiVersion >= kOrthoVersion) {
        uint8_t ucOrtho = 0;
        kStream.Read(ucOrtho);
        kF.m_bOrtho = ucOrtho != 0;
    }
    kStream.Read(m_kPort.m_left);
    kStream.Read(m_kPort.m_right);
    kStream.Read(m_kPort.m_top);
    kStream.Read(m_kPort.m_bottom);
    kStream.Read(m_fLODAdjust);
    // Links come in a fixed order: scene, polygons, textures, then the ignored list. ResolveLinks
    // takes them back in the same order.
    kStream.ReadLink();
    kStream.ReadLinkList();
    if (uiVersion >= kTexturesVersion) {
        kStream.ReadLinkList();
    }
    if (HasIgnoredLinks(uiVersion)) {
        kStream.ReadLinkList();
    }
}

void NiCamera::ResolveLinks(NiObjectStream& kStream)
{
    NiAVObject::ResolveLinks(kStream);
    m_pkLinkedScene = kStream.NextLinkedAs<NiAVObject>("a camera's scene link names an object of another class");
    ResolveList(kStream, m_kScreenPolygons, "a camera's polygon link names an object of another class");
    const uint32_t uiVersion = kStream.GetFileVersion();
    if (uiVersion >= kTexturesVersion) {
        ResolveList(kStream, m_kScreenTextures, "a camera's texture link names an object of another class");
    }
    if (HasIgnoredLinks(uiVersion)) {
        // The links are taken and dropped so that the next object's links start at the right
        // place.
        const uint32_t uiCount = kStream.NextLinkCount();
        for (uint32_t i = 0; i < uiCount; ++i) {
            kStream.NextLinkedObject();
        }
    }
    // ReadBody filled the frustum directly, without SetViewFrustum, so the planes and matrix are
    // rebuilt here.
    UpdateFrustumAndMatrix();
}

bool NiCamera::EnlistLinked(NiObjectStream& kStream)
{
    // A false from the base ends the walk before the scene and overlays are visited.
    if (!NiAVObject::EnlistLinked(kStream)) {
        return false;
    }
    if (m_spScene) {
        m_spScene->EnlistLinked(kStream);
    }
    for (uint32_t i = 0; i < m_kScreenPolygons.GetSize(); ++i) {
        if (NiScreenPolygon* pkPolygon = m_kScreenPolygons.GetAt(i)) {
            pkPolygon->EnlistLinked(kStream);
        }
    }
    for (uint32_t i = 0; i < m_kScreenTextures.GetSize(); ++i) {
        if (NiScreenTexture* pkTexture = m_kScreenTextures.GetAt(i)) {
            pkTexture->EnlistLinked(kStream);
        }
    }
    return true;
}

void NiCamera::WriteBody(NiObjectStream& kStream) const
{
    NiAVObject::WriteBody(kStream);
    kStream.Write(m_usCameraFlags);
    const NiViewVolume& kF = m_kViewFrustum;
    for (float fValue : {kF.m_fLeft, kF.m_fRight, kF.m_fTop, kF.m_fBottom, kF.m_fNear, kF.m_fFar}) {
        kStream.Write(fValue);
    }
    kStream.Write(uint8_t(kF.m_bOrtho ? 1 : 0));
    for (float fValue : {m_kPort.m_left, m_kPort.m_right, m_kPort.m_top, m_kPort.m_bottom, m_fLODAdjust}) {
        kStream.Write(fValue);
    }
    kStream.WriteLink(m_spScene);
    WriteList(kStream, m_kScreenPolygons);
    WriteList(kStream, m_kScreenTextures);
}

bool NiCamera::Matches(const NiObject* pkOther) const
{
    if (!NiAVObject::Matches(pkOther)) {
        return false;
    }
    // The cast needs an object of this class, so the base comparison has to come first.
    const auto* pkCamera = static_cast<const NiCamera*>(pkOther);
    const NiViewVolume& kA = m_kViewFrustum;
    const NiViewVolume& kB = pkCamera->m_kViewFrustum;
    // Floats are compared exactly. The scene, the camera flags and the active plane mask take no
    // part, so cameras that differ only there still match.
    return kA.m_fLeft == kB.m_fLeft && kA.m_fRight == kB.m_fRight && kA.m_fTop == kB.m_fTop &&
           kA.m_fBottom == kB.m_fBottom && kA.m_fNear == kB.m_fNear && kA.m_fFar == kB.m_fFar &&
           m_kPort == pkCamera->m_kPort && m_fLODAdjust == pkCamera->m_fLODAdjust &&
           SameList(m_kScreenPolygons, pkCamera->m_kScreenPolygons) &&
           SameList(m_kScreenTextures, pkCamera->m_kScreenTextures);
}

void NiCamera::Describe(NiTextList& kTexts) const
{
    NiAVObject::Describe(kTexts);
    kTexts.Add(NiDescribeHeader("NiCamera"));
    const NiViewVolume& kF = m_kViewFrustum;
    // The orthographic flag is printed as 0 or 1.
    kTexts.Add(NiDescribeFormat("%s = (N=%g,F=%g,L=%g,R=%g,T=%g,B=%g,O=%u)", "m_kViewFrustum", kF.m_fNear,
                                kF.m_fFar, kF.m_fLeft, kF.m_fRight, kF.m_fTop, kF.m_fBottom, kF.m_bOrtho ? 1u : 0u));
    kTexts.Add(NiDescribeFormat("%s = (L=%g,R=%g,T=%g,B=%g)", "m_kPort", m_kPort.m_left, m_kPort.m_right,
                                m_kPort.m_top, m_kPort.m_bottom));
    for (auto [pcName, pkVector] : {std::pair{"m_kWorldDir", &m_kWorldDir}, std::pair{"m_kWorldUp", &m_kWorldUp},
                                    std::pair{"m_kWorldRight", &m_kWorldRight}}) {
        kTexts.Add(NiDescribeFormat("%s = (%g,%g,%g)", pcName, pkVector->x, pkVector->y, pkVector->z));
    }
}

// The scene and renderer are not carried over here, so a copy needs SetScene and SetRenderer
// before Render can draw that scene.
void NiCamera::CopyMembers(NiCamera* pkCopy, NiCopyContext& kContext) const
{
    NiAVObject::CopyMembers(pkCopy, kContext);
    pkCopy->m_usCameraFlags = m_usCameraFlags;
    pkCopy->m_kViewFrustum = m_kViewFrustum;
    pkCopy->m_kPort = m_kPort;
    pkCopy->m_fLODAdjust = m_fLODAdjust;
    pkCopy->m_uiActivePlanes = m_uiActivePlanes;
    pkCopy->m_kWorldDir = m_kWorldDir;
    pkCopy->m_kWorldUp = m_kWorldUp;
    pkCopy->m_kWorldRight = m_kWorldRight;
    // Planes and matrix are derived again from the copied axes and frustum, so both must be set
    // before this call.
    pkCopy->UpdateFrustumAndMatrix();
    for (uint32_t i = 0; i < m_kScreenPolygons.GetSize(); ++i) {
        if (const NiScreenPolygon* pkPolygon = m_kScreenPolygons.GetAt(i)) {
            // Overlays are copied, not shared, and empty slots are left out: a list of P, null, Q
            // becomes copies of P and Q, so indexes can differ from the source.
            pkCopy->m_kScreenPolygons.Add(static_cast<NiScreenPolygon*>(pkPolygon->MakeCopy(kContext)));
        }
    }
    for (uint32_t i = 0; i < m_kScreenTextures.GetSize(); ++i) {
        if (const NiScreenTexture* pkTexture = m_kScreenTextures.GetAt(i)) {
            pkCopy->m_kScreenTextures.Add(static_cast<NiScreenTexture*>(pkTexture->MakeCopy(kContext)));
        }
    }
}

NiObject* NiCamera::MakeCopy(NiCopyContext& kContext) const
{
    auto* pkCopy = new NiCamera;
    // Copying members is kept apart from creating the object, so a derived class can reuse it on
    // its own instance.
    CopyMembers(pkCopy, kContext);
    return pkCopy;
}
