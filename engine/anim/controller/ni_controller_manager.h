#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiControllerManager : public NiTimeController {
    NI_DECLARE_CLASS(NiControllerManager);

public:
    NiControllerManager() = default;
    ~NiControllerManager() override = default;
};
