#pragma once

#include "engine/render/geometry/ni_tri_based_geom_data.h"

// Triangle strips: strip k of length Lk holds Lk - 2 triangles, each keeping
// the strip's winding.
class NiTriStripsData : public NiTriBasedGeomData {
    NI_DECLARE_CLASS(NiTriStripsData);
    NI_DECLARE_CREATE;

public:
    NiTriStripsData() = default;
    // Takes ownership of the arrays (new[]).
    NiTriStripsData(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor,
                    NiPoint2* pkTexture, uint16_t usNumTextureSets, uint16_t usNBTFlags,
                    uint16_t usTriangles, uint16_t usStrips, uint16_t* pusStripLengths,
                    uint16_t* pusStripLists);
    ~NiTriStripsData() override;

    void Replace(uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists);
    uint16_t GetStripCount() const { return m_usStrips; }
    uint16_t* GetStripLengths() const { return m_pusStripLengths; }
    uint16_t* GetStripLists() const { return m_pusStripLists; }
    // The number of indices in the strip lists.
    uint32_t GetStripLengthSum() const;

    bool GetTriangleIndices(uint16_t usTriangle, uint16_t& usI0, uint16_t& usI1, uint16_t& usI2) const override;
    void GetIndexData(uint16_t& usPrimitives, const uint16_t*& pusLengths, const uint16_t*& pusIndices,
                      uint32_t& uiIndexCount) const override;
    void ComputeNormals() override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
    NI_DECLARE_STREAM;
    void Describe(NiTextList& kTexts) const override;
    uint32_t GroupBytes() const override;

private:
    // Sequential access: the last triangle reached and where it lay.
    struct Cursor {
        uint16_t m_usDataID = 0xFFFF;
        uint16_t m_usTriangle = 0xFFFF;
        uint32_t m_uiStrip = 0;
        int32_t m_iInStrip = 0;
        uint32_t m_uiStripStart = 0;
    };
    static Cursor ms_kCursor;

    uint16_t m_usStrips = 0;
    uint16_t* m_pusStripLengths = nullptr;
    uint16_t* m_pusStripLists = nullptr;
};
