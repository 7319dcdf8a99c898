#include "engine/anim/controller/ni_alpha_controller.h"

NI_IMPLEMENT_CLASS(NiAlphaController, NiFloatController)
