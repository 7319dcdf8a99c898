#pragma once

#include "engine/anim/controller/ni_morpher_controller.h"

class NiGeomMorpherController : public NiMorpherController {
    NI_DECLARE_CLASS(NiGeomMorpherController);

public:
    NiGeomMorpherController() = default;
    ~NiGeomMorpherController() override = default;
};
