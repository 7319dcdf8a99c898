#include "engine/anim/keys/ni_morph_data.h"

NI_IMPLEMENT_CLASS(NiMorphData, NiObject)
