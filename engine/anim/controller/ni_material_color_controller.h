#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiMaterialColorController : public NiTimeController {
    NI_DECLARE_CLASS(NiMaterialColorController);

public:
    NiMaterialColorController() = default;
    ~NiMaterialColorController() override = default;
};
