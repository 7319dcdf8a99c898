#pragma once

#include "engine/core/scene/ni_node.h"

// The root of a figure, named "Figure%04d". While not animated it updates
// at time 0, and runs its controllers only once when asked to.
class FigureRootNode : public NiNode {
public:
    FigureRootNode() = default;

    bool bAnimated = true;
    bool bUpdateControllersOnce = false;

    void UpdateDown(float fTime, bool bRunControllers) override;
};
