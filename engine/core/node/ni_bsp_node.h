#pragma once

#include "engine/core/scene/ni_node.h"

class NiBSPNode : public NiNode {
    NI_DECLARE_CLASS(NiBSPNode);
    NI_DECLARE_CREATE;

public:
    NiBSPNode() = default;
    ~NiBSPNode() override = default;

    void ReadBody(NiObjectStream& kStream) override;
};
