#pragma once

#include "engine/anim/controller/ni_float_controller.h"

// Turns its target about its local z axis by the keyed angle at every update
// in which the time changed: the key value is an increment per update.
class NiRollController : public NiFloatController {
    NI_DECLARE_CLASS(NiRollController);
    NI_DECLARE_CREATE;

public:
    NiRollController() = default;
    ~NiRollController() override = default;

    void Update(float fTime) override;
    bool IsTransformController() const override;
    bool TargetIsValid() const override;
    NiObject* MakeCopy(NiCopyContext& kContext) const override;
};
