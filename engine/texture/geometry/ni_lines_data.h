/*
 * Creatable data class that parallels NiLines, but descends from NiGeometryData and so is no scene
 * object.
 */
#pragma once

#include "engine/texture/geometry/ni_geometry_data.h"

class NiLinesData : public NiGeometryData {
    NI_DECLARE_CLASS(NiLinesData);
    NI_DECLARE_CREATE;

public:
    NiLinesData() = default;
    ~NiLinesData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
