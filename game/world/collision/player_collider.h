#pragma once

class NiNode;

// The local player's figure as the swept collider of the zone's groups.

// The root of the player's own figure, or null while it has none.
NiNode* PlayerFigureRoot();
// Makes the player's present figure the swept node: a new or rebuilt figure
// replaces the old one, a removed figure leaves the groups.
void KeepPlayerNodeRegistered();
// Indoor worlds, on entering another part: the groups of the part at the
// point, with the player's figure and the camera probe moved over.
void MovePlayerCollisionTo(float x, float y, float z);
