#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class NiAVObject;
class NiSkinData;

// Binds one skin data to the bone nodes of a scene and to a root parent;
// deforms vertices in software and computes the skinned bound.
class NiSkinInstance : public NiObject {
    NI_DECLARE_CLASS(NiSkinInstance);
    NI_DECLARE_CREATE;

public:
    NiSkinInstance() = default;
    // The bones (not counted) follow the skin data's bone order.
    NiSkinInstance(NiSkinData* pkSkinData, NiAVObject* pkRootParent, NiAVObject* const* ppkBones);
    ~NiSkinInstance() override;

    NiSkinData* GetSkinData() const { return m_spSkinData; }
    NiAVObject* GetRootParent() const { return m_pkRootParent; }
    NiAVObject* const* GetBones() const { return m_kBones.data(); }
    uint32_t GetBoneCount() const { return static_cast<uint32_t>(m_kBones.size()); }

    // The union of the bones' bounds in the mesh's model space.
    void ComputeBound(NiSphere& kBound) const;
    // Blends bind-pose vertices by the bones' current transforms. Outputs use
    // the stride in bytes; normals, binormals and tangents are optional (the
    // last two need three blocks of bind normals). Weights naming a vertex
    // at or past the vertex count are skipped.
    void BlendVertices(const NiVec3* pkBindPositions, const NiVec3* pkBindNormals, uint32_t uiVertices,
                       NiVec3* pkPositions, NiVec3* pkNormals, NiVec3* pkBinormals, NiVec3* pkTangents,
                       uint32_t uiStride) const;

    // Words owned by the renderer.
    int32_t m_iRendererIndex = -1;
    uint32_t m_auiRendererWords[4] = {0, 0, 0, 0};
    // The renderer's skinning matrices, kept between draws: one matrix per
    // bone (16 floats for 4x4 matrices, 12 for the 3x4 rows that shader
    // constants take), the frame they were made in, and the skin-to-world
    // matrix (16 floats, or none).
    struct RendererMatrices {
        std::unique_ptr<float[]> m_pfBones;
        uint32_t m_uiBoneCount = 0;
        uint32_t m_uiRegistersPerBone = 3;
        uint32_t m_uiFrameID = UINT32_MAX;
        std::unique_ptr<float[]> m_pfSkinToWorld;
    };
    RendererMatrices m_kRendererMatrices;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    ObjectRef<NiSkinData> m_spSkinData;
    NiAVObject* m_pkRootParent = nullptr;
    std::vector<NiAVObject*> m_kBones;
};
