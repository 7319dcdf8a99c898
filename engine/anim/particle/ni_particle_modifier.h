#pragma once

#include "engine/core/object/ni_object.h"

class NiParticleModifier : public NiObject {
    NI_DECLARE_CLASS(NiParticleModifier);

public:
    NiParticleModifier() = default;
    ~NiParticleModifier() override = default;
};
