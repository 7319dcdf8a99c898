#pragma once

#include "engine/core/scene/ni_av_object.h"

class NiPortal : public NiAVObject {
    NI_DECLARE_CLASS(NiPortal);

public:
    NiPortal() = default;
    ~NiPortal() override = default;
};
