/*
 * Creatable object directly under NiObject; NiRenderer::ReleaseScreenTexture takes it to drop
 * renderer-side data.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiScreenTexture : public NiObject {
    NI_DECLARE_CLASS(NiScreenTexture);
    NI_DECLARE_CREATE;

public:
    NiScreenTexture() = default;
    ~NiScreenTexture() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
