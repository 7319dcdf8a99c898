#include "engine/anim/controller/ni_light_color_controller.h"

NI_IMPLEMENT_CLASS(NiLightColorController, NiTimeController)
