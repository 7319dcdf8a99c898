#pragma once

class NiAVObject;
class NiNode;
class NiVec3;

// The world's nodes that cast and receive the dynamic shadows.

// A fixture's or keep piece's node: with detailFirst its detail node (the
// "shadowcaster" object) when it has one, else its base node; null for an
// unknown id.
NiAVObject* WldGetFixtureShadowNode(int fixture, bool detailFirst);
NiAVObject* WldGetKeepPieceShadowNode(int keep, int piece, bool detailFirst);
// A player house's node, null for an empty slot.
NiAVObject* WldGetHouseShadowNode(int houseSlot);
// The receivers of a city, dungeon or sky-city world at a scene position:
// the city piece there and its neighbours (each by its first child), the
// dungeon room there and the rooms of its portals, or the nodes the sky
// city shows from its room there; their number, at most max.
int WldGetShadowReceivers(int worldKind, const NiVec3& position, NiNode** out, int max);
