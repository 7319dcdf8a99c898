#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiTextureTransformController : public NiTimeController {
    NI_DECLARE_CLASS(NiTextureTransformController);

public:
    NiTextureTransformController() = default;
    ~NiTextureTransformController() override = default;
};
