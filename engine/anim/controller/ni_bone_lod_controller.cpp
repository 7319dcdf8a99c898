#include "engine/anim/controller/ni_bone_lod_controller.h"

NI_IMPLEMENT_CLASS(NiBoneLODController, NiTimeController)
