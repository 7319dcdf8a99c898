#pragma once

#include "engine/core/object/ni_object.h"

class NiSequence : public NiObject {
    NI_DECLARE_CLASS(NiSequence);

public:
    NiSequence() = default;
    ~NiSequence() override = default;
};
