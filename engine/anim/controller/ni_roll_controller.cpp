#include "engine/anim/controller/ni_roll_controller.h"

NI_IMPLEMENT_CLASS(NiRollController, NiFloatController)
