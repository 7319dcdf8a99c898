#pragma once

#include "engine/core/object/ni_object.h"

class NiUVData : public NiObject {
    NI_DECLARE_CLASS(NiUVData);

public:
    NiUVData() = default;
    ~NiUVData() override = default;
};
