#pragma once

#include <cstdint>

class NiNode;

// The outdoor terrain world: 50 terrain zone slots bound to the cells around
// the player (slot 0 is never bound), each with its scene nodes, its 17 x 17
// zone mesh and, for the nearest cells, a group of 16 detailed patches.

inline constexpr int kTerrainSlots = 50;
inline constexpr int kCellSize = 8192;
inline constexpr int kQuadSize = 4096;
inline constexpr int kZoneNodes = 20;

struct TerrainZoneRecord {
    std::int32_t active = 0;
    std::int32_t patchGroup = 0;
    std::int32_t cellX = 0;
    std::int32_t cellY = 0;
    std::int32_t detailTexturesLoaded = 0;
};

struct TerrainStreamEntry {
    std::uint8_t slot;
    std::uint8_t cellX;
    std::uint8_t cellY;
};

struct TerrainReleaseEntry {
    std::uint8_t slot;
    std::uint8_t cellX;
    std::uint8_t cellY;
    std::uint8_t quadCount;
    std::uint8_t rootCount;
};

// What an update bound and released; the caller clears it before each call.
struct TerrainStreamReport {
    std::int32_t boundCount = 0;
    std::int32_t releasedCount = 0;
    TerrainStreamEntry bound[kTerrainSlots] = {};
    TerrainReleaseEntry released[kTerrainSlots] = {};
};

// Builds the scene roots and the terrain world; oldRivers gives the river
// root its alpha blending. Writes the progress marks 1 to 6 to "world.log".
void WldCreateTerrainWorld(bool oldRivers);
// Binds the cells within 2 of the player's cell and releases slots more than
// 3 cells away; 1 when anything was bound or released.
int WldUpdateTerrainZones(float x, float y, TerrainStreamReport& report);
// The slot (1..49) now bound to the cell, 0 when none is free.
int WldActivateTerrainZone(int cellX, int cellY);
// The lowest free slot 1..49, 0 when all are bound.
int FindFreeTerrainZone();
// Prepares the objects attached to a bound cell's quads; 0 when unbound.
int WldFinishCellObjects(int cellX, int cellY, int flags);
void WldSetWorldOrigin(std::uint32_t originX, std::uint32_t originY);
void WldDestroyTerrainRoots();
void WldFreeTerrainWorld();

// The slot bound to a cell, 0 outside 0..127 or when unbound.
int WldGetTerrainZoneAt(int cellX, int cellY);
// Null for slots outside 0..49 or while no terrain world exists.
const TerrainZoneRecord* GetTerrainZoneRecord(int slot);
NiNode* GetTerrainZoneNode(int slot);
NiNode* GetTerrainQuadRoot(int slot);
NiNode* GetTerrainMeshRoot(int slot);
NiNode* GetTerrainLightRoot(int slot);
NiNode* GetTerrainObjectRoot(int slot);
NiNode* GetTerrainZoneMeshNode(int slot);
// quad 0..3; pick nodes hold what picks see, plain nodes the rest.
NiNode* GetTerrainQuadPickNode(int slot, int quad);
NiNode* GetTerrainQuadPlainNode(int slot, int quad);
NiNode* GetRiverNode(int k);
NiNode* GetLavaNode(int k);
NiNode* GetBoundaryRoot(int k);
// A city, dungeon or sky city holds only root 0, under its world node.
NiNode* GetJumpPointRoot(int k);
