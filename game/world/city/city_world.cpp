/*
 * Loads a city zone's tile scenes, finds the tile under a point and switches the surrounding tiles
 * on and off as that tile changes. Load reads the tables, builds the named tiles and then links
 * them through the adjacency matrix, which needs them all in place. Position queries pick along
 * the z axis against footprints whose node names carry the tile index, then read that tile's
 * nodes, groups or pickers. A tile counts as loaded once its root is set. The link lists are only
 * appended to, so Unload must come before a second Load.
 */
#include "game/world/city/city_world.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry.h"
#include "game/render/textures/texture_palettes.h"
#include "game/world/log_hooks.h"
#include "game/world/patches/nif_patches.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/render_group.h"
#include "game/world/scene/scene_helpers.h"
#include "util/archive/archive_file.h"
#include "util/text/bounded_text.h"

namespace {

constexpr int kTileRenderGroup = 17;
constexpr float kModelOffsetXY = 32000.0f;
constexpr float kModelOffsetZ = -8000.0f;
constexpr const char* kFootprint = "ext00 (footprint)";
constexpr std::size_t kFootprintNumberAt = 18;  // after "ext00 (footprint) "
constexpr int kInteriors = 9;
constexpr int kInteriorPrefix = 5;
constexpr int kInteriorNumberAt = 3;

const NiVec3 kUp(0.0f, 0.0f, 1.0f);
const NiVec3 kDown(0.0f, 0.0f, -1.0f);

// The nearest hit of a pick along the direction, or null.
const NiRayPickResult* PickNearest(MultiRootPicker* picker, float x, float y, float z, const NiVec3& direction) {
    // A tile without footprints or a collision switch has no picker, and that counts as a miss.
    if (picker == nullptr || picker->Pick(NiVec3(x, y, z), direction) == 0) {
        return nullptr;
    }
    return NearestPickResult(*picker);
}

// The names that matter sit on the node above the object hit. A missing parent or name gives an
// empty string, so callers can compare without a null test.
const char* ParentName(const NiRayPickResult& hit) {
    const NiNode* parent = hit.m_spObject->GetParent();
    return parent != nullptr && parent->GetName() != nullptr ? parent->GetName() : "";
}

// "%s/NIFS/%s" with the name's extension replaced by "npk".
void TilePackPath(const char* zoneFolder, const char* name, char* out, std::size_t size) {
    const char* dot = std::strrchr(name, '.');
    // A name without a dot is its own stem. The length is an int because "%.*s" takes its
    // precision as one.
    const int stem = static_cast<int>(dot != nullptr ? dot - name : static_cast<std::ptrdiff_t>(std::strlen(name)));
    FormatBounded(out, size, "%s/NIFS/%.*s.npk", zoneFolder, stem, name);
}

// The first top-level object that is a node or a geometry.
ObjectRef<NiAVObject> ReadTileModel(const char* packPath, const char* name) {
    ArchiveFile pack;
    if (!pack.Open(packPath, true) || !pack.HasEntry(name)) {
        WorldCriticalLog("*** Could not open %s:%s\n", packPath, name);
        return nullptr;
    }
    std::uint32_t size = 0;
    const std::uint8_t* data = pack.ReadEntry(name, &size);
    NiObjectStream stream;
    PrepareNifStream(kWorldPalette, stream);
    if (data == nullptr || !stream.LoadBuffer(reinterpret_cast<const char*>(data), size)) {
        return nullptr;
    }
    for (std::uint32_t i = 0; i < stream.GetTopCount(); ++i) {
        NiObject* top = stream.GetTopObject(i);
        if (NiDynamicCast<NiNode>(top) != nullptr || NiDynamicCast<NiGeometry>(top) != nullptr) {
            // The returned reference keeps the model alive after the stream is gone.
            return static_cast<NiAVObject*>(top);
        }
    }
    return nullptr;
}

// The node starts culled and is shown later by UpdateCurrentTile. The parent holds the reference,
// so the returned pointer is good only while the parent keeps the node.
NiNode* AttachNamedNode(NiNode& parent, const char* name) {
    auto* node = new NiNode();
    node->SetName(name);
    node->SetAppCulled(true);
    parent.AddChild(node);
    return node;
}

void SetShown(NiAVObject* object, bool shown, float time) {
    if (object != nullptr) {
        object->SetAppCulled(!shown);
        object->RunUpdate(time, false);
    }
}

// Interiors must be numbered without a gap: with int01 and int03 but no int02 the search ends
// after int01. A match that is not a node is passed over without ending it.
void FindInteriors(NiAVObject& footprints, MultiRootPicker& picker) {
    for (int j = 1; j <= kInteriors; ++j) {
        char name[8];
        FormatBounded(name, sizeof(name), "int%02d", j);
        NiAVObject* interior = FindObjectByPrefix(&footprints, name, kInteriorPrefix);
        if (interior == nullptr) {
            return;
        }
        if (auto* node = NiDynamicCast<NiNode>(interior)) {
            picker.m_kTargets.emplace_back(node);
        }
    }
}

// Descends through child nodes at any depth and skips empty child slots.
void SetTriangleCollision(NiAVObject* object) {
    SetCollisionMode(object, kCollideTriangles);
    if (const auto* node = NiDynamicCast<NiNode>(object)) {
        for (std::uint32_t i = 0; i < node->GetArrayCount(); ++i) {
            if (NiAVObject* child = node->GetChildAt(i)) {
                SetTriangleCollision(child);
            }
        }
    }
}

}  // namespace

