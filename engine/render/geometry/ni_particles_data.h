#pragma once

#include "engine/core/math/ni_quat.h"
#include "engine/render/geometry/ni_geometry_data.h"

// Point-sprite particles: per-particle radius, size and rotation; the first
// active-count particles are live. The data are always volatile.
class NiParticlesData : public NiGeometryData {
    NI_DECLARE_CLASS(NiParticlesData);
    NI_DECLARE_CREATE;

public:
    NiParticlesData();
    // Takes ownership of the arrays (new[]); radii and sizes start at 1.
    NiParticlesData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                    NiQuat* pkRotations);
    ~NiParticlesData() override;

    // The create function of "NiRotatingParticlesData": particle data that
    // carry rotations.
    static NiObject* CreateRotatingObject();

    void RemoveParticle(uint16_t usParticle);
    void ReplaceRadii(float* pfRadii);
    void ReplaceSizes(float* pfSizes);
    float* GetRadii() const { return m_pfRadii; }
    float* GetSizes() const { return m_pfSizes; }
    NiQuat* GetRotations() const { return m_pkRotations; }
    bool IsRotatingKind() const { return m_bRotatingKind; }

    void SetActiveVertexCount(uint16_t usCount) override;
    uint16_t GetActiveVertexCount() const override { return m_usActive; }
    void ComputeNormals() override {}

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiParticlesData* pkCopy, NiCopyContext& kContext) const;

    bool m_bRotatingKind = false;
    float* m_pfRadii = nullptr;
    uint16_t m_usActive = 0;
    float* m_pfSizes = nullptr;
    NiQuat* m_pkRotations = nullptr;

private:
    // Arrays of vertex-count entries that a file left out take these.
    void FillDefaults();
};
