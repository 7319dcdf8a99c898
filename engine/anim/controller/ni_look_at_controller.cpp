#include "engine/anim/controller/ni_look_at_controller.h"

NI_IMPLEMENT_CLASS(NiLookAtController, NiTimeController)
