#include "engine/anim/controller/ni_float_extra_data_controller.h"

NI_IMPLEMENT_CLASS(NiFloatExtraDataController, NiExtraDataController)
