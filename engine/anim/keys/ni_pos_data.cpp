/*
 * Runs the class and creation macros for NiPosData.
 */
#include "engine/anim/keys/ni_pos_data.h"

NI_IMPLEMENT_CLASS(NiPosData, NiObject)
NI_IMPLEMENT_CREATE(NiPosData)
