#include "engine/anim/keys/ni_uv_data.h"

NI_IMPLEMENT_CLASS(NiUVData, NiObject)
