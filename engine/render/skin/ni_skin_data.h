#pragma once

#include <cstdint>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/object/ni_object.h"
#include "engine/core/object/object_ref.h"

class NiSkinPartition;

// The bind pose of a skinned mesh: per bone its skin-to-bone transform, a
// bound in bone space and its vertex weights.
class NiSkinData : public NiObject {
    NI_DECLARE_CLASS(NiSkinData);
    NI_DECLARE_CREATE;

public:
    struct BoneVertData {
        uint16_t m_usVert = 0;
        float m_fWeight = 0.0f;

        bool operator==(const BoneVertData&) const = default;
    };

    class BoneData {
    public:
        BoneData() = default;
        BoneData(const BoneData&) = delete;
        BoneData& operator=(const BoneData&) = delete;
        ~BoneData() { delete[] m_pkBoneVertData; }

        NiXform m_kSkinToBone;
        NiSphere m_kBound;
        BoneVertData* m_pkBoneVertData = nullptr;
        uint16_t m_usVerts = 0;
    };

    NiSkinData();
    // Takes ownership of the records (new[]); fits each bone's bound to the
    // positions of its weighted vertices.
    NiSkinData(uint32_t uiBones, BoneData* pkBoneData, const NiXform& kRootParentToSkin,
               const NiVec3* pkPositions);
    ~NiSkinData() override;

    uint32_t GetBoneCount() const { return m_uiBones; }
    BoneData* GetBoneData() const { return m_pkBoneData; }
    const NiXform& GetRootParentToSkin() const { return m_kRootParentToSkin; }
    NiSkinPartition* GetSkinPartition() const { return m_spSkinPartition; }
    void SetSkinPartition(NiSkinPartition* pkPartition);
    // The renderer calls this once its device data are built.
    void FreeWeights();
    // The highest vertex index any weight names, plus one (0 without weights).
    uint32_t GetWeightedVertexLimit() const;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void ResolveLinks(NiObjectStream& kStream) override;
    bool EnlistLinked(NiObjectStream& kStream) override;
    void Describe(NiTextList& kTexts) const override;

private:
    ObjectRef<NiSkinPartition> m_spSkinPartition;
    NiXform m_kRootParentToSkin;
    uint32_t m_uiBones = 0;
    BoneData* m_pkBoneData = nullptr;
};
