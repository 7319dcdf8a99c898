#pragma once

#include "engine/core/object/ni_object_net.h"

class NiSequenceStreamHelper : public NiObjectNET {
    NI_DECLARE_CLASS(NiSequenceStreamHelper);

public:
    NiSequenceStreamHelper() = default;
    ~NiSequenceStreamHelper() override = default;
};
