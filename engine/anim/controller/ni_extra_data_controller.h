#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiExtraDataController : public NiTimeController {
    NI_DECLARE_CLASS(NiExtraDataController);

public:
    NiExtraDataController() = default;
    ~NiExtraDataController() override = default;
};
