#pragma once

#include "engine/core/node/ni_switch_node.h"

class NiLODNode : public NiSwitchNode {
    NI_DECLARE_CLASS(NiLODNode);
    NI_DECLARE_CREATE;

public:
    NiLODNode() = default;
    ~NiLODNode() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
