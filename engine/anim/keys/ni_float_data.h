#pragma once

#include "engine/core/object/ni_object.h"

class NiFloatData : public NiObject {
    NI_DECLARE_CLASS(NiFloatData);

public:
    NiFloatData() = default;
    ~NiFloatData() override = default;
};
