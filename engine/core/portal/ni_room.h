#pragma once

#include "engine/core/scene/ni_node.h"

class NiRoom : public NiNode {
    NI_DECLARE_CLASS(NiRoom);

public:
    NiRoom() = default;
    ~NiRoom() override = default;
};
