#include "engine/anim/controller/ni_keyframe_controller.h"

NI_IMPLEMENT_CLASS(NiKeyframeController, NiTimeController)