cCity::cCity() = default;

// The city root is not owned, so it must still exist here unless Unload has already run and
// cleared the pointer.
cCity::~cCity() { Unload(); }

// The range check also turns away kNoTile, so the position queries can pass the result of
// GetTileAt straight in and get null off the tiles.
const CityTile* cCity::LoadedTile(int tile) const {
    if (tile < 0 || tile >= kCityTiles || !tiles_[static_cast<std::size_t>(tile)].root) {
        return nullptr;
    }
    return &tiles_[static_cast<std::size_t>(tile)];
}

int cCity::Load(const char* zoneFolder, NiNode* cityRoot) {
    const std::size_t length = std::strlen(zoneFolder);
    // The zone number is read from the last three characters: a folder ending in "026" gives 26
    // and so the archive "DAT026.MPK". A path of three characters or fewer is read whole.
    zoneNumber_ = std::atoi(zoneFolder + (length > 3 ? length - 3 : 0));
    cityRoot_ = cityRoot;
    return LoadTiles(zoneFolder);
}

int cCity::LoadTiles(const char* zoneFolder) {
    char archive[512];
    FormatBounded(archive, sizeof(archive), "%s/DAT%03d.MPK", zoneFolder, zoneNumber_);
    CityTileList list;
    // Both results are ignored: a missing tile list loads no tiles and Load returns 0, while a
    // missing matrix leaves every tile visible.
    ReadCityTileList(archive, list);
    ReadCityAdjacency(archive, adjacency_);
    baseName_ = list.baseName;

    tilePicker_ = std::make_unique<MultiRootPicker>();
    tilePicker_->m_bFrontFacesOnly = false;
    int count = 0;
    for (int index = 0; index < kCityTiles; ++index) {
        CityTile& tile = tiles_[static_cast<std::size_t>(index)];
        const char* name = list.names[static_cast<std::size_t>(index)].data();
        if (name[0] == '\0') {
            continue;
        }
        CopyBounded(tile.nifName, sizeof(tile.nifName), name);
        TilePackPath(zoneFolder, name, tile.nifPath, sizeof(tile.nifPath));
        if (LoadTile(index, tile)) {
            ++count;
        }
    }
    // The call returns the next free tree number. Numbering starts at 1, so a result above 1 means
    // tree nodes were found, and the city is updated once more.
    if (cityRoot_ != nullptr && CreateSpeedTreesFromNodes(cityRoot_, 1) > 1) {
        cityRoot_->RunUpdate(0.0f, false);
    }
    // Links are built only now because a tile's lists refer to the roots and switches of tiles
    // with higher indices too.
    BuildTileLinks();
    return count;
}

