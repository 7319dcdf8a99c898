#include "engine/anim/controller/ni_particle_system_controller.h"

NI_IMPLEMENT_CLASS(NiParticleSystemController, NiTimeController)
