/*
 * Common base of the lines, particles and triangle geometry, without a create macro.
 */
#pragma once

#include "engine/core/scene/ni_av_object.h"

class NiGeometry : public NiAVObject {
    NI_DECLARE_CLASS(NiGeometry);

public:
    NiGeometry() = default;
    ~NiGeometry() override = default;
};
