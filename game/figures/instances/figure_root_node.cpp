/*
 * Passes updates down a figure's tree, dropping the one-shot controller request each time, even
 * while animated.
 */
#include "game/figures/instances/figure_root_node.h"

void FigureRootNode::UpdateDown(float fTime, bool bRunControllers)
{
    const bool bRun = bAnimated ? bRunControllers : bUpdateControllersOnce;
    bUpdateControllersOnce = false;
    NiNode::UpdateDown(bAnimated ? fTime : 0.0f, bRun);
}
