#pragma once

class NiTexturingProperty;
class TerrainShader;

// The textures of each bound terrain slot's cell: in far mode a colour
// texture for the whole cell (with the detail texture on the near property
// and, in winter zones, the snow map); in near mode the layered textures of
// the cell's tile.

enum CellTextureMode : int {
    kNearTextures = 0,
    kFarTextures = 1,
};

// 1 on success or when there is nothing to do, 0 on failure.
int LoadLODTextures(int slot, int cellX, int cellY, int mode);
// Takes the texturing property off the zone mesh and drops the slot's
// properties (and unloads the tile's layer textures).
int ReleaseZoneMeshTextures(int slot);
// The shader of the tile whose layered textures the slot's near mode loaded
// last; null when none.
TerrainShader* GetSlotTileShader(int slot);
// Drops every slot's tile shader (before the texture manager goes).
void ReleaseSlotTileShaders();
// Null when the slot has none.
NiTexturingProperty* GetFarTexturingProperty(int slot);
NiTexturingProperty* GetNearTexturingProperty(int slot);
// Releases the properties of every slot, the detail and the snow textures.
void FreeCellTextures();
