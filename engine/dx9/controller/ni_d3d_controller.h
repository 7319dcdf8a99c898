/*
 * Derives a controller class that adds no data or overridden behaviour here.
 */
#pragma once

#include "engine/core/controller/ni_time_controller.h"

class NiD3DController : public NiTimeController {
    NI_DECLARE_CLASS(NiD3DController);

public:
    NiD3DController() = default;
    ~NiD3DController() override = default;
};
