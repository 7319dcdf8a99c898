#pragma once

#include "engine/anim/controller/ni_extra_data_controller.h"

class NiFloatExtraDataController : public NiExtraDataController {
    NI_DECLARE_CLASS(NiFloatExtraDataController);

public:
    NiFloatExtraDataController() = default;
    ~NiFloatExtraDataController() override = default;
};
