#pragma once

#include "engine/anim/keys/ni_single_key_data.h"

// One array of colour keys, shared by the controllers that use it.
class NiColorData : public NiSingleKeyData<NiColorKeys> {
    NI_DECLARE_CLASS(NiColorData);
    NI_DECLARE_CREATE;

public:
    NiColorData() = default;
    ~NiColorData() override = default;
};
