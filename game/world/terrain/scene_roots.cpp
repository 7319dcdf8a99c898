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

int& WorldKind() {
    // provisional: the full version is the world facade's kind, set when a world of each kind is created
    static int kind = kNoWorld;
    return kind;
}
