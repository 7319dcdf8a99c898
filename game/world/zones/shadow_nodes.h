#pragma once

class NiAVObject;
class NiNode;
class NiVec3;

// The world's nodes that cast and receive the dynamic shadows.

// A fixture's, house's or keep piece's node: with detailFirst its detail
// node when it has one, else its base node; null for an unknown id.
// provisional: the full version reads the fixture, house and keep tables of the loaded zones
NiAVObject* WldGetFixtureShadowNode(int fixture, bool detailFirst);
NiAVObject* WldGetHouseShadowNode(int houseSlot);
NiAVObject* WldGetKeepPieceShadowNode(int keep, int piece, bool detailFirst);
// The receivers of a city, dungeon or sky-city world at a scene position
// (the piece and its neighbours, the room and the rooms of its portals, the
// sky city's nodes); their number, at most max.
// provisional: the full version asks the world of the kind for its nodes at the position
int WldGetShadowReceivers(int worldKind, const NiVec3& position, NiNode** out, int max);
