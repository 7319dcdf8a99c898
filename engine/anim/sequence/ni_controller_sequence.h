#pragma once

#include "engine/core/object/ni_object.h"

class NiControllerSequence : public NiObject {
    NI_DECLARE_CLASS(NiControllerSequence);

public:
    NiControllerSequence() = default;
    ~NiControllerSequence() override = default;
};
