/*
 * Creatable accumulator that adds no state or overrides to NiBackToFrontAccumulator, only the two
 * macros.
 */
#pragma once

#include "engine/texture/accumulator/ni_back_to_front_accumulator.h"

class NiAlphaAccumulator : public NiBackToFrontAccumulator {
    NI_DECLARE_CLASS(NiAlphaAccumulator);
    NI_DECLARE_CREATE;

public:
    NiAlphaAccumulator() = default;
    ~NiAlphaAccumulator() override = default;
};
