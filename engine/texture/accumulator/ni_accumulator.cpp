/*
 * Ties NiAccumulator to NiObject through the class macro and adds nothing else.
 */
#include "engine/texture/accumulator/ni_accumulator.h"

NI_IMPLEMENT_CLASS(NiAccumulator, NiObject)
