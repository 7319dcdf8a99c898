#pragma once

#include "engine/core/object/ni_object.h"

class NiMorphData : public NiObject {
    NI_DECLARE_CLASS(NiMorphData);

public:
    NiMorphData() = default;
    ~NiMorphData() override = default;
};
