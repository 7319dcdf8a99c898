#include "engine/anim/keys/ni_vis_data.h"

NI_IMPLEMENT_CLASS(NiVisData, NiObject)
