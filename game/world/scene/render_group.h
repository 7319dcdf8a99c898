#pragma once

class NiAVObject;

// Puts every geometry of the tree into the accumulator's render group.
// provisional: the full version sets the draw-order group the sorting accumulator reads on every geometry
void SetRenderGroupRecursive(NiAVObject* pkTree, int iGroup);
