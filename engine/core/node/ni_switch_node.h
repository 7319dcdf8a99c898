#pragma once

#include "engine/core/scene/ni_node.h"

class NiSwitchNode : public NiNode {
    NI_DECLARE_CLASS(NiSwitchNode);
    NI_DECLARE_CREATE;

public:
    NiSwitchNode() = default;
    ~NiSwitchNode() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
