#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiMorpherController : public NiTimeController {
    NI_DECLARE_CLASS(NiMorpherController);

public:
    NiMorpherController() = default;
    ~NiMorpherController() override = default;
};
