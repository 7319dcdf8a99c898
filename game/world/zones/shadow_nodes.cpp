#include "game/world/zones/shadow_nodes.h"

NiAVObject* WldGetFixtureShadowNode(int, bool) { return nullptr; }

NiAVObject* WldGetHouseShadowNode(int) { return nullptr; }

NiAVObject* WldGetKeepPieceShadowNode(int, int, bool) { return nullptr; }

int WldGetShadowReceivers(int, const NiVec3&, NiNode**, int) { return 0; }
