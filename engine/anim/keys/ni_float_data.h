#pragma once

#include "engine/anim/keys/ni_single_key_data.h"

// One array of float keys, shared by the controllers that use it.
class NiFloatData : public NiSingleKeyData<NiFloatKeys> {
    NI_DECLARE_CLASS(NiFloatData);
    NI_DECLARE_CREATE;

public:
    NiFloatData() = default;
    ~NiFloatData() override = default;
};
