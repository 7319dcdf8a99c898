#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiUVController : public NiTimeController {
    NI_DECLARE_CLASS(NiUVController);

public:
    NiUVController() = default;
    ~NiUVController() override = default;
};
