#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiParticleSystemController : public NiTimeController {
    NI_DECLARE_CLASS(NiParticleSystemController);

public:
    NiParticleSystemController() = default;
    ~NiParticleSystemController() override = default;
};
