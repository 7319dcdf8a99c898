#pragma once

class NiNode;
class NiVec3;

// The terrain patch node (2048-unit patches) at the scene position shifted by
// whole patches, or null.
// provisional: the full version looks the patch up in the loaded terrain cells
NiNode* WldGetTerrainPatchAt(int dx, int dy, const NiVec3& scenePosition);
