/*
 * Owns the one city world of the client: builds its scene nodes, tears them down and answers
 * questions about its tiles. WldCreateCityWorld hangs the shared roots under the scene, loads the
 * city below them and then reads one height grid per tile; WldDestroyCityWorld undoes this. The
 * queries in between reach the city through CurrentCity and fall back to a neutral result when
 * there is none. WldCityUpdate is the per-frame step, and it switches the active height grid along
 * with the tile.
 */
#include "game/world/kinds/city_world_kind.h"

#include <algorithm>
#include <array>
#include <memory>

#include "engine/core/property/ni_vertex_color_property.h"
#include "game/environment/heights/nhd_grids.h"
#include "game/render/setup/frame_render.h"
#include "game/world/city/city_world.h"
#include "game/world/collision/collision_groups.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/kinds/indoor_jump_points.h"
#include "game/world/kinds/indoor_lights.h"
#include "game/world/kinds/indoor_worlds.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/zones/zone_cells.h"
#include "util/text/bounded_text.h"
#include "util/text/file_names.h"

namespace {

// The time at which the new tree is updated once, between two starts of its controllers.
constexpr float kControllerPoseTime = 10.0f;
constexpr float kCeilingMargin = 64.0f;

// grids holds a height grid handle per tile, with -1 for none. It begins as zeros, so
// LoadTileGrids must fill it with -1 before the handles mean anything.
struct CityWorld {
    std::unique_ptr<cCity> city;
    ObjectRef<NiNode> worldNode;
    ObjectRef<NiNode> root;
    std::array<int, kCityTiles> grids{};
};

// The holder is empty whenever no city is built; CurrentCity and WldCityTileGrid test for that
// before using it.
std::unique_ptr<CityWorld>& World() {
    static std::unique_ptr<CityWorld> world;
    return world;
}

NiNode* AttachNewNode(NiNode* parent) {
    auto* node = new NiNode();
    if (parent != nullptr) {
        parent->AddChild(node);
    }
    return node;
}

// Tile 0 is skipped and keeps -1, as does a tile without a file. The number is padded to two
// digits: tile 7 reads the base name followed by 07.nhd in the zone's nifs folder.
void LoadTileGrids(CityWorld& world, const char* zonePath) {
    world.grids.fill(-1);
    for (int tile = 1; tile < kCityTiles; ++tile) {
        char path[512];
        FormatBounded(path, sizeof(path), "%s/nifs/%s%02d.nhd", zonePath, world.city->BaseName(), tile);
        if (FileExists(path)) {
            world.grids[static_cast<std::size_t>(tile)] = LoadNhdGrid(path);
        }
    }
}

}  // namespace

cCity* CurrentCity() { return World() ? World()->city.get() : nullptr; }

// Destroy an earlier city first: replacing the holder here frees its nodes but does not release
// its height grid handles.
void WldCreateCityWorld(const char* zonePath, ZoneSet*) {
    CurrentWorldOrigin() = WorldOrigin{};
    WorldKind() = kCityWorld;
    World() = std::make_unique<CityWorld>();
    CityWorld& world = *World();
    if (Rendering().scene == nullptr) {
        Rendering().scene = new NiNode();
    }
    gspSky = AttachNewNode(Rendering().scene);
    gspWorld = AttachNewNode(Rendering().scene);
    gspObjects = AttachNewNode(Rendering().scene);
    gspGlobalEffectRoot = AttachNewNode(gspObjects);
    world.worldNode = AttachNewNode(gspWorld);
    // The city loads into root, while the passes below run on worldNode, its parent, and so cover
    // all that was loaded.
    world.root = AttachNewNode(world.worldNode);

    world.city = std::make_unique<cCity>();
    world.city->Load(zonePath, world.root);

    NormalizeMaterialsRecursive(world.worldNode, 0);
    ApplyNodeNameFlags(world.worldNode, false, false, false, nullptr);
    world.city->RestoreSwitchCollision();
    // Vertex colours serve as the ambient and diffuse material colour. Set on worldNode, the
    // property is inherited by geometry below that has no such property of its own.
    auto* colours = new NiVertexColorProperty();
    colours->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    colours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    world.worldNode->AddProperty(colours);
    CreateIndoorJumpPointRoot(world.worldNode);

    StartControllersRecursive(world.worldNode, 1, 0);
    StartControllersRecursive(world.worldNode, 1, 1);
    world.worldNode->RunUpdate(kControllerPoseTime, true);
    StartControllersRecursive(world.worldNode, 1, 0);
    WldAddZoneLights();

    RefreshSceneObject(Rendering().scene);
    SetCameraScene(Rendering().scene);
    LoadTileGrids(world, zonePath);
}

// Works from users to owners: grids, lights and lent collision groups go while the city still
// exists, then the city, then its nodes. Without a city only the world kind is reset.
void WldDestroyCityWorld() {
    if (World()) {
        CityWorld& world = *World();
        for (int& grid : world.grids) {
            if (grid != -1) {
                ReleaseNhdGrid(grid);
                grid = -1;
            }
        }
        ClearCityZoneLights();
        ForgetLentCollisionGroups();
        world.city.reset();
        ReleaseIndoorJumpPointRoot();
        DetachFromParent(world.root);
        DetachFromParent(world.worldNode);
        World().reset();
        // The effect root hangs below gspObjects at creation, so it is taken off first. Clearing
        // each global reference keeps later code from reaching nodes of a world that is gone.
        for (ObjectRef<NiNode>* root : {&gspGlobalEffectRoot, &gspObjects, &gspWorld, &gspSky}) {
            DetachFromParent(*root);
            *root = nullptr;
        }
        // The scene node itself stays for the next world, which reuses it when it is not null.
        if (Rendering().scene != nullptr) {
            RefreshSceneObject(Rendering().scene);
        }
    }
    // The kind is cleared only if it still names the city, so a kind set by another world
    // survives.
    if (WorldKind() == kCityWorld) {
        WorldKind() = kNoWorld;
    }
}

