/*
 * Creatable object that the image readers return from Read and fill through their private helpers.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiPixelData : public NiObject {
    NI_DECLARE_CLASS(NiPixelData);
    NI_DECLARE_CREATE;

public:
    NiPixelData() = default;
    ~NiPixelData() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
