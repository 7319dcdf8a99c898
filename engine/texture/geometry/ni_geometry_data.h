/*
 * Common base of the geometry data classes, kept apart from NiAVObject.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiGeometryData : public NiObject {
    NI_DECLARE_CLASS(NiGeometryData);

public:
    NiGeometryData() = default;
    ~NiGeometryData() override = default;
};
