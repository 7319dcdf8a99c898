#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/render/setup/render_setup.h"

// The global scene roots under which the world hangs. Code that uses a root
// a world kind does not create tests it for null. The scene root itself,
// Rendering().scene, is the render set-up's.
extern ObjectRef<NiNode> gspSky;
extern ObjectRef<NiNode> gspWorld;
extern ObjectRef<NiNode> gspTerrain;
extern ObjectRef<NiNode> gspLava;
extern ObjectRef<NiNode> gspObjects;
extern ObjectRef<NiNode> gspFigureRoot;
extern ObjectRef<NiNode> gspItemRoot;
extern ObjectRef<NiNode> gspGlobalEffectRoot;
extern ObjectRef<NiNode> gspRivers;
extern ObjectRef<NiNode> gspBrush;
// The node under which the grass layers hang (terrain worlds).
extern ObjectRef<NiNode> gspGrassRoot;

// The world kinds; 0 while no world exists.
enum WorldKindValue : int {
    kNoWorld = 0,
    kTerrainWorld = 1,
    kCityWorld = 2,
    kDungeonWorld = 3,
    kSkyCityWorld = 4,
};
int& WorldKind();
