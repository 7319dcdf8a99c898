#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiKeyframeController : public NiTimeController {
    NI_DECLARE_CLASS(NiKeyframeController);

public:
    NiKeyframeController() = default;
    ~NiKeyframeController() override = default;
};
