/*
 * A NiObject class that adds no fields and overrides ReadBody to take an object stream.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiSkinInstance : public NiObject {
    NI_DECLARE_CLASS(NiSkinInstance);
    NI_DECLARE_CREATE;

public:
    NiSkinInstance() = default;
    ~NiSkinInstance() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
