#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "game/world/terrain/textures/terrain_layer.h"

class CsvReader;
class TerrainProgramSet;
class TerrainShader;

// 1 when the terrain draws the old way (one colour texture and a detail
// texture per cell): the classic-terrain option, an adapter without the
// capability, or a zone whose terrain archive cannot be opened.
std::int32_t& OldTerrainFlag();

// The layered terrain's data: for every outdoor zone of the region its tiles
// (the 8 x 8 cells, by local x and y) and for every tile an ordered set of
// layers read from the zone's "textures.csv", kept in the tile's shader.
class TerrainManager {
public:
    TerrainManager();
    virtual ~TerrainManager();
    TerrainManager(const TerrainManager&) = delete;
    TerrainManager& operator=(const TerrainManager&) = delete;

    // Reads "textures.csv" rows (after its header) into layers of the zone's
    // tiles; 0 at the end of the table.
    virtual std::int32_t LoadLayerTable(int zone, CsvReader& reader);
    virtual std::int32_t LoadLayerTableFile(int zone, const char* path);
    virtual std::int32_t AddZone(int zone);
    virtual std::int32_t RemoveZone(int zone);
    virtual std::int32_t CreateZoneTiles(int zone);
    virtual std::int32_t CreateTile(int zone, int x, int y);
    virtual std::int32_t RemoveTile(int zone, int x, int y);
    // Drops every layer's texture and alpha map of the tile.
    virtual std::int32_t UnloadTileTextures(int zone, int x, int y);
    virtual std::int32_t SetLevel(int level);
    // Prepares the programs of the manager's level that the tile shaders draw
    // with; a failure when one of them cannot be loaded.
    std::int32_t Init();
    virtual std::int32_t AddLayer(int zone, int x, int y, TerrainLayer* layer);
    // Loads every layer's textures and alpha map; the first texture not found
    // ends the work with a failure.
    virtual std::int32_t LoadTileTexturesFromArchive(int zone, int x, int y, const char* archivePath, bool loose);
    virtual std::int32_t LoadTileTexturesFromFolder(int zone, int x, int y, const char* zoneFolder);

    bool HasTile(int zone, int x, int y) const;
    // The shader that draws the tile's layers, or null.
    TerrainShader* GetTileShader(int zone, int x, int y) const;
    int GetLayerCount(int zone, int x, int y) const;
    TerrainLayer* GetLayer(int zone, int x, int y, int k) const;
    int Level() const { return m_iLevel; }

private:
    struct Tile {
        int zone;
        int x;
        int y;
        // Its layer set holds the tile's layers and their changed flag.
        ObjectRef<TerrainShader> shader;
    };

    Tile* FindTile(int zone, int x, int y) const;
    bool HasZone(int zone) const;
    std::int32_t LoadTileTextures(int zone, int x, int y, const char* source, bool archive, bool loose);

    int m_iLevel = 1;
    // The programs every tile shader draws with, of the manager's level.
    std::unique_ptr<TerrainProgramSet> m_pkPrograms;
    std::vector<int> m_kZones;
    std::vector<std::unique_ptr<Tile>> m_kTiles;
};

// The packed alpha map of layer k of a tile (three layers share one map):
// "archive://<archive>:patchXXYY-NN.dds" or "<folder>textures/patchXXYY-NN.dds".
std::string TerrainAlphaMapName(const char* source, int x, int y, int layer, bool archive);

// The terrain texture manager of the current world, or null.
TerrainManager* GetTerrainManager();
// At zone entry: builds the layered terrain's tables from each outdoor zone's
// "ter%03d.mpk" (or falls back to the old terrain).
void WldCreateTerrainTextures();
void WldFreeTerrainTextures();
