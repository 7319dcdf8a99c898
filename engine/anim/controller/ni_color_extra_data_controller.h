#pragma once

#include "engine/anim/controller/ni_extra_data_controller.h"

class NiColorExtraDataController : public NiExtraDataController {
    NI_DECLARE_CLASS(NiColorExtraDataController);

public:
    NiColorExtraDataController() = default;
    ~NiColorExtraDataController() override = default;
};
