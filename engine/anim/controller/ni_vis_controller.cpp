#include "engine/anim/controller/ni_vis_controller.h"

NI_IMPLEMENT_CLASS(NiVisController, NiTimeController)
