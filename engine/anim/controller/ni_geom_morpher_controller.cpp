#include "engine/anim/controller/ni_geom_morpher_controller.h"

NI_IMPLEMENT_CLASS(NiGeomMorpherController, NiMorpherController)
