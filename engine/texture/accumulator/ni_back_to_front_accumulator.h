/*
 * Middle step between NiAccumulator and NiAlphaAccumulator; only the latter declares the create
 * macro.
 */
#pragma once

#include "engine/texture/accumulator/ni_accumulator.h"

class NiBackToFrontAccumulator : public NiAccumulator {
    NI_DECLARE_CLASS(NiBackToFrontAccumulator);

public:
    NiBackToFrontAccumulator() = default;
    ~NiBackToFrontAccumulator() override = default;
};
