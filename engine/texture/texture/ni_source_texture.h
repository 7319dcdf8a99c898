#pragma once

#include "engine/texture/texture/ni_texture.h"

// A texture made from an image file or from pixel data.
class NiSourceTexture : public NiTexture {
    NI_DECLARE_CLASS(NiSourceTexture);
    NI_DECLARE_CREATE;

public:
    NiSourceTexture() = default;
    ~NiSourceTexture() override = default;

    // The first live source texture other than pkSkip whose file name equals
    // the name ignoring case, or null.
    static NiTexture* FindLiveTexture(const char* pcFileName, const NiTexture* pkSkip);
};