// Builds one tile under a new root. The root is stored last, so a tile whose model fails to load
// stays unloaded for LoadedTile even though its names are filled in.
bool cCity::LoadTile(int index, CityTile& tile) {
    ObjectRef<NiAVObject> model = ReadTileModel(tile.nifPath, tile.nifName);
    if (!model) {
        return false;
    }
    ObjectRef<NiNode> root = new NiNode();
    root->AddChild(model);
    root->SetName(tile.nifName);
    NiObjectNET::SetCloneNameMode(1);
    ApplyNifPatches(tile.nifPath, root);
    // The half turn about y negates x and z before the offset is added: model point (100, 200, 50)
    // lands at (31900, 32200, -8050).
    model->SetTranslation(kModelOffsetXY, kModelOffsetXY, kModelOffsetZ);
    model->m_localRotate.SetRotationY(std::numbers::pi_v<float>);
    tile.model = model;
    RefreshSceneObject(root);

    tile.fixtures = AttachNamedNode(*root, "Fixtures");
    tile.objects = AttachNamedNode(*root, "Objects");
    tile.inside = AttachNamedNode(*root, "Inside");
    root->SetAppCulled(true);

    // The index is written into the footprint's name because the tile picker is shared by all
    // tiles: tile 12 becomes "ext00 (footprint) 12", which GetTileAt reads back.
    if (auto* footprint = NiDynamicCast<NiNode>(FindObjectByName(root, kFootprint))) {
        char name[32];
        FormatBounded(name, sizeof(name), "%s %d", kFootprint, index);
        footprint->SetName(name);
        tilePicker_->m_kTargets.emplace_back(footprint);
    }
    if (NiAVObject* footprints = FindObjectByName(root, "footprints")) {
        tile.footprintPicker = std::make_unique<MultiRootPicker>();
        tile.footprintPicker->m_bFrontFacesOnly = false;
        FindInteriors(*footprints, *tile.footprintPicker);
        footprints->SetAppCulled(true);
    }

    NiCollisionHelpers::CreateCollisionData(root);
    NiCollisionHelpers::CreateWorldVertices(root);
    tile.collisionSwitch = FindObjectByName(root, "collisionswitch");
    // A tile without this node gets no collision groups and no switch picker, and BuildTileLinks
    // then leaves its near and adjacent lists empty.
    if (tile.collisionSwitch != nullptr) {
        SetCollisionModeRecursive(tile.collisionSwitch);
        tile.firstGroup = std::make_unique<NiCollisionGroup>();
        tile.secondGroup = std::make_unique<NiCollisionGroup>();
        tile.firstGroup->AddCollidee(tile.collisionSwitch, true, -1, 1);
        tile.secondGroup->AddCollidee(tile.collisionSwitch, true, -1, 1);
        tile.switchPicker = std::make_unique<MultiRootPicker>();
        tile.switchPicker->m_bFrontFacesOnly = false;
        if (auto* node = NiDynamicCast<NiNode>(tile.collisionSwitch)) {
            tile.switchPicker->m_kTargets.emplace_back(node);
        }
    }
    if (NiAVObject* collidee = FindObjectByName(root, "collidee")) {
        collidee->SetAppCulled(true);
    }

    // The switch distances are measured from world bounds and world positions, so the model has to
    // be placed and refreshed before this.
    SetupTileLOD(root);
    NumberAnimNodes(root, 1);
    if (cityRoot_ != nullptr) {
        // A tile's child slot under the city root is its tile index.
        cityRoot_->ReplaceChildAt(static_cast<std::uint32_t>(index), root);
    }
    SetRenderGroupRecursive(root, kTileRenderGroup);
    tile.root = root;
    return true;
}

// Fills each tile's lists from its own matrix row, so links need not be mutual: tile 3 can list
// tile 4 without tile 4 listing tile 3.
void cCity::BuildTileLinks() {
    for (int i = 0; i < kCityTiles; ++i) {
        CityTile& tile = tiles_[static_cast<std::size_t>(i)];
        if (!tile.root || !tile.firstGroup || !tile.secondGroup) {
            continue;
        }
        for (int j = 0; j < kCityTiles; ++j) {
            const CityTile* other = LoadedTile(j);
            if (other == nullptr) {
                continue;
            }
            // A value of 2 puts the tile in both lists, 1 only in the near list, and 0 or -1 in
            // neither.
            const std::int32_t value = adjacency_[static_cast<std::size_t>(i)][static_cast<std::size_t>(j)];
            if (value == kCityTileNear || value == kCityTileAdjacent) {
                tile.nearTiles.push_back(j);
            }
            if (value != kCityTileAdjacent) {
                continue;
            }
            tile.adjacentTiles.push_back(j);
            tile.adjacentRoots.push_back(other->root);
            // The tile's own switch is already in its groups from LoadTile; a second entry would
            // repeat it.
            if (j != i && other->collisionSwitch != nullptr) {
                tile.firstGroup->AddCollidee(other->collisionSwitch, true, -1, 1);
                tile.secondGroup->AddCollidee(other->collisionSwitch, true, -1, 1);
            }
        }
    }
}

