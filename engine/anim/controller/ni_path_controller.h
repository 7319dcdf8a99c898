#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiPathController : public NiTimeController {
    NI_DECLARE_CLASS(NiPathController);

public:
    NiPathController() = default;
    ~NiPathController() override = default;
};
