#pragma once

#include "engine/anim/keys/ni_single_key_data.h"

// One array of position keys, shared by the controllers that use it.
class NiPosData : public NiSingleKeyData<NiPosKeys> {
    NI_DECLARE_CLASS(NiPosData);
    NI_DECLARE_CREATE;

public:
    NiPosData() = default;
    ~NiPosData() override = default;
};
