#include "engine/anim/controller/ni_floats_extra_data_controller.h"

NI_IMPLEMENT_CLASS(NiFloatsExtraDataController, NiExtraDataController)
