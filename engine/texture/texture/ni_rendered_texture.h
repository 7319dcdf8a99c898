/*
 * A NiTexture subclass that adds no fields and declares no create macro.
 */
#pragma once

#include "engine/texture/texture/ni_texture.h"

class NiRenderedTexture : public NiTexture {
    NI_DECLARE_CLASS(NiRenderedTexture);

public:
    NiRenderedTexture() = default;
    ~NiRenderedTexture() override = default;
};
