#pragma once

#include "engine/core/object/ni_object.h"

class NiKeyframeData : public NiObject {
    NI_DECLARE_CLASS(NiKeyframeData);

public:
    NiKeyframeData() = default;
    ~NiKeyframeData() override = default;
};
