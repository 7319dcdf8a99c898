/*
 * Supplies the implementing half of the class macro, naming NiTimeController as the base.
 */
#include "engine/dx9/controller/ni_d3d_controller.h"

NI_IMPLEMENT_CLASS(NiD3DController, NiTimeController)
