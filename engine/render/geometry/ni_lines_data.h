#pragma once

#include "engine/render/geometry/ni_geometry_data.h"

// Line vertices with one connect flag each: nonzero means the line goes on
// from this vertex to the next one.
class NiLinesData : public NiGeometryData {
    NI_DECLARE_CLASS(NiLinesData);
    NI_DECLARE_CREATE;

public:
    NiLinesData() = default;
    // Takes ownership of the arrays (new[]); null flags pair the vertices.
    NiLinesData(uint16_t usVertices, NiVec3* pkVertex, NiRGBA* pkColor, NiPoint2* pkTexture,
                uint16_t usNumTextureSets, uint16_t usNBTFlags, uint8_t* pucFlags);
    ~NiLinesData() override;

    uint8_t* GetFlags() const { return m_pkFlags; }
    void ComputeNormals() override {}

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;

private:
    uint8_t* m_pkFlags = nullptr;
};
