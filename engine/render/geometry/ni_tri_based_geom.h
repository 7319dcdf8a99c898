#pragma once

#include "engine/render/geometry/ni_geometry.h"

// Triangle geometry: triangle lists and strips.
class NiTriBasedGeom : public NiGeometry {
    NI_DECLARE_CLASS(NiTriBasedGeom);

public:
    NiTriBasedGeom() = default;
    explicit NiTriBasedGeom(NiGeometryData* pkData) : NiGeometry(pkData) {}
    ~NiTriBasedGeom() override = default;

    // Pointers into the data's positions; all null when the triangle or the
    // positions do not exist.
    void GetTriangle(uint16_t usTriangle, NiVec3*& pkP0, NiVec3*& pkP1, NiVec3*& pkP2) const;

    void Describe(NiTextList& kTexts) const override;
};
