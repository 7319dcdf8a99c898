#include "engine/anim/controller/ni_flip_controller.h"

NI_IMPLEMENT_CLASS(NiFlipController, NiTimeController)
