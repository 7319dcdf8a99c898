#include "engine/anim/controller/ni_extra_data_controller.h"

NI_IMPLEMENT_CLASS(NiExtraDataController, NiTimeController)
