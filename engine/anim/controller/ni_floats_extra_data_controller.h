#pragma once

#include "engine/anim/controller/ni_extra_data_controller.h"

class NiFloatsExtraDataController : public NiExtraDataController {
    NI_DECLARE_CLASS(NiFloatsExtraDataController);

public:
    NiFloatsExtraDataController() = default;
    ~NiFloatsExtraDataController() override = default;
};
