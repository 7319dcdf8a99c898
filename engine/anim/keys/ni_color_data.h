#pragma once

#include "engine/core/object/ni_object.h"

class NiColorData : public NiObject {
    NI_DECLARE_CLASS(NiColorData);

public:
    NiColorData() = default;
    ~NiColorData() override = default;
};
