/*
 * Creatable camera that inherits NiCamera's planes and active mask; its ReadBody reports a failure
 * to the stream.
 */
#pragma once

#include "engine/texture/camera/ni_camera.h"

class NiScreenSpaceCamera : public NiCamera {
    NI_DECLARE_CLASS(NiScreenSpaceCamera);
    NI_DECLARE_CREATE;

public:
    NiScreenSpaceCamera() = default;
    ~NiScreenSpaceCamera() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
