/*
 * Creatable object, not a scene object; NiRenderer::ReleaseScreenPolygon takes it to drop
 * renderer-side data.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiScreenPolygon : public NiObject {
    NI_DECLARE_CLASS(NiScreenPolygon);
    NI_DECLARE_CREATE;

public:
    NiScreenPolygon() = default;
    ~NiScreenPolygon() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
