/*
 * Accumulator base directly under NiObject; it declares no create macro of its own.
 */
#pragma once

#include "engine/core/object/ni_object.h"

class NiAccumulator : public NiObject {
    NI_DECLARE_CLASS(NiAccumulator);

public:
    NiAccumulator() = default;
    ~NiAccumulator() override = default;
};
