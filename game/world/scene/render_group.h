#pragma once

class NiAVObject;

// Puts every geometry of the tree that is not a particle system into the
// draw-order group, marking its data's group as changed. Volatile data
// (rewritten every frame) keeps its group. Nothing happens while render
// groups are switched off.
void SetRenderGroupRecursive(NiAVObject* pkTree, int iGroup);

// The render-group switch, on at start.
bool RenderGroupsEnabled();
void SetRenderGroupsEnabled(bool bEnabled);
