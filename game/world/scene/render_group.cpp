#include "game/world/scene/render_group.h"

void SetRenderGroupRecursive(NiAVObject*, int) {}
