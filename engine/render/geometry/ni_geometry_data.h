#pragma once

#include <cstdint>

#include "engine/core/math/ni_color.h"
#include "engine/core/math/ni_point2.h"
#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_vec3.h"
#include "engine/core/object/ni_object.h"

// The vertex arrays shared by every kind of geometry: positions, normals
// (optionally followed by binormals and tangents), colours and texture
// coordinate sets, with the model bound. The object owns its arrays.
class NiGeometryData : public NiObject {
    NI_DECLARE_CLASS(NiGeometryData);

public:
    enum : uint16_t {
        TEXTURE_SET_MASK = 0x003F,
        KEEP_BITS_MASK = 0x0FC0,
        NBT_MASK = 0xF000,
        DIRTY_NORMALS = 0x0002,
        CONSISTENCY_MASK = 0xF000,
        MUTABLE = 0x0000,
        STATIC = 0x4000,
        VOLATILE = 0x8000,
    };

    NiGeometryData();
    // Takes ownership of the arrays (new[]).
    NiGeometryData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                   NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags);
    ~NiGeometryData() override;

    virtual void SetActiveVertexCount(uint16_t usCount);
    virtual uint16_t GetActiveVertexCount() const;
    virtual void ComputeNormals() = 0;

    void Replace(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                 NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags);
    void CreateNormals(bool bZero);
    NiPoint2* GetTextureSet(uint16_t usSet) const;
    // Takes ownership of one set of vertex-count coordinates.
    void AppendTextureSet(const NiPoint2* pkSet);
    int CompareVertices(uint16_t usA, uint16_t usB, uint32_t uiMask) const;
    // Both outputs are new[] arrays of vertex-count entries.
    void SortVertices(uint16_t*& pusOrder, uint16_t*& pusRank, uint32_t uiMask) const;

    uint16_t GetVertexCount() const { return m_usVertices; }
    uint16_t GetID() const { return m_usID; }
    NiVec3* GetVertices() const { return m_pkVertex; }
    NiVec3* GetNormals() const { return m_pkNormal; }
    NiRGBA* GetColors() const { return m_pkColor; }
    NiPoint2* GetTextures() const { return m_pkTexture; }
    uint16_t GetTextureSets() const { return m_usDataFlags & TEXTURE_SET_MASK; }
    uint16_t GetDataFlags() const { return m_usDataFlags; }
    bool HasBinormalsAndTangents() const { return m_usDataFlags >= 0x1000; }
    // Normal vectors stored: three blocks when binormals and tangents follow.
    uint32_t GetNormalCount() const;
    NiSphere& GetBound() { return m_kBound; }
    const NiSphere& GetBound() const { return m_kBound; }

    uint16_t GetDirtyFlags() const { return m_usDirtyFlags; }
    void SetDirtyFlags(uint16_t usFlags) { m_usDirtyFlags = usFlags; }
    uint16_t GetConsistency() const { return m_usDirtyFlags & CONSISTENCY_MASK; }
    void SetConsistency(uint16_t usConsistency);
    uint8_t GetKeepFlags() const { return m_ucKeepFlags; }
    void SetKeepFlags(uint8_t ucFlags) { m_ucKeepFlags = ucFlags; }
    uint8_t GetCompressFlags() const { return m_ucCompressFlags; }
    void SetCompressFlags(uint8_t ucFlags) { m_ucCompressFlags = ucFlags; }

    // The application's draw-order group of the data, with a mark that it
    // changed since whoever groups the draws last took it.
    int32_t GetRenderGroup() const { return m_iRenderGroup; }
    void SetRenderGroup(int32_t iGroup) {
        m_iRenderGroup = iGroup;
        m_bRenderGroupChanged = true;
    }
    bool GetRenderGroupChanged() const { return m_bRenderGroupChanged; }
    void ClearRenderGroupChanged() { m_bRenderGroupChanged = false; }

    void* GetRendererData() const { return m_pvRendererData; }
    void SetRendererData(void* pvData) { m_pvRendererData = pvData; }

    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;
    uint32_t GroupBytes() const override;

protected:
    // Copies the arrays and flags into a new object of a subclass.
    void CopyMembers(NiGeometryData* pkCopy, NiCopyContext& kContext) const;
    void FitBound(uint16_t usCount);

    uint16_t m_usVertices = 0;
    uint16_t m_usID;
    NiSphere m_kBound;
    NiVec3* m_pkVertex = nullptr;
    NiVec3* m_pkNormal = nullptr;
    NiRGBA* m_pkColor = nullptr;
    NiPoint2* m_pkTexture = nullptr;
    uint16_t m_usDataFlags = 0;
    uint16_t m_usDirtyFlags = MUTABLE;
    uint8_t m_ucKeepFlags = 0;
    uint8_t m_ucCompressFlags = 0;
    uint8_t m_ucLoadedWord = 0;
    int32_t m_iRenderGroup = 0;
    bool m_bRenderGroupChanged = false;
    void* m_pvRendererData = nullptr;

private:
    static uint16_t ms_usNextID;

    void FreeArrays();
};
