#pragma once

#include "engine/core/object/ni_object.h"

class NiLODData : public NiObject {
    NI_DECLARE_CLASS(NiLODData);

public:
    NiLODData() = default;
    ~NiLODData() override = default;
};
