#include "engine/anim/controller/ni_controller_manager.h"

NI_IMPLEMENT_CLASS(NiControllerManager, NiTimeController)
