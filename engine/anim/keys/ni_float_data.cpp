/*
 * Registers the float key data class; its behaviour comes from NiSingleKeyData.
 */
#include "engine/anim/keys/ni_float_data.h"

NI_IMPLEMENT_CLASS(NiFloatData, NiObject)
NI_IMPLEMENT_CREATE(NiFloatData)
