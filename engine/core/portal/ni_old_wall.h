#pragma once

#include "engine/core/scene/ni_node.h"

class NiOldWall : public NiNode {
    NI_DECLARE_CLASS(NiOldWall);

public:
    NiOldWall() = default;
    ~NiOldWall() override = default;
};
