#include "engine/anim/controller/ni_keyframe_manager.h"

NI_IMPLEMENT_CLASS(NiKeyframeManager, NiTimeController)
