#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_view_volume.h"
#include "engine/core/scene/ni_av_object.h"

// A convex polygon leading into the object behind it (normally a room):
// when seen, it narrows the camera's frustum to its screen rectangle and
// draws what lies behind through it.
class NiPortal : public NiAVObject {
    NI_DECLARE_CLASS(NiPortal);
    NI_DECLARE_CREATE;

public:
    enum : uint16_t { ACTIVE = 0x0001, IN_USE = 0x0002 };

    NiPortal() = default;
    // Copies the vertices.
    NiPortal(uint16_t usVertices, const NiVec3* pkVertices, NiAVObject* pkAdjoiner, bool bActive);
    ~NiPortal() override = default;

    bool GetActive() const { return (m_usPortalFlags & ACTIVE) != 0; }
    void SetActive(bool bActive);
    NiAVObject* GetAdjoiner() const { return m_pkAdjoiner; }
    void SetAdjoiner(NiAVObject* pkAdjoiner) { m_pkAdjoiner = pkAdjoiner; }
    uint16_t GetVertexCount() const { return static_cast<uint16_t>(m_kModelVertices.size()); }
    const NiVec3* GetWorldVertices() const { return m_kWorldVertices.data(); }

    // Narrows the frustum to the polygon's screen rectangle; false when it
    // does not narrow it (or a vertex lies behind the camera).
    bool ComputeScreenRect(const NiCamera& kCamera, NiViewVolume& kFrustum) const;

    void AppendVisible(NiCamera& kCamera) override;
    void ComputeWorldTransform() override;
    void ComputeWorldBound() override;
    void BakeTransform(const NiMat3x3& kRotate, const NiVec3& kTranslate, bool bRelative) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    void AfterLinks(NiObjectStream& kStream) override;

private:
    uint16_t m_usPortalFlags = 0;
    std::vector<NiVec3> m_kModelVertices;
    NiAVObject* m_pkAdjoiner = nullptr;
    NiSphere m_kModelBound;
    std::vector<NiVec3> m_kWorldVertices;
};
