#pragma once

#include "engine/core/extra/ni_extra_data.h"

class NiTextKeyExtraData : public NiExtraData {
    NI_DECLARE_CLASS(NiTextKeyExtraData);

public:
    NiTextKeyExtraData() = default;
    ~NiTextKeyExtraData() override = default;
};
