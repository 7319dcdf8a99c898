/*
 * A direct NiObject subclass, not a NiTexture, with no fields of its own.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiTextureThumbnail : public NiObject {
    NI_DECLARE_CLASS(NiTextureThumbnail);

public:
    NiTextureThumbnail() = default;
    ~NiTextureThumbnail() override = default;
};
