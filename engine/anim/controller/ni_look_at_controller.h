#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiLookAtController : public NiTimeController {
    NI_DECLARE_CLASS(NiLookAtController);

public:
    NiLookAtController() = default;
    ~NiLookAtController() override = default;
};
