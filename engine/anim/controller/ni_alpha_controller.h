#pragma once

#include "engine/anim/controller/ni_float_controller.h"

class NiAlphaController : public NiFloatController {
    NI_DECLARE_CLASS(NiAlphaController);

public:
    NiAlphaController() = default;
    ~NiAlphaController() override = default;
};
