#include "engine/anim/controller/ni_uv_controller.h"

NI_IMPLEMENT_CLASS(NiUVController, NiTimeController)
