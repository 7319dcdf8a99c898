#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiFlipController : public NiTimeController {
    NI_DECLARE_CLASS(NiFlipController);

public:
    NiFlipController() = default;
    ~NiFlipController() override = default;
};
