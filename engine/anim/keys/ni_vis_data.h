#pragma once

#include "engine/core/object/ni_object.h"

class NiVisData : public NiObject {
    NI_DECLARE_CLASS(NiVisData);

public:
    NiVisData() = default;
    ~NiVisData() override = default;
};
