#pragma once

#include "engine/render/geometry/ni_geometry_data.h"

// Geometry data of triangles, with uniform access to each triangle's
// vertex indices.
class NiTriBasedGeomData : public NiGeometryData {
    NI_DECLARE_CLASS(NiTriBasedGeomData);

public:
    NiTriBasedGeomData() = default;
    NiTriBasedGeomData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                       NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags,
                       uint16_t usTriangles)
        : NiGeometryData(usVertices, pkVertex, pkNormal, pkColor, pkTexture, usNumTextureSets, usNBTFlags),
          m_usTriangles(usTriangles)
    {
    }
    ~NiTriBasedGeomData() override = default;

    uint16_t GetTriangleCount() const { return m_usTriangles; }

    virtual void SetActiveTriangleCount(uint16_t usCount);
    virtual uint16_t GetActiveTriangleCount() const;
    // False (outputs untouched) when the triangle does not exist.
    virtual bool GetTriangleIndices(uint16_t usTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const;
    virtual void GetIndexData(uint16_t& usPrimitives, const uint16_t*& pusLengths,
                              const uint16_t*& pusIndices, uint32_t& uiIndexCount) const;

    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

protected:
    void CopyMembers(NiTriBasedGeomData* pkCopy, NiCopyContext& kContext) const;
    // The unit normal of triangle (i0, i1, i2); zero when degenerate.
    NiVec3 FaceNormal(uint16_t usI0, uint16_t usI1, uint16_t usI2) const;

    uint16_t m_usTriangles = 0;
};
