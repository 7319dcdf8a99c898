#pragma once

#include "engine/anim/controller/ni_float_controller.h"

class NiRollController : public NiFloatController {
    NI_DECLARE_CLASS(NiRollController);

public:
    NiRollController() = default;
    ~NiRollController() override = default;
};
