#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiLightColorController : public NiTimeController {
    NI_DECLARE_CLASS(NiLightColorController);

public:
    NiLightColorController() = default;
    ~NiLightColorController() override = default;
};
