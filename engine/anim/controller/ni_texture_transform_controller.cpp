#include "engine/anim/controller/ni_texture_transform_controller.h"

NI_IMPLEMENT_CLASS(NiTextureTransformController, NiTimeController)
