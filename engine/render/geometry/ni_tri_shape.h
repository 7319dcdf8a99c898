/*
 * Declares the indexed triangle-list shape, which leaves vertices and indices to a NiTriShapeData
 * and adds drawing, copying and description.
 */
#pragma once

#include "engine/render/geometry/ni_tri_based_geom.h"

// Only pointers to the data class appear here, so this declaration is enough; the source file
// includes the full class.
class NiTriShapeData;

// An indexed triangle list.
class NiTriShape : public NiTriBasedGeom {
    NI_DECLARE_CLASS(NiTriShape);
    NI_DECLARE_CREATE;

public:
    NiTriShape() = default;
    explicit NiTriShape(NiTriShapeData* pkData);
    // Builds its own data, which takes ownership of the arrays (new[]).
    NiTriShape(uint16_t usVertices, NiVec3* pkVertex, NiVec3* pkNormal, NiRGBA* pkColor, NiPoint2* pkTexture,
               uint16_t usNumTextureSets, uint16_t usNBTFlags, uint16_t usTriangles, uint16_t* pusTriList);
    ~NiTriShape() override = default;

    void DrawNow(NiRenderer* pkRenderer) override;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;

protected:
    const NiClassInfo* DataRecord() const override;
    void Describe(NiTextList& kTexts) const override;
};