// Puts the city back to its empty state, except that the adjacency matrix and zone number keep
// their values until the next Load replaces them.
void cCity::Unload() {
    tilePicker_.reset();
    for (CityTile& tile : tiles_) {
        for (std::unique_ptr<NiCollisionGroup>* group : {&tile.firstGroup, &tile.secondGroup}) {
            if (*group) {
                (*group)->RemoveAll();
                group->reset();
            }
        }
        // Only a root still hanging under this city root is detached; one moved elsewhere is left
        // with its parent.
        if (tile.root && cityRoot_ != nullptr && tile.root->GetParent() == cityRoot_) {
            cityRoot_->RemoveChild(tile.root);
        }
        // A fresh tile drops the root reference and empties the link lists, which BuildTileLinks
        // relies on.
        tile = CityTile{};
    }
    currentTile_ = kNoTile;
    baseName_.fill('\0');
    cityRoot_ = nullptr;
}

void cCity::RestoreSwitchCollision() {
    for (CityTile& tile : tiles_) {
        if (tile.root && tile.collisionSwitch != nullptr) {
            SetTriangleCollision(tile.collisionSwitch);
        }
    }
}

// Shows or hides what surrounds a tile: objects and fixtures of the tile and its near tiles, but
// insides only of the tile and its adjacent ones. The index is not checked here, so it must be a
// valid tile.
void cCity::ShowTileLists(int tile, bool shown, float time) {
    const CityTile& current = tiles_[static_cast<std::size_t>(tile)];
    SetShown(current.objects, shown, time);
    SetShown(current.inside, shown, time);
    SetShown(current.fixtures, shown, time);
    for (int near : current.nearTiles) {
        SetShown(tiles_[static_cast<std::size_t>(near)].objects, shown, time);
        SetShown(tiles_[static_cast<std::size_t>(near)].fixtures, shown, time);
    }
    for (int adjacent : current.adjacentTiles) {
        SetShown(tiles_[static_cast<std::size_t>(adjacent)].inside, shown, time);
    }
}

int cCity::UpdateCurrentTile(float x, float y, float z, float time) {
    const int tile = GetTileAt(x, y, z);
    if (tile == currentTile_) {
        return 0;
    }
    // Nothing is hidden when the point leaves the tiles, so the last surroundings stay drawn.
    if (tile == kNoTile) {
        currentTile_ = kNoTile;
        return kOffTiles;
    }
    // Hiding comes before showing because the two tiles' lists may overlap; in the other order,
    // shared neighbours would end up hidden.
    if (currentTile_ >= 0) {
        ShowTileLists(currentTile_, false, time);
    }
    ShowTileLists(tile, true, time);
    for (int i = 0; i < kCityTiles; ++i) {
        CityTile& other = tiles_[static_cast<std::size_t>(i)];
        if (!other.root) {
            continue;
        }
        const bool visible = adjacency_[static_cast<std::size_t>(tile)][static_cast<std::size_t>(i)] != kCityTileHidden;
        // The root already has the wanted state, so its objects and fixtures stay as ShowTileLists
        // left them. They follow the root only when it changes.
        if (visible == !other.root->GetAppCulled()) {
            continue;
        }
        SetShown(other.root, visible, time);
        SetShown(other.objects, visible, time);
        SetShown(other.fixtures, visible, time);
    }
    currentTile_ = tile;
    return tile;
}

int cCity::GetTileAt(float x, float y, float z) const {
    const NiRayPickResult* hit = PickNearest(tilePicker_.get(), x, y, z, kUp);
    if (hit == nullptr) {
        return kNoTile;
    }
    const char* name = ParentName(*hit);
    // The prefix is 17 characters and a space follows, so the number starts at 18. A footprint
    // without a number is refused here.
    if (std::strncmp(name, kFootprint, std::strlen(kFootprint)) != 0 || std::strlen(name) <= kFootprintNumberAt) {
        return kNoTile;
    }
    char* end = nullptr;
    const long tile = std::strtol(name + kFootprintNumberAt, &end, 10);
    // Text after the digits, or no digits at all, leaves end on a character other than the
    // terminator and gives kNoTile.
    return *end == '\0' && tile >= 0 && tile < kCityTiles ? static_cast<int>(tile) : kNoTile;
}

