/*
 * Creatable sibling of NiTriShapeData under NiTriBasedGeomData, with a ReadBody that reports a
 * failure to the stream.
 */
#pragma once

#include "engine/texture/geometry/ni_tri_based_geom_data.h"

class NiTriStripsData : public NiTriBasedGeomData {
    NI_DECLARE_CLASS(NiTriStripsData);
    NI_DECLARE_CREATE;

public:
    NiTriStripsData() = default;
    ~NiTriStripsData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
