/*
 * Creatable line geometry directly under NiGeometry; its ReadBody reports a failure to the stream.
 */
#pragma once

#include "engine/texture/geometry/ni_geometry.h"

class NiLines : public NiGeometry {
    NI_DECLARE_CLASS(NiLines);
    NI_DECLARE_CREATE;

public:
    NiLines() = default;
    ~NiLines() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
