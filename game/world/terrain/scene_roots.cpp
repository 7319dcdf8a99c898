#include "game/world/terrain/scene_roots.h"

#include "engine/core/scene/ni_node.h"

ObjectRef<NiNode> gspSky;
ObjectRef<NiNode> gspWorld;
ObjectRef<NiNode> gspTerrain;
ObjectRef<NiNode> gspLava;
ObjectRef<NiNode> gspObjects;
ObjectRef<NiNode> gspFigureRoot;
ObjectRef<NiNode> gspItemRoot;
ObjectRef<NiNode> gspGlobalEffectRoot;
ObjectRef<NiNode> gspRivers;
ObjectRef<NiNode> gspBrush;
ObjectRef<NiNode> gspGrassRoot;

// Each kind's create operation sets it and its destroy operation clears it.
int& WorldKind() {
    static int kind = kNoWorld;
    return kind;
}
