#pragma once

class NiNode;

// The zone-jump quads of a city, dungeon or sky city hang under one hidden
// root for zone slot 0, below the world node, at the slot's origin.

// Creates the root under the world node and builds slot 0's zone jumps in it.
void CreateIndoorJumpPointRoot(NiNode* worldNode);
// Detaches and releases the root (nothing when there is none).
void ReleaseIndoorJumpPointRoot();
// The root while an indoor world holds one, else null.
NiNode* IndoorJumpPointRoot();
