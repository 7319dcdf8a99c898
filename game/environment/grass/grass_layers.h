#pragma once

// The grass around the player: per layer (0 and 1) a window of 5 × 5 cells
// of 1024 units, built one cell per update, nearest first, from the zone's
// grass, density and shade maps and the region's grass types.

inline constexpr int kGrassLayers = 2;
inline constexpr int kGrassCellRecords = 25;
inline constexpr float kGrassCellSize = 1024.0f;

enum GrassCellResult : int {
    kGrassCellBuilt = 0,
    kGrassCellAlreadyBuilt = -1,
    kGrassNoFreeRecord = -2,
    kGrassNoZone = -3,
    kGrassNoTexture = -4,
    kGrassEmptyTexture = -5,
    kGrassNoMaps = -6,
};

// Keeps the layer's window around the absolute point; true when a cell was
// built. (−1, −1) empties the layer.
bool UpdateGrass(int iLayer, float fX, float fY);
// Builds cell (x / 1024 + dx, y / 1024 + dy): its record index (0 to 24) or
// a negative GrassCellResult.
int BuildGrassCell(int iLayer, float fX, float fY, int iDx, int iDy);
// Makes the layer's texture property on first use; true when it exists or
// no zone data is loaded.
bool GetGrassTexture(int iLayer);

// Every built cell moves by (−dx, −dy) when the world origin shifts.
void ShiftGrass(float fDx, float fDy);

class NiNode;
// The layer's node, null before its first update.
NiNode* GetGrassLayerNode(int iLayer);
