#include "engine/anim/controller/ni_path_controller.h"

NI_IMPLEMENT_CLASS(NiPathController, NiTimeController)
