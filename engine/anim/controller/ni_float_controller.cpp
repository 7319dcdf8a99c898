#include "engine/anim/controller/ni_float_controller.h"

NI_IMPLEMENT_CLASS(NiFloatController, NiTimeController)
