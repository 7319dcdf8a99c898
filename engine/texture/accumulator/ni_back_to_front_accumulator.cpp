/*
 * Ties NiBackToFrontAccumulator to NiAccumulator, with no create macro.
 */
#include "engine/texture/accumulator/ni_back_to_front_accumulator.h"

NI_IMPLEMENT_CLASS(NiBackToFrontAccumulator, NiAccumulator)
