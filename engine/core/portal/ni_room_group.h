#pragma once

#include "engine/core/scene/ni_node.h"

class NiRoomGroup : public NiNode {
    NI_DECLARE_CLASS(NiRoomGroup);

public:
    NiRoomGroup() = default;
    ~NiRoomGroup() override = default;
};