int cCity::GetInteriorAt(int tile, float x, float y, float z) const {
    const CityTile* loaded = LoadedTile(tile);
    if (loaded == nullptr) {
        return 0;
    }
    const NiRayPickResult* hit = PickNearest(loaded->footprintPicker.get(), x, y, z, kUp);
    if (hit == nullptr) {
        return 0;
    }
    char cut[kInteriorPrefix + 1] = {};
    // Cutting to five characters keeps the number to two digits: "int071" becomes "int07" and
    // gives 7, not 71. A shorter name leaves zeros at the number's place and gives 0.
    CopyBounded(cut, sizeof(cut), ParentName(*hit));
    if (cut[0] != 'i' && cut[0] != 'I') {
        return 0;
    }
    const int interior = std::atoi(cut + kInteriorNumberAt);
    return interior >= 1 && interior <= kInteriors ? interior : 0;
}

NiNode* cCity::GetFixturesNode(int tile) const {
    const CityTile* loaded = LoadedTile(tile);
    return loaded != nullptr ? loaded->fixtures : nullptr;
}

NiNode* cCity::GetObjectsNode(int tile) const {
    const CityTile* loaded = LoadedTile(tile);
    return loaded != nullptr ? loaded->objects : nullptr;
}

NiNode* cCity::GetInsideNode(int tile) const {
    const CityTile* loaded = LoadedTile(tile);
    return loaded != nullptr ? loaded->inside : nullptr;
}

// The model is the child that carries the tile's offset and half turn; GetTileRoot gives the node
// above it.
NiAVObject* cCity::GetModel(int tile) const {
    const CityTile* loaded = LoadedTile(tile);
    return loaded != nullptr ? loaded->model : nullptr;
}

NiNode* cCity::GetTileRoot(int tile) const {
    const CityTile* loaded = LoadedTile(tile);
    return loaded != nullptr ? loaded->root.Get() : nullptr;
}

NiNode* cCity::GetTileRootAt(float x, float y, float z) const { return GetTileRoot(GetTileAt(x, y, z)); }

NiNode* cCity::GetFixturesNodeAt(float x, float y, float z) const { return GetFixturesNode(GetTileAt(x, y, z)); }

// Each call makes a new pick. The list belongs to the tile and is good until Unload; it is empty,
// not null, for a tile without a collision switch.
const std::vector<NiNode*>* cCity::GetAdjacentRootsAt(float x, float y, float z) const {
    const CityTile* loaded = LoadedTile(GetTileAt(x, y, z));
    return loaded != nullptr ? &loaded->adjacentRoots : nullptr;
}

// The tile keeps ownership and Unload destroys the group, so a caller that stores the pointer must
// drop it before then.
NiCollisionGroup* cCity::GetFirstCollisionGroupAt(float x, float y, float z) const {
    const CityTile* loaded = LoadedTile(GetTileAt(x, y, z));
    return loaded != nullptr ? loaded->firstGroup.get() : nullptr;
}

NiCollisionGroup* cCity::GetSecondCollisionGroupAt(float x, float y, float z) const {
    const CityTile* loaded = LoadedTile(GetTileAt(x, y, z));
    return loaded != nullptr ? loaded->secondGroup.get() : nullptr;
}

// Only the sign of direction counts: above 0 picks along scene +z, anything else along -z.
float cCity::SwitchDistance(float x, float y, float z, float direction) const {
    const CityTile* loaded = LoadedTile(GetTileAt(x, y, z));
    if (loaded == nullptr) {
        return 0.0f;
    }
    const NiRayPickResult* hit = PickNearest(loaded->switchPicker.get(), x, y, z, direction > 0.0f ? kUp : kDown);
    return hit != nullptr ? hit->m_fDistance : 0.0f;
}

float cCity::GetDistanceDown(float x, float y, float z) const { return SwitchDistance(x, y, z, -1.0f); }

float cCity::GetDistanceUp(float x, float y, float z) const { return SwitchDistance(x, y, z, 1.0f); }
