#include "engine/anim/controller/ni_morpher_controller.h"

NI_IMPLEMENT_CLASS(NiMorpherController, NiTimeController)
