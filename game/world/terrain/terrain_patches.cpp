/*
 * Draws the terrain cells around the player at changing detail, using meshes made in advance and
 * kept in one shared state. WldUpdateTerrainDetail binds a patch group to a nearby cell,
 * UpdatePatchDetail picks a mesh kind for each of the sixteen patches, and AttachPatchMesh hangs a
 * pool mesh under the patch and lets FillPatch write its contents. A pool entry is in use while
 * its node has a parent, so detaching the node is what frees it. Index 0 stands for none among
 * groups and pool entries. CreatePatchGroups and the pool creators have to run before the detail
 * pass.
 */
#include "game/world/terrain/terrain_patches.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "engine/render/shader/ni_d3d_shader_registry.h"
#include "game/render/shaders/terrain/terrain_shader.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/terrain/terrain_mesh_tables.h"
#include "game/world/terrain/terrain_texture_channels.h"
#include "game/world/terrain/terrain_world_internal.h"
#include "game/world/terrain/textures/cell_textures.h"
#include "game/world/terrain/textures/terrain_manager.h"
#include "game/world/zones/zone_cells.h"

namespace {

// The sets lie one after another in a single array, so set s of vertex v is at s x vertex count +
// v. Layer tilings can append more sets later.
constexpr int kTextureSets = 3;
// Two and a half patches (2.5 x 2048). Subtracting it before dividing gives the low side of the
// six-patch window around the player, whose centre stays within half a patch of the player.
constexpr int kPlayerPatchOffset = 5120;

// A pool entry: a node holding one mesh; free while the node has no parent.
struct PoolEntry {
    ObjectRef<NiNode> node;
    ObjectRef<NiTriShape> mesh;
};

// Patch p of group g is patches[g][p], a child of groups[g], and records[g][p] names the pool
// entry hanging under it. Node tree and records must change together, or a mesh is lost to its
// pool or released from the wrong patch.
struct PatchState {
    std::array<ObjectRef<NiNode>, kPatchGroups> groups;
    std::array<std::array<ObjectRef<NiNode>, kPatchesPerGroup>, kPatchGroups> patches;
    std::array<std::array<PatchRecord, kPatchesPerGroup>, kPatchGroups> records{};
    // Indexed by terrain slot, unlike the three pools below, whose entries are handed out by
    // TakeFree.
    std::vector<PoolEntry> zoneMeshes;
    std::vector<PoolEntry> halfPatches;
    std::vector<PoolEntry> edgePatches;
    std::vector<PoolEntry> fullPatches;
};

// A null pointer means that no terrain meshes exist; the lookups test for it and FreeTerrainMeshes
// restores it.
std::unique_ptr<PatchState>& State() {
    static std::unique_ptr<PatchState> state;
    return state;
}

// Called by the Create functions, so that whichever runs first makes the state and the others add
// to it.
PatchState& EnsureState() {
    if (State() == nullptr) {
        State() = std::make_unique<PatchState>();
    }
    return *State();
}

// Builds one node with its mesh; heights, normals and shade come later from FillVertices. A
// dynamic mesh gets room for kEdgePatchMaxIndices whatever the length of its first list, because
// SetEdgeTriangles rewrites the list in place. The given triangles must fit that room.
PoolEntry MakePoolEntry(int width, const std::vector<std::uint16_t>& triangles, bool dynamic, bool zoneCoordinates) {
    const int count = width * width;
    auto* vertices = new NiVec3[count]();
    auto* normals = new NiVec3[count]();
    auto* colours = new NiRGBA[count];
    auto* textures = new NiPoint2[count * kTextureSets]();
    std::fill(colours, colours + count, NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    for (int b = 0; b < width && zoneCoordinates; ++b) {
        for (int a = 0; a < width; ++a) {
            for (int set = 0; set < kTextureSets; ++set) {
                // Runs from 0 to 1 over the 17 points of a zone mesh. FillVertices overwrites sets
                // 0 and 2 there but leaves set 1 alone, so set 1 keeps these values.
                textures[set * count + TerrainVertex(width, a, b)] = {a / 16.0f, b / 16.0f};
            }
        }
    }
    const auto vertexCount = static_cast<std::uint16_t>(count);
    const std::size_t capacity = dynamic ? kEdgePatchMaxIndices : triangles.size();
    auto* list = new std::uint16_t[capacity]();
    std::copy(triangles.begin(), triangles.end(), list);
    const auto triangleCount = static_cast<std::uint16_t>(capacity / 3);
    NiTriShapeData* data;
    if (dynamic) {
        data = new NiTriShapeDynamicData(vertexCount, vertices, normals, colours, textures, kTextureSets, 0,
                                         triangleCount, list, vertexCount,
                                         static_cast<std::uint16_t>(triangles.size() / 3));
    } else {
        data = new NiTriShapeData(vertexCount, vertices, normals, colours, textures, kTextureSets, 0, triangleCount,
                                  list);
    }
    PoolEntry entry{new NiNode(), new NiTriShape(data)};
    entry.node->AddChild(entry.mesh);
    return entry;
}

// TakeFree skips entry 0, so a pool of n entries can serve n - 1 patches.
std::vector<PoolEntry> MakePool(int entries, int width, const std::vector<std::uint16_t>& triangles, bool dynamic) {
    std::vector<PoolEntry> pool;
    pool.reserve(entries);
    for (int i = 0; i < entries; ++i) {
        pool.push_back(MakePoolEntry(width, triangles, dynamic, false));
    }
    return pool;
}

// Null for kNoPatch as well as before creation, which lets ReleaseRecordMesh and GetPatchMesh
// accept an empty record. AttachPatchMesh does not test the result, so its kind must be one of the
// three real ones.
std::vector<PoolEntry>* PoolOfKind(int kind) {
    if (State() == nullptr) {
        return nullptr;
    }
    switch (kind) {
        case kHalfPatch:
            return &State()->halfPatches;
        case kEdgePatch:
            return &State()->edgePatches;
        case kFullPatch:
            return &State()->fullPatches;
        default:
            return nullptr;
    }
}

// The lowest free entry 1.. of a pool, 0 when none.
int TakeFree(const std::vector<PoolEntry>& pool) {
    for (std::size_t i = 1; i < pool.size(); ++i) {
        // Nothing else marks an entry as taken, so adding and removing the node is the whole
        // bookkeeping.
        if (pool[i].node->GetParent() == nullptr) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

// The flips are joined by or, not cancelled: a flipped cell in a flipped zone is mirrored once. A
// missing zone or cell counts as not flipped.
bool Mirror(const ZoneSlot* zone, const ZoneCell* cell, bool alongX, bool withCell) {
    const bool zoneFlip = zone != nullptr && (alongX ? zone->flipX : zone->flipY) != 0;
    const bool cellFlip = withCell && cell != nullptr && (alongX ? cell->flipX : cell->flipY) != 0;
    return zoneFlip || cellFlip;
}

// The grid points of one mesh kind and its detail coordinates: with old
// textures set 1 is (a, b) x detailScale (none when 0), with layered ones set
// 0 is the cell coordinates x detailRepeat.
struct FillLayout {
    TerrainMeshGrid grid;
    float detailScale;
    float detailRepeat;
};

// Writes every vertex of a mesh from the height grid, then levels the stitched borders. The same
// loop serves zone, half, edge and full meshes, which differ only in the width, step and origin of
// their grid.
void FillVertices(NiTriShape* mesh, const FillLayout& layout, int cellX, int cellY, int mask, bool layered) {
    NiGeometryData* data = mesh->GetModelData();
    NiVec3* vertices = data->GetVertices();
    NiVec3* normals = data->GetNormals();
    NiRGBA* colours = data->GetColors();
    NiPoint2* textures = data->GetTextures();
    const TerrainMeshGrid& grid = layout.grid;
    const int count = grid.width * grid.width;
    const int zoneIndex = GetCellZoneSlot(cellX, cellY);
    const ZoneSlot* zone = GetZoneSlot(zoneIndex);
    const ZoneCell* cell = GetZoneCell(cellX, cellY);
    const int cellGx = kCellSamples * cellX;
    const int cellGy = kCellSamples * cellY;
    for (int a = 0; a < grid.width; ++a) {
        for (int b = 0; b < grid.width; ++b) {
            const int v = TerrainVertex(grid.width, a, b);
            // A half patch with i = 1 starts 8 samples into its cell and steps by 2, so its point
            // a = 3 reads sample 14 of the cell.
            const int gx = grid.gx0 + grid.step * a;
            const int gy = grid.gy0 + grid.step * b;
            // x and y count from the corner of the cell, not of the patch, so the patch nodes need
            // no offset of their own; z is the height sample unchanged.
            vertices[v] = {static_cast<float>((gx - cellGx) * kSampleSpacing),
                           static_cast<float>((gy - cellGy) * kSampleSpacing), WldGetTerrainHeightSample(gx, gy)};
            const float shade = WldGetTerrainShadowSample(gx, gy);
            colours[v] = {shade, shade, shade, 1.0f};
            normals[v] = WldGetTerrainVertexNormal(gx, gy);
            // Goes from 0 to 1 across the cell, and from 1 to 0 after mirroring. The cell's own
            // flip counts only for layered textures.
            float u = static_cast<float>(gx - cellGx) / kCellSamples;
            float t = static_cast<float>(gy - cellGy) / kCellSamples;
            if (Mirror(zone, cell, true, layered)) u = 1.0f - u;
            if (Mirror(zone, cell, false, layered)) t = 1.0f - t;
            if (layered) {
                // The roles of the first two sets depend on the mode: layered meshes carry detail
                // in set 0 and cell coordinates in set 1, old ones the reverse.
                textures[v] = {u * layout.detailRepeat, t * layout.detailRepeat};
                textures[count + v] = {u, t};
            } else {
                textures[v] = {u, t};
                // A scale of 0 leaves set 1 as MakePoolEntry made it, which the zone meshes depend
                // on.
                if (layout.detailScale > 0.0f) {
                    textures[count + v] = {static_cast<float>(a) * layout.detailScale,
                                           static_cast<float>(b) * layout.detailScale};
                }
                textures[2 * count + v] = {ZoneTextureU(zoneIndex, gx), ZoneTextureV(zoneIndex, gy)};
            }
        }
    }
    // Only 9-wide meshes have borders to level, and FillPatch passes a mask for edge patches
    // alone.
    if (grid.width != kPatchMeshWidth || mask == 0) {
        return;
    }
    // Puts a vertex halfway between its neighbours, on the straight edge drawn at half resolution:
    // heights 100 and 140 give 120. Normal and shade stay as sampled.
    const auto average = [&](int v, int before, int after) {
        vertices[v].z = (vertices[before].z + vertices[after].z) * 0.5f;
    };
    // (da, db) is the direction along the edge: stitch(0, 3, 0, 1) sets vertex 27 from vertices 18
    // and 36.
    const auto stitch = [&](int a, int b, int da, int db) {
        average(TerrainVertex(kPatchMeshWidth, a, b), TerrainVertex(kPatchMeshWidth, a - da, b - db),
                TerrainVertex(kPatchMeshWidth, a + da, b + db));
    };
    constexpr int last = kPatchMeshWidth - 1;
    // Changes odd points and reads even ones, so the four edges cannot disturb each other and the
    // corners keep their sampled heights.
    for (int k = 1; k < last; k += 2) {
        if (mask & kStitchLowX) stitch(0, k, 0, 1);
        if (mask & kStitchHighX) stitch(last, k, 0, 1);
        if (mask & kStitchLowY) stitch(k, 0, 1, 0);
        if (mask & kStitchHighY) stitch(k, last, 1, 0);
    }
}

void SetEdgeTriangles(NiTriShape* mesh, int mask) {
    auto* data = static_cast<NiTriShapeData*>(mesh->GetModelData());
    const int triangles = BuildEdgePatchTriangles(data->GetTriList(), mask);
    // A stitched list is shorter than the one it may replace, so old indices can remain behind it;
    // the active count keeps them from being drawn.
    data->SetActiveTriangleCount(static_cast<std::uint16_t>(triangles));
}

// The texture manager when the cell draws its tile's layers, else null.
const TerrainManager* LayeredTextures(const ZoneSlot* zone, const ZoneCell* cell) {
    const TerrainManager* manager = GetTerrainManager();
    // A non-null result also proves that zone and cell exist, and FillPatch dereferences both on
    // the strength of it.
    return OldTerrainFlag() == 0 && manager != nullptr && zone != nullptr && cell != nullptr &&
                   manager->HasTile(zone->zoneId, cell->localX, cell->localY)
               ? manager
               : nullptr;
}

// Rewrites the whole content of a pool mesh for patch (i, j) of the slot's cell, since the mesh
// may still show the patch it served before. It also serves to refill an attached mesh whose mask
// changed. A slot without a record or an entry outside the pool is ignored.
void FillPatch(int slot, int i, int j, int kind, int entry, int mask) {
    const TerrainZoneRecord* record = MutableTerrainZoneRecord(slot);
    NiTriShape* mesh = GetPatchMesh(kind, entry);
    if (record == nullptr || mesh == nullptr) {
        return;
    }
    const int cellX = record->cellX;
    const int cellY = record->cellY;
    const ZoneSlot* zone = GetZoneSlot(GetCellZoneSlot(cellX, cellY));
    const ZoneCell* cell = GetZoneCell(cellX, cellY);
    const TerrainManager* manager = LayeredTextures(zone, cell);
    // A patch spans 8 samples, so i = 2 starts 16 samples into the cell.
    const int gx0 = kCellSamples * cellX + 8 * i;
    const int gy0 = kCellSamples * cellY + 8 * j;
    // Both layouts cover the same 8 samples, as 4 steps of 2 or 8 steps of 1. The detail scales
    // match too: 4 x 1.0 and 8 x 0.5 both end at 4, so old detail textures keep their size on the
    // ground when the kind changes.
    const FillLayout layout = kind == kHalfPatch ? FillLayout{{kHalfPatchWidth, 2, gx0, gy0}, 1.0f, 16.0f}
                                                 : FillLayout{{kPatchMeshWidth, 1, gx0, gy0}, 0.5f, 32.0f};
    FillVertices(mesh, layout, cellX, cellY, kind == kEdgePatch ? mask : 0, manager != nullptr);
    if (kind == kEdgePatch) {
        SetEdgeTriangles(mesh, mask);
    }
    if (manager != nullptr) {
        if (TerrainShader* shader = GetSlotTileShader(slot)) {
            NiD3DShaderRegistry::AttachShaderObject(mesh, shader);
        }
        FillLayerTextureSets(*mesh->GetModelData(), layout.grid, cellX, cellY, *cell, Mirror(zone, cell, true, true),
                             Mirror(zone, cell, false, true), *manager, zone->zoneId);
    } else {
        // Clears what an earlier patch may have left on the mesh, including a layer shader, before
        // the slot's near textures go on.
        mesh->SetShader(nullptr);
        mesh->TakeProperty(NiProperty::ALPHA);
        mesh->TakeProperty(NiProperty::TEXTURING);
        if (NiTexturingProperty* nearProperty = GetNearTexturingProperty(slot)) {
            mesh->AddProperty(nearProperty);
        }
    }
    MarkTerrainMeshChanged(mesh, kind == kFullPatch);
}

// Empties a patch and returns its mesh to the pool. The record is reset even when it held no mesh,
// so calling this twice does no harm.
void ReleaseRecordMesh(PatchState& state, int group, int patch) {
    PatchRecord& record = state.records[group][patch];
    std::vector<PoolEntry>* pool = PoolOfKind(record.kind);
    if (pool != nullptr && record.mesh > 0 && record.mesh < static_cast<int>(pool->size())) {
        state.patches[group][patch]->RemoveChild((*pool)[record.mesh].node);
    }
    record = PatchRecord{};
}

// Gives the patch a new mesh of the kind; false when the pool is empty.
bool AttachPatchMesh(PatchState& state, int slot, int group, int i, int j, int kind, int mask) {
    // Patches are numbered along y first: i = 2, j = 3 is patch 11.
    const int patch = 4 * i + j;
    ReleaseRecordMesh(state, group, patch);
    std::vector<PoolEntry>& pool = *PoolOfKind(kind);
    const int entry = TakeFree(pool);
    if (entry == 0) {
        return false;
    }
    NiNode* node = state.patches[group][patch];
    node->AddChild(pool[entry].node);
    // GetPatchRecord and the next release find the mesh through this record, so it is written as
    // soon as the node is attached.
    state.records[group][patch] = {entry, kind, mask};
    FillPatch(slot, i, j, kind, entry, mask);
    RefreshSceneObject(node);
    return true;
}

// Marks the sides of a patch that lie on the outer rim of the 3 x 3 cells around the player's cell
// (px, py). With px = 5, patches with i = 0 in cell 4 get kStitchLowX; a rim corner gets two bits,
// such as 1 + 4 = 5. For half patches a change of mask causes a refill, but FillVertices is given
// 0.
int HalfPatchMask(const TerrainZoneRecord& record, int i, int j, int px, int py) {
    int mask = 0;
    if (record.cellX == px - 1 && i == 0) {
        mask += kStitchLowX;
    } else if (record.cellX == px + 1 && i == 3) {
        mask += kStitchHighX;
    }
    if (record.cellY == py - 1 && j == 0) {
        mask += kStitchLowY;
    } else if (record.cellY == py + 1 && j == 3) {
        mask += kStitchHighY;
    }
    return mask;
}

}  // namespace

// Makes the groups without a parent, which is how the detail pass recognises a free one. The
// sixteen patch nodes stay under their group for good; only the meshes below them change.
void CreatePatchGroups() {
    PatchState& state = EnsureState();
    for (int g = 0; g < kPatchGroups; ++g) {
        state.groups[g] = new NiNode();
        for (int p = 0; p < kPatchesPerGroup; ++p) {
            state.patches[g][p] = new NiNode();
            state.groups[g]->AddChild(state.patches[g][p]);
            state.records[g][p] = PatchRecord{};
        }
    }
}

void CreateZoneMeshes() {
    PatchState& state = EnsureState();
    const std::vector<std::uint16_t> triangles = BuildGridTriangles(kZoneMeshWidth);
    // Entries are found by slot number, so the list must start empty, and slot 0 gets one too to
    // keep the numbers aligned.
    state.zoneMeshes.clear();
    for (int slot = 0; slot < kTerrainSlots; ++slot) {
        state.zoneMeshes.push_back(MakePoolEntry(kZoneMeshWidth, triangles, false, true));
        // The slots' mesh roots should exist by now; without one the mesh is still made but stays
        // out of the scene.
        if (NiNode* meshRoot = GetTerrainMeshRoot(slot)) {
            meshRoot->AddChild(state.zoneMeshes.back().node);
        }
    }
}

void CreateHalfPatchMeshes() {
    EnsureState().halfPatches = MakePool(kHalfPatchMeshes, kHalfPatchWidth, BuildGridTriangles(kHalfPatchWidth), false);
}

void CreatePatchMeshes() {
    PatchState& state = EnsureState();
    std::vector<std::uint16_t> edge(kEdgePatchMaxIndices);
    // Mask 0 gives the longest list, 128 triangles or 384 indices, which fills the buffer exactly.
    edge.resize(static_cast<std::size_t>(BuildEdgePatchTriangles(edge.data(), 0)) * 3);
    state.edgePatches = MakePool(kEdgePatchMeshes, kPatchMeshWidth, edge, true);
    state.fullPatches = MakePool(kFullPatchMeshes, kPatchMeshWidth, BuildGridTriangles(kPatchMeshWidth), false);
}

// Afterwards the lookups return null and the detail and release calls do nothing, until a Create
// function makes a new state.
void FreeTerrainMeshes() { State().reset(); }

void FillZoneMesh(int slot, int cellX, int cellY) {
    NiTriShape* mesh = GetZoneMesh(slot);
    if (mesh != nullptr) {
        // 17 points with a step of 2 span 32 samples, the four patches of a cell. Zone meshes take
        // the old texture layout whatever the terrain flag says.
        FillVertices(mesh, {{kZoneMeshWidth, 2, kCellSamples * cellX, kCellSamples * cellY}, 0.0f, 0.0f}, cellX, cellY,
                     0, false);
    }
}

// Prepares each loaded cell around the player, then lets UpdatePatchDetail choose its meshes.
// Preparing hides the coarse zone mesh, loads near textures and binds a patch group; later passes
// find the last two done and skip them.
int WldUpdateTerrainDetail(float x, float y) {
    if (State() == nullptr) {
        return 0;
    }
    PatchState& state = *State();
    const int px = TruncateCoordinate(x) / kCellSize;
    const int py = TruncateCoordinate(y) / kCellSize;
    int changed = 0;
    // Clamped to the world: with px = 0 the cells 0 and 1 are visited.
    for (int cx = std::max(px - 1, 0); cx <= std::min(px + 1, kWorldCells - 1); ++cx) {
        for (int cy = std::max(py - 1, 0); cy <= std::min(py + 1, kWorldCells - 1); ++cy) {
            const int slot = WldGetTerrainZoneAt(cx, cy);
            // Slot 0 means that no slot holds this cell.
            if (slot == 0 || GetZoneCell(cx, cy) == nullptr) {
                continue;
            }
            TerrainZoneRecord& record = *MutableTerrainZoneRecord(slot);
            if (NiNode* zoneMesh = GetTerrainZoneMeshNode(slot)) {
                zoneMesh->SetAppCulled(true);
            }
            if (OldTerrainFlag() == 0 && record.detailTexturesLoaded == 0) {
                LoadLODTextures(slot, cx, cy, kNearTextures);
            }
            // Set with old textures too, where nothing was loaded here.
            record.detailTexturesLoaded = 1;
            if (record.patchGroup == 0) {
                // Groups 1 to 9 are enough for the nine cells of a pass, provided cells left
                // behind have been given up through ReleasePatchGroup.
                int group = 1;
                while (group < kPatchGroups && state.groups[group]->GetParent() != nullptr) {
                    ++group;
                }
                if (group == kPatchGroups) {
                    continue;
                }
                NiNode* meshRoot = GetTerrainMeshRoot(slot);
                meshRoot->AddChild(state.groups[group]);
                // Must be set before UpdatePatchDetail, which returns 0 for a slot without a
                // group.
                record.patchGroup = group;
                // Added once per binding; ReleasePatchGroup clears them again.
                WldAddCellLights(cx, cy);
                RefreshSceneObject(meshRoot);
            }
            changed += UpdatePatchDetail(TruncateCoordinate(x), TruncateCoordinate(y), slot);
        }
    }
    return changed;
}

// Sorts the patches of one cell by their place in a window of 6 x 6 patches around the player: the
// inner 4 x 4 are full, the ring around them is edge, the rest is half. Patches that already have
// the right kind and mask are left alone, so a pass without movement costs little and returns 0.
int UpdatePatchDetail(int x, int y, int slot) {
    const TerrainZoneRecord* record = MutableTerrainZoneRecord(slot);
    if (State() == nullptr || record == nullptr || record->patchGroup <= 0 || record->patchGroup >= kPatchGroups) {
        return 0;
    }
    PatchState& state = *State();
    const int group = record->patchGroup;
    // For x = 51200 this is 46080 / 2048 = 22, making patches 23 to 26 full and 22 and 27 edge.
    const int fx = (x - kPlayerPatchOffset) / kPatchSize;
    const int fy = (y - kPlayerPatchOffset) / kPatchSize;
    const int px = x / kCellSize;
    const int py = y / kCellSize;
    int changed = 0;
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            // Patch numbers run across the whole world, four to a cell, so the window can cross
            // cell borders.
            const int gx = 4 * record->cellX + i;
            const int gy = 4 * record->cellY + j;
            PatchRecord& patch = state.records[group][4 * i + j];
            if (fx < gx && gx < fx + 5 && fy < gy && gy < fy + 5) {
                if (patch.kind != kFullPatch && AttachPatchMesh(state, slot, group, i, j, kFullPatch, 0)) {
                    ++changed;
                }
                continue;
            }
            if (fx <= gx && gx <= fx + 5 && fy <= gy && gy <= fy + 5) {
                // The stitched side faces away from the player, towards the half patches. A corner
                // of the ring has two: gx = fx with gy = fy + 5 gives 1 + 8 = 9.
                const int mask = (gx == fx ? kStitchLowX : gx == fx + 5 ? kStitchHighX : 0) +
                                 (gy == fy ? kStitchLowY : gy == fy + 5 ? kStitchHighY : 0);
                if (patch.kind == kEdgePatch) {
                    // The kind still fits, so the same mesh is refilled in place and no pool entry
                    // is needed.
                    if (patch.mask != mask) {
                        patch.mask = mask;
                        FillPatch(slot, i, j, kEdgePatch, patch.mesh, mask);
                        ++changed;
                    }
                } else if (AttachPatchMesh(state, slot, group, i, j, kEdgePatch, mask)) {
                    ++changed;
                }
                continue;
            }
            // Half patches use the player's cell here, not the patch window, to find their outer
            // sides.
            const int mask = HalfPatchMask(*record, i, j, px, py);
            if (patch.kind == kHalfPatch) {
                if (patch.mask != mask) {
                    patch.mask = mask;
                    FillPatch(slot, i, j, kHalfPatch, patch.mesh, mask);
                    ++changed;
                }
            } else if (AttachPatchMesh(state, slot, group, i, j, kHalfPatch, mask)) {
                ++changed;
            }
        }
    }
    return changed;
}

void ReleasePatchMesh(int i, int j, int group) {
    if (State() != nullptr && group >= 0 && group < kPatchGroups && i >= 0 && i < 4 && j >= 0 && j < 4) {
        ReleaseRecordMesh(*State(), group, 4 * i + j);
    }
}

// The meshes go back to their pools first, because a mesh left under a detached group would still
// have a parent and look taken. The group number is cleared last, since the steps before it need
// it. Zone mesh visibility and detailTexturesLoaded are not touched.
int ReleasePatchGroup(int slot) {
    TerrainZoneRecord* record = MutableTerrainZoneRecord(slot);
    if (State() == nullptr || record == nullptr || record->patchGroup <= 0 || record->patchGroup >= kPatchGroups) {
        return 0;
    }
    WldClearLights(slot);
    for (int i = 0; i < 4; ++i) {
        for (int j = 0; j < 4; ++j) {
            ReleasePatchMesh(i, j, record->patchGroup);
        }
    }
    GetTerrainMeshRoot(slot)->RemoveChild(State()->groups[record->patchGroup]);
    record->patchGroup = 0;
    return 1;
}

// Call it after the vertices are written, as the bound is fitted to their current positions. New
// flags are added to those already pending.
void MarkTerrainMeshChanged(NiTriShape* mesh, bool full) {
    NiGeometryData* data = mesh->GetModelData();
    data->SetDirtyFlags(static_cast<std::uint16_t>(data->GetDirtyFlags() | (full ? 15 : 63)));
    data->GetBound().FitPoints(data->GetVertexCount(), data->GetVertices());
}

NiNode* GetPatchGroupNode(int group) {
    return State() != nullptr && group >= 0 && group < kPatchGroups ? State()->groups[group].Get() : nullptr;
}

NiNode* GetPatchNode(int group, int patch) {
    return GetPatchGroupNode(group) != nullptr && patch >= 0 && patch < kPatchesPerGroup
               ? State()->patches[group][patch].Get()
               : nullptr;
}

// Points into the shared state: the contents follow later detail passes, and FreeTerrainMeshes
// ends its life.
const PatchRecord* GetPatchRecord(int group, int patch) {
    return GetPatchNode(group, patch) != nullptr ? &State()->records[group][patch] : nullptr;
}

// Entry 0 gives null, so the mesh number of an empty record can be passed straight in.
NiTriShape* GetPatchMesh(int kind, int entry) {
    std::vector<PoolEntry>* pool = PoolOfKind(kind);
    return pool != nullptr && entry > 0 && entry < static_cast<int>(pool->size()) ? (*pool)[entry].mesh.Get() : nullptr;
}

NiTriShape* GetZoneMesh(int slot) {
    return State() != nullptr && slot >= 0 && slot < static_cast<int>(State()->zoneMeshes.size())
               ? State()->zoneMeshes[slot].mesh.Get()
               : nullptr;
}

// The detail pass culls this node, which hides the zone mesh below it.
NiNode* GetTerrainZoneMeshNode(int slot) {
    return State() != nullptr && slot >= 0 && slot < static_cast<int>(State()->zoneMeshes.size())
               ? State()->zoneMeshes[slot].node.Get()
               : nullptr;
}
