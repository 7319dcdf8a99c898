#pragma once

#include "engine/core/object/ni_object.h"

class NiPosData : public NiObject {
    NI_DECLARE_CLASS(NiPosData);

public:
    NiPosData() = default;
    ~NiPosData() override = default;
};
