#pragma once

#include <cstdint>

class NiNode;

// The fittings of keep pieces: doors, ladders and hookpoint markers.

// State 1 opens a door in use of a loaded piece (with its sound); any other
// value closes it.
void SetKeepDoorState(int door, int keep, int piece, int state);
// With on set, shows the piece's "!scl..." ladders of the keep's level tier
// and realm and makes its "sclimb" node collide; the "sclimb" node's name,
// or none.
const char* SetPieceClimbable(int piece, int keep, bool on);
// Code bits 5..7 pick the hookpoint kind (0..4), bits 0..4 its number.
// Showing hangs a marker of the kind's colour under the hookpoint node;
// hiding removes the node's children.
void SetHookpointMarker(int keep, int piece, int code, bool show);
void ClearPieceHookpointMarkers(int piece, int keep);
void ClearKeepHookpointMarkers(int keep);
// A holder node for the item's model at the point, turned by the heading in
// degrees; none when the item has no model.
NiNode* MakeKeepItemNode(int item, float x, float y, float z, float heading);
