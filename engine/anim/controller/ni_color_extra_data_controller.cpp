#include "engine/anim/controller/ni_color_extra_data_controller.h"

NI_IMPLEMENT_CLASS(NiColorExtraDataController, NiExtraDataController)
