#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/collision/group/ni_collision_group.h"
#include "engine/core/object/object_ref.h"
#include "engine/core/scene/ni_node.h"
#include "game/world/city/city_tables.h"
#include "game/world/picking/multi_root_picker.h"

// One prebuilt tile of a city: its NIF scene under a tile root, the pickers
// for its footprint and collision switch, and the lists that say which tiles
// are shown with it. A tile is loaded when its root is set.
struct CityTile {
    std::unique_ptr<MultiRootPicker> footprintPicker;  // the interiors int01 to int09
    std::unique_ptr<MultiRootPicker> switchPicker;
    std::unique_ptr<NiCollisionGroup> firstGroup;
    std::unique_ptr<NiCollisionGroup> secondGroup;
    std::vector<int> nearTiles;       // adjacency 1 or 2 from this tile
    std::vector<int> adjacentTiles;   // adjacency 2
    std::vector<NiNode*> adjacentRoots;
    ObjectRef<NiNode> root;
    char nifPath[260] = {};
    char nifName[kCityTileNameSize] = {};
    NiAVObject* model = nullptr;
    NiNode* fixtures = nullptr;
    NiNode* objects = nullptr;
    NiNode* inside = nullptr;
    NiAVObject* collisionSwitch = nullptr;
};

// A city zone: up to 51 tiles laid out by their own scenes, shown around the
// tile the player stands on as the zone's adjacency matrix says.
class cCity {
public:
    static constexpr int kNoTile = -1;
    static constexpr int kOffTiles = -999;

    cCity();
    ~cCity();
    cCity(const cCity&) = delete;
    cCity& operator=(const cCity&) = delete;

    // Reads the zone's tables and tiles, hanging the tile roots under the
    // city root (not owned); the number of tiles loaded.
    int Load(const char* zoneFolder, NiNode* cityRoot);
    void Unload();

    // Gives every object under the tiles' collision switches collision code
    // 3 again: the world's name walk marks a switch's children "no test",
    // which would hide them from the switch pickers and groups.
    void RestoreSwitchCollision();

    // The tile under the point (scene coordinates): the new tile index when
    // it changed and was shown, 0 when it did not change, -999 off the tiles.
    int UpdateCurrentTile(float x, float y, float z, float time);

    int GetTileAt(float x, float y, float z) const;
    // The interior number 1 to 9 of the tile under the point, or 0.
    int GetInteriorAt(int tile, float x, float y, float z) const;

    NiNode* GetFixturesNode(int tile) const;
    NiNode* GetObjectsNode(int tile) const;
    NiNode* GetInsideNode(int tile) const;
    NiAVObject* GetModel(int tile) const;
    NiNode* GetTileRoot(int tile) const;

    NiNode* GetTileRootAt(float x, float y, float z) const;
    NiNode* GetFixturesNodeAt(float x, float y, float z) const;
    const std::vector<NiNode*>* GetAdjacentRootsAt(float x, float y, float z) const;
    NiCollisionGroup* GetFirstCollisionGroupAt(float x, float y, float z) const;
    NiCollisionGroup* GetSecondCollisionGroupAt(float x, float y, float z) const;

    // Scene -z and scene +z distances to the collision switch of the tile at
    // the point; 0 without tile, picker or hit.
    float GetDistanceDown(float x, float y, float z) const;
    float GetDistanceUp(float x, float y, float z) const;

    int CurrentTile() const { return currentTile_; }
    const char* BaseName() const { return baseName_.data(); }
    int ZoneNumber() const { return zoneNumber_; }
    const CityAdjacencyMatrix& Adjacency() const { return adjacency_; }
    const CityTile& Tile(int tile) const { return tiles_[static_cast<std::size_t>(tile)]; }

private:
    const CityTile* LoadedTile(int tile) const;
    int LoadTiles(const char* zoneFolder);
    bool LoadTile(int index, CityTile& tile);
    void BuildTileLinks();
    void ShowTileLists(int tile, bool shown, float time);
    float SwitchDistance(float x, float y, float z, float direction) const;

    std::array<CityTile, kCityTiles> tiles_;
    CityAdjacencyMatrix adjacency_{};
    int zoneNumber_ = 0;
    int currentTile_ = kNoTile;
    std::array<char, kCityTileNameSize> baseName_{};
    std::unique_ptr<MultiRootPicker> tilePicker_;
    NiNode* cityRoot_ = nullptr;
};

// Every node named "SpeedTree<N>" (not "SpeedTreeCluster...") below node gets
// a tree instance "skytree%03d" of model N mod 1000 and variant N div 1000,
// numbered from first; the next number.
int CreateSpeedTreesFromNodes(NiAVObject* node, int first);
// The tree model and variant a node name asks for; false for a name that is
// not a tree node. A negative number gives model -1, which no tree has.
bool SpeedTreeNodeModel(const char* name, int* model, int* variant);

// Switch distances of the tile's "LOD%02d" nodes (see city_lod.cpp).
void SetupTileLOD(NiNode* tileRoot);