bool WldCityUpdate(float x, float y, float z) {
    cCity* city = CurrentCity();
    if (city == nullptr) {
        return false;
    }
    const int tile = city->UpdateCurrentTile(x, y, -z, 0.0f);
    if (tile <= 0) {
        return false;
    }
    // Cleared before the lookup, so that a tile without a grid does not keep the previous tile's
    // grid active.
    ClearActiveHeightGrid(0);
    const int grid = WldCityTileGrid(tile);
    if (grid != -1) {
        SetActiveHeightGrid(tile, grid);
    }
    return true;
}

// Out-of-range tiles, such as the -1 for no tile, give -1 instead of indexing the array.
int WldCityTileGrid(int tile) {
    if (!World() || tile < 0 || tile >= kCityTiles) {
        return -1;
    }
    return World()->grids[static_cast<std::size_t>(tile)];
}

int WldCityGetTileAt(float x, float y, float z) {
    return CurrentCity() != nullptr ? CurrentCity()->GetTileAt(x, y, -z) : -1;
}

NiNode* WldCityGetTileRoot(int tile) { return CurrentCity() != nullptr ? CurrentCity()->GetTileRoot(tile) : nullptr; }

NiNode* WldCityGetTileRootAt(float x, float y, float z) {
    return CurrentCity() != nullptr ? CurrentCity()->GetTileRootAt(x, y, z) : nullptr;
}

NiNode* WldCityGetFixturesNode(int tile) {
    return CurrentCity() != nullptr ? CurrentCity()->GetFixturesNode(tile) : nullptr;
}

NiNode* WldCityGetFixturesNodeAt(float x, float y, float z) {
    return CurrentCity() != nullptr ? CurrentCity()->GetFixturesNodeAt(x, y, z) : nullptr;
}

const std::vector<NiNode*>* WldCityGetAdjacentRootsAt(float x, float y, float z) {
    return CurrentCity() != nullptr ? CurrentCity()->GetAdjacentRootsAt(x, y, z) : nullptr;
}

NiAVObject* WldCityGetModel(int tile) { return CurrentCity() != nullptr ? CurrentCity()->GetModel(tile) : nullptr; }

NiCollisionGroup* WldCityGetFirstCollisionGroupAt(float x, float y, float z) {
    return CurrentCity() != nullptr ? CurrentCity()->GetFirstCollisionGroupAt(x, y, -z) : nullptr;
}

NiCollisionGroup* WldCityGetSecondCollisionGroupAt(float x, float y, float z) {
    return CurrentCity() != nullptr ? CurrentCity()->GetSecondCollisionGroupAt(x, y, -z) : nullptr;
}

namespace {

// Null, for a missing city or node, lets each caller put in its own global root.
NiNode* TileNodeAt(float x, float y, float z) {
    cCity* city = CurrentCity();
    if (city == nullptr) {
        return nullptr;
    }
    const int tile = city->GetTileAt(x, y, z);
    return city->GetInteriorAt(tile, x, y, z) != 0 ? city->GetInsideNode(tile) : city->GetObjectsNode(tile);
}

}  // namespace

NiNode* WldCityGetObjectNodeAt(float x, float y, float z) {
    NiNode* node = TileNodeAt(x, y, z);
    return node != nullptr ? node : gspObjects.Get();
}

NiNode* WldCityGetEffectNodeAt(float x, float y, float z) {
    NiNode* node = TileNodeAt(x, y, z);
    return node != nullptr ? node : gspGlobalEffectRoot.Get();
}

// The query starts 64 above zTop. With z 100 and zTop 150, e is 114 and the scene z is -214; a
// distance of 20 gives a height of 134 above z. A distance of 0 means no hit and leaves height
// unwritten.
bool WldCityGetDistanceDown(float x, float y, float z, float zTop, float* height) {
    cCity* city = CurrentCity();
    if (city == nullptr) {
        return false;
    }
    const float e = zTop - z + kCeilingMargin;
    const float d = city->GetDistanceDown(x, y, -z - e);
    if (d == 0.0f) {
        return false;
    }
    *height = e + d;
    return true;
}

// The query starts at least 64 above z, so a floor slightly higher than the point is still found.
// With z 100 and zTop 150, s is 64; a distance of 70 gives 6, a floor 6 below z, and 60 gives -4,
// a floor 4 above it.
int WldCityGetDistanceUp(float x, float y, float z, float zTop, float* height) {
    cCity* city = CurrentCity();
    if (city == nullptr) {
        return 0;
    }
    const float s = std::max(zTop - z, kCeilingMargin);
    const float d = city->GetDistanceUp(x, y, -z - s);
    if (d == 0.0f) {
        return 0;
    }
    *height = d - s;
    return 1;
}

int WldCityCollectDoors(int zone, std::vector<DoorNodeInfo>& infos) {
    cCity* city = CurrentCity();
    int count = 0;
    for (int tile = 0; city != nullptr && tile < kCityTiles; ++tile) {
        count += CollectDoorNodes(city->GetTileRoot(tile), tile, zone, infos, kAllDoorKinds);
    }
    return count;
}
