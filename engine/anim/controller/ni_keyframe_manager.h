#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiKeyframeManager : public NiTimeController {
    NI_DECLARE_CLASS(NiKeyframeManager);

public:
    NiKeyframeManager() = default;
    ~NiKeyframeManager() override = default;
};
