#include "engine/anim/keys/ni_keyframe_data.h"

NI_IMPLEMENT_CLASS(NiKeyframeData, NiObject)
