#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiVisController : public NiTimeController {
    NI_DECLARE_CLASS(NiVisController);

public:
    NiVisController() = default;
    ~NiVisController() override = default;
};
