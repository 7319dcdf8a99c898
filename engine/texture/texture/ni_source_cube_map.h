/*
 * A creatable NiSourceTexture subclass without added fields, whose ReadBody calls Fail on the
 * stream.
 */
#pragma once

#include "engine/texture/texture/ni_source_texture.h"

class NiSourceCubeMap : public NiSourceTexture {
    NI_DECLARE_CLASS(NiSourceCubeMap);
    NI_DECLARE_CREATE;

public:
    NiSourceCubeMap() = default;
    ~NiSourceCubeMap() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
