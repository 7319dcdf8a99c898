/*
 * Registers the colour key data class; its behaviour comes from NiSingleKeyData.
 */
#include "engine/anim/keys/ni_color_data.h"

NI_IMPLEMENT_CLASS(NiColorData, NiObject)
NI_IMPLEMENT_CREATE(NiColorData)
