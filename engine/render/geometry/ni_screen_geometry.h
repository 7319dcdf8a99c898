#pragma once

#include "engine/render/geometry/ni_tri_shape.h"

// Triangle geometry meant for a screen-space camera.
class NiScreenGeometry : public NiTriShape {
    NI_DECLARE_CLASS(NiScreenGeometry);
    NI_DECLARE_CREATE;

public:
    NiScreenGeometry() = default;
    ~NiScreenGeometry() override = default;

    NiObject* MakeCopy(NiCopyContext& kContext) const override;
};
