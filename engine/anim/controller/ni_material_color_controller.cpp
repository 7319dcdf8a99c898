#include "engine/anim/controller/ni_material_color_controller.h"

NI_IMPLEMENT_CLASS(NiMaterialColorController, NiTimeController)
