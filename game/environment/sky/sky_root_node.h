#pragma once

#include "engine/core/scene/ni_node.h"

// The node that holds the skies: after its children are culled it can have
// the renderer clear the depth buffer, so that the sky's models never
// depth-fight with the world.
class SkyRootNode : public NiNode {
public:
    SkyRootNode() = default;

    void AppendVisible(NiCamera& camera) override;

    float farDistance = 0.0f;  // 0: no override
    bool clearDepth = false;
    bool lightsOff = false;
};
