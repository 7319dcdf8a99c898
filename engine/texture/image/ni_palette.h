/*
 * Creatable palette object directly under NiObject; its ReadBody reports a failure to the stream.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiPalette : public NiObject {
    NI_DECLARE_CLASS(NiPalette);
    NI_DECLARE_CREATE;

public:
    NiPalette() = default;
    ~NiPalette() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
