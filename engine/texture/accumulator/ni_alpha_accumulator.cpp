/*
 * Implements the class and create macros for NiAlphaAccumulator over NiBackToFrontAccumulator.
 */
#include "engine/texture/accumulator/ni_alpha_accumulator.h"

NI_IMPLEMENT_CLASS(NiAlphaAccumulator, NiBackToFrontAccumulator)
NI_IMPLEMENT_CREATE(NiAlphaAccumulator)
