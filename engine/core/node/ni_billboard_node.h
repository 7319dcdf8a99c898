#pragma once

#include "engine/core/scene/ni_node.h"

class NiBillboardNode : public NiNode {
    NI_DECLARE_CLASS(NiBillboardNode);
    NI_DECLARE_CREATE;

public:
    NiBillboardNode() = default;
    ~NiBillboardNode() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
