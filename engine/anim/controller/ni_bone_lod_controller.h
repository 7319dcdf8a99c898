#pragma once

#include "engine/anim/controller/ni_time_controller.h"

class NiBoneLODController : public NiTimeController {
    NI_DECLARE_CLASS(NiBoneLODController);

public:
    NiBoneLODController() = default;
    ~NiBoneLODController() override = default;
};
