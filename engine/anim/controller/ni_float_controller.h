#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiFloatController : public NiTimeController {
    NI_DECLARE_CLASS(NiFloatController);

public:
    NiFloatController() = default;
    ~NiFloatController() override = default;
};
