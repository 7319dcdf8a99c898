/*
 * Keeps a mesh as a flat list of 16-bit vertex indices, three per triangle, on top of the vertex
 * data handled by the base class. The class owns the index array; GetTriList hands out the raw
 * pointer without giving it up. Triangle access, index data for drawing and normal computation
 * override the base interface, so callers can treat listed triangles and strips alike.
 */
#pragma once

#include <vector>

#include "engine/render/geometry/ni_tri_based_geom_data.h"

// Indexed triangle lists: three 16-bit vertex indices per triangle, with
// optional shared-normal groups (group v lists the other vertices at vertex
// v's position).
class NiTriShapeData : public NiTriBasedGeomData {
    NI_DECLARE_CLASS(NiTriShapeData);
    NI_DECLARE_CREATE;

public:
    NiTriShapeData() = default;
    // Takes ownership of the arrays (new[]).
    NiTriShapeData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                   NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags,
                   uint16_t usTriangles, uint16_t* pusTriList);
    ~NiTriShapeData() override;

    void SetTriangles(uint16_t usTriangles, uint16_t* pusTriList);
    uint32_t GetTriListLength() const { return m_uiTriListLength; }
    uint16_t* GetTriList() const { return m_pusTriList; }
    void SetSharedNormals(std::vector<std::vector<uint16_t>> kGroups) { m_kSharedNormals = std::move(kGroups); }
    const std::vector<std::vector<uint16_t>>& GetSharedNormals() const { return m_kSharedNormals; }

    bool GetTriangleIndices(uint16_t usTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const override;
    void GetIndexData(uint16_t& usPrimitives, const uint16_t*& pusLengths, const uint16_t*& pusIndices,
                      uint32_t& uiIndexCount) const override;
    void ComputeNormals() override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiTriShapeData* pkCopy, NiCopyContext& kContext) const;

    // Counts indices, not triangles: 12 triangles give 36. It is 32 bits wide because 65535
    // triangles need 196605 indices, more than 16 bits can hold.
    uint32_t m_uiTriListLength = 0;
    uint16_t* m_pusTriList = nullptr;
    std::vector<std::vector<uint16_t>> m_kSharedNormals;
};
