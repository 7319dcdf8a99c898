#pragma once

#include "engine/core/property/ni_property.h"

// Binds textures to geometry: the apply mode and the maps.
class NiTexturingProperty : public NiProperty {
    NI_DECLARE_CLASS(NiTexturingProperty);

public:
    enum ApplyMode : uint32_t { APPLY_REPLACE, APPLY_DECAL, APPLY_MODULATE };

    NiTexturingProperty();

    uint32_t Type() const override { return TEXTURING; }
};
