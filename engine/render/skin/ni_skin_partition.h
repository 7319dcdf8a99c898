#pragma once

#include <cstdint>

#include "engine/core/object/ni_object.h"

class NiSkinData;
class NiTriBasedGeomData;

// A triangle mesh split into partitions that each use a limited number of
// bones, so that the device can skin them.
class NiSkinPartition : public NiObject {
    NI_DECLARE_CLASS(NiSkinPartition);
    NI_DECLARE_CREATE;

public:
    class Partition {
    public:
        Partition() = default;
        Partition(const Partition&) = delete;
        Partition& operator=(const Partition&) = delete;
        virtual ~Partition();

        // Index count of the triangles or strips.
        uint32_t GetIndexCount() const;
        bool Matches(const Partition& kOther) const;
        void CopyFrom(const Partition& kOther);

        uint16_t* m_pusBones = nullptr;
        float* m_pfWeights = nullptr;
        uint16_t* m_pusVertexMap = nullptr;
        uint8_t* m_pucBonePalette = nullptr;
        uint16_t* m_pusTriList = nullptr;
        uint16_t* m_pusStripLengths = nullptr;
        uint16_t m_usVertices = 0;
        uint16_t m_usTriangles = 0;
        uint16_t m_usBones = 0;
        uint16_t m_usStrips = 0;
        uint16_t m_usBonesPerVertex = 0;
        void* m_pvRendererData = nullptr;
    };

    NiSkinPartition() = default;
    ~NiSkinPartition() override;

    uint32_t GetPartitionCount() const { return m_uiPartitions; }
    Partition* GetPartitions() const { return m_pkPartitions; }
    // Takes ownership of the records (new[]); the old ones are destroyed.
    void SetPartitions(Partition* pkPartitions, uint32_t uiCount);

    // Splits the mesh into partitions of at most the given bones; false,
    // changing nothing, when a vertex would lose all its influences.
    bool Build(const NiTriBasedGeomData& kTriangles, const NiSkinData& kSkin, uint8_t ucBonesPerPartition,
               uint8_t ucBonesPerVertex, bool bMakePalette);

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    uint32_t m_uiPartitions = 0;
    Partition* m_pkPartitions = nullptr;
};
