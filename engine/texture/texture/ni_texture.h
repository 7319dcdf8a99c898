#pragma once

#include "engine/core/object/ni_object_net.h"

// Base of every texture the engine draws with.
class NiTexture : public NiObjectNET {
    NI_DECLARE_CLASS(NiTexture);

public:
    NiTexture() = default;
    ~NiTexture() override = default;
};
