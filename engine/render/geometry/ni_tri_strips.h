/*
 * Joins the general triangle geometry to strip data and the strip draw call. It adds no fields:
 * the strips live in the NiTriStripsData that is passed to or built by a constructor, so a forward
 * declaration of that class is enough here.
 */
#pragma once

#include "engine/render/geometry/ni_tri_based_geom.h"

class NiTriStripsData;

// Triangle strips.
class NiTriStrips : public NiTriBasedGeom {
    NI_DECLARE_CLASS(NiTriStrips);
    NI_DECLARE_CREATE;

public:
    NiTriStrips() = default;
    explicit NiTriStrips(NiTriStripsData* pkData);
    // Builds its own data, which takes ownership of the arrays (new[]).
    NiTriStrips(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor, NiPoint2* pkTexture,
               uint16_t usNumTextureSets, uint16_t usNBTFlags, uint16_t usTriangles, uint16_t usStrips, uint16_t* pusStripLengths, uint16_t* pusStripLists);
    ~NiTriStrips() override = default;

    void DrawNow(NiRenderer* pkRenderer) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;

protected:
    const NiClassInfo* DataRecord() const override;
    void Describe(NiTextList& kTexts) const override;
};
