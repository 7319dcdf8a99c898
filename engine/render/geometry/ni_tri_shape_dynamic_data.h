#pragma once

#include "engine/render/geometry/ni_tri_shape_data.h"

// A triangle list whose active vertex and triangle counts may be lowered at
// run time; drawing and normals use the active counts only.
class NiTriShapeDynamicData : public NiTriShapeData {
    NI_DECLARE_CLASS(NiTriShapeDynamicData);
    NI_DECLARE_CREATE;

public:
    NiTriShapeDynamicData() = default;
    // The bound is fitted to the first active-vertex-count positions.
    NiTriShapeDynamicData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                          NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags,
                          uint16_t usTriangles, uint16_t* pusTriList, uint16_t usActiveVertices,
                          uint16_t usActiveTriangles);
    ~NiTriShapeDynamicData() override = default;

    void SetActiveVertexCount(uint16_t usCount) override { m_usActiveVertices = usCount; }
    uint16_t GetActiveVertexCount() const override { return m_usActiveVertices; }
    void SetActiveTriangleCount(uint16_t usCount) override { m_usActiveTriangles = usCount; }
    uint16_t GetActiveTriangleCount() const override { return m_usActiveTriangles; }

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    uint16_t m_usActiveVertices = 0;
    uint16_t m_usActiveTriangles = 0;
};
