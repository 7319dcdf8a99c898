#pragma once

#include "engine/core/scene/ni_node.h"

class NiSortAdjustNode : public NiNode {
    NI_DECLARE_CLASS(NiSortAdjustNode);
    NI_DECLARE_CREATE;

public:
    NiSortAdjustNode() = default;
    ~NiSortAdjustNode() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
