/*
 * Keeps the outdoor terrain around the player in a fixed pool of slots, each with its own scene
 * nodes, and moves everything when the world origin moves. WldCreateTerrainWorld builds the roots
 * and the slot nodes, then WldUpdateTerrainZones hides or releases distant slots and binds nearby
 * cells through WldActivateTerrainZone. All functions share the single TerrainWorld behind
 * World(), where records say what a slot holds and zoneIndex maps a cell back to its slot. Scene
 * positions are world coordinates minus the current origin. WldDestroyTerrainRoots detaches the
 * roots and ends in WldFreeTerrainWorld, after which the slot accessors return null.
 */
#include "game/world/terrain/terrain_world.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/environment/grass/grass_layers.h"
#include "game/environment/trees/tree_batch_roots.h"
#include "game/environment/trees/trees_zone.h"
#include "game/environment/water/zone_water_surfaces.h"
#include "game/figures/placement/figure_position.h"
#include "game/world/fixtures/fixture_slots.h"
#include "game/world/keeps/keep_building.h"
#include "game/world/kinds/indoor_jump_points.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/ground_target.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_lights.h"
#include "game/world/terrain/terrain_patches.h"
#include "game/world/terrain/terrain_world_internal.h"
#include "game/world/terrain/textures/cell_textures.h"
#include "game/world/zones/world_options.h"
#include "game/world/zones/zone_cells.h"
#include "util/folders/data_folders.h"

namespace {

// Handed to SetLODRangeRecursive as the range. It is over nine times the world's width of 128 *
// 8192 = 1048576 units.
constexpr float kFarDistance = 10000000.0f;

// The nodes of one slot. Everything hangs below zone except objectRoot, which hangs below
// gspObjects, so culling zone leaves objectRoot untouched.
struct SlotNodes {
    ObjectRef<NiNode> zone;
    ObjectRef<NiNode> quadRoot;
    std::array<ObjectRef<NiNode>, 4> quads;
    std::array<ObjectRef<NiNode>, 4> pick;
    std::array<ObjectRef<NiNode>, 4> plain;
    ObjectRef<NiNode> objectRoot;
    ObjectRef<NiNode> meshRoot;
    ObjectRef<NiNode> lightRoot;
};

// The whole state of the terrain world. For a bound cell, records[slot] and
// zoneIndex[cellX][cellY] must agree; WldActivateTerrainZone sets both and ReleaseSlot clears
// both. The last four arrays are indexed by zone slot, not by terrain slot.
struct TerrainWorld {
    std::array<TerrainZoneRecord, kTerrainSlots> records{};
    std::array<SlotNodes, kTerrainSlots> slots;
    // [cellX][cellY] -> slot, 0 for none.
    std::array<std::array<std::uint8_t, kWorldCells>, kWorldCells> zoneIndex{};
    std::array<ObjectRef<NiNode>, kZoneNodes> rivers;
    std::array<ObjectRef<NiNode>, kZoneNodes> lavas;
    std::array<ObjectRef<NiNode>, kZoneNodes> boundaries;
    std::array<ObjectRef<NiNode>, kZoneNodes> jumpPoints;
};

// Null before WldCreateTerrainWorld and after WldFreeTerrainWorld, so callers test it before use.
std::unique_ptr<TerrainWorld>& World() {
    static std::unique_ptr<TerrainWorld> world;
    return world;
}

// Accepts slot 0, which has nodes but is never handed out, and fails for every slot while no world
// exists.
bool ValidSlot(int slot) { return World() != nullptr && slot >= 0 && slot < kTerrainSlots; }

bool InWorld(int cellX, int cellY) {
    return cellX >= 0 && cellX < kWorldCells && cellY >= 0 && cellY < kWorldCells;
}

// Appends the progress marks of the world build.
class WorldLog {
public:
    WorldLog() : m_file(OpenUserFile("world.log", "w", kUserFolder)) {}
    ~WorldLog() {
        if (m_file != nullptr) std::fclose(m_file);
    }
    WorldLog(const WorldLog&) = delete;
    WorldLog& operator=(const WorldLog&) = delete;
    void Mark(int number) {
        if (m_file != nullptr) {
            // Flushed after each mark, so if the build stops halfway the last number in the log
            // still tells which stage was reached.
            std::fprintf(m_file, "%d\n", number);
            std::fflush(m_file);
        }
    }

private:
    std::FILE* m_file;
};

// A null parent gives a detached node, so a root must exist before its children are built or they
// end up outside the scene.
ObjectRef<NiNode> AttachNewNode(NiNode* parent) {
    ObjectRef<NiNode> node = new NiNode();
    if (parent != nullptr) {
        parent->AddChild(node);
    }
    return node;
}

// Properties on a node apply to the geometry below it, so one depth property on a root covers its
// whole subtree.
void AddZBuffer(NiNode* node) {
    auto* zbuffer = new NiZBufferProperty();
    zbuffer->SetZBufferTest(true);
    zbuffer->SetZBufferWrite(true);
    node->AddProperty(zbuffer);
}

void AddBlending(NiNode* node) {
    auto* alpha = new NiAlphaProperty();
    alpha->SetAlphaBlending(true);
    // Ordinary transparency: a source alpha of 0.25 takes a quarter of the new colour and keeps
    // three quarters of what is already drawn.
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    // Keeps the geometry out of the alpha sorter, so it is drawn in scene order.
    alpha->SetNoSorter(true);
    node->AddProperty(alpha);
}

void BuildSlotNodes(SlotNodes& nodes, const WorldOrigin& origin) {
    nodes.zone = AttachNewNode(gspTerrain);
    nodes.quadRoot = AttachNewNode(nodes.zone);
    for (int q = 0; q < 4; ++q) {
        nodes.quads[q] = AttachNewNode(nodes.quadRoot);
    }
    for (int q = 0; q < 4; ++q) {
        nodes.pick[q] = AttachNewNode(nodes.quads[q]);
    }
    for (int q = 0; q < 4; ++q) {
        nodes.plain[q] = AttachNewNode(nodes.quads[q]);
    }
    nodes.objectRoot = AttachNewNode(gspObjects);
    nodes.meshRoot = AttachNewNode(nodes.zone);
    nodes.lightRoot = AttachNewNode(nodes.zone);
    // Slot nodes start out as for cell 0,0, which lies at minus the origin. WldActivateTerrainZone
    // later moves meshRoot to the bound cell, while lightRoot keeps this offset and so takes
    // lights in world coordinates.
    nodes.meshRoot->SetTranslation(-origin.x, -origin.y, 0.0f);
    nodes.lightRoot->SetTranslation(-origin.x, -origin.y, 0.0f);
}

void BuildZoneNodes(TerrainWorld& world, const WorldOrigin& origin) {
    for (int k = 0; k < kZoneNodes; ++k) {
        char name[48];
        world.rivers[k] = AttachNewNode(gspRivers);
        std::snprintf(name, sizeof name, "water-gspRiverNode[%d]", k);
        world.rivers[k]->SetName(name);
        world.lavas[k] = AttachNewNode(gspLava);
        std::snprintf(name, sizeof name, "lava-gspLavaNode[%d]", k);
        world.lavas[k]->SetName(name);
        // Rivers start hidden and are shown by WldUpdateTerrainZones once a bound cell belongs to
        // their zone.
        world.rivers[k]->SetAppCulled(true);
    }
    for (int k = 0; k < kZoneNodes; ++k) {
        const ZoneSlot* slot = GetZoneSlot(k);
        // A zone slot without data counts as lying at 0,0, so its nodes still exist and the index
        // k stays usable.
        const float x = (slot == nullptr ? 0.0f : slot->originX) - origin.x;
        const float y = (slot == nullptr ? 0.0f : slot->originY) - origin.y;
        world.boundaries[k] = AttachNewNode(gspTerrain);
        world.boundaries[k]->SetAppCulled(true);
        world.boundaries[k]->SetTranslation(x, y, 0.0f);
        world.jumpPoints[k] = AttachNewNode(gspTerrain);
        world.jumpPoints[k]->SetAppCulled(true);
        world.jumpPoints[k]->SetTranslation(x, y, 0.0f);
    }
}

// Detaches every child of a node; the number detached.
int DetachChildren(NiNode* node) {
    const int count = static_cast<int>(node->GetChildCount());
    node->RemoveAllChildren();
    return count;
}

// Empties a slot for reuse and adds an entry to the report. The record keeps its cell, because
// ReleaseZoneMeshTextures looks up the tile to unload through it and the zoneIndex entry is found
// from it.
void ReleaseSlot(TerrainWorld& world, int slot, TerrainStreamReport& report) {
    TerrainZoneRecord& record = world.records[slot];
    SlotNodes& nodes = world.slots[slot];
    nodes.zone->SetAppCulled(true);
    int quadCount = 0;
    for (int q = 0; q < 4; ++q) {
        quadCount += DetachChildren(nodes.pick[q]);
        quadCount += DetachChildren(nodes.plain[q]);
    }
    const int rootCount = DetachChildren(nodes.objectRoot);
    // objectRoot is not below zone, so the update of zone further down would not reach it.
    nodes.objectRoot->RunUpdate(0.0f, false);
    const int released = ReleasePatchGroup(slot);
    ReleaseZoneMeshTextures(slot);
    world.zoneIndex[record.cellX][record.cellY] = 0;
    // Child counts are cut to a byte, so 300 detached children are reported as 300 - 256 = 44. The
    // index stays within the array only if the caller cleared the report before the update.
    report.released[report.releasedCount++] = {static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(record.cellX),
                                               static_cast<std::uint8_t>(record.cellY),
                                               static_cast<std::uint8_t>(quadCount & 0xff),
                                               static_cast<std::uint8_t>(rootCount & 0xff)};
    record.active = 0;
    // The zone subtree needs an update only when children or patches really left it.
    if (quadCount != 0 || released != 0) {
        nodes.zone->RunUpdate(0.0f, false);
    }
}

// Chooses the slot's state from the larger of the two cell distances. Binding reaches 2 cells but
// release starts at 4, so a player stepping back and forth over a cell border does not reload
// cells. With cell 12 bound, a player in column 10 sees it, in column 9 it is hidden but kept, and
// in column 8 it is released.
void UpdateSlotVisibility(TerrainWorld& world, int slot, int px, int py, TerrainStreamReport& report) {
    const TerrainZoneRecord& record = world.records[slot];
    SlotNodes& nodes = world.slots[slot];
    const int dx = std::abs(px - record.cellX);
    const int dy = std::abs(py - record.cellY);
    NiNode* zoneMesh = GetTerrainZoneMeshNode(slot);
    if (dx > 3 || dy > 3) {
        ReleaseSlot(world, slot, report);
    } else if (dx == 3 || dy == 3) {
        nodes.zone->SetAppCulled(true);
        // At distance 3 the slot stays bound with its zone mesh, but gives its detailed patches
        // back for nearer cells.
        if (ReleasePatchGroup(slot) != 0) nodes.zone->RunUpdate(0.0f, false);
    } else if (dx == 2 || dy == 2) {
        nodes.zone->SetAppCulled(false);
        // At distance 2 there are no detailed patches, so the coarse zone mesh must be visible.
        if (zoneMesh != nullptr) zoneMesh->SetAppCulled(false);
        if (ReleasePatchGroup(slot) != 0) nodes.zone->RunUpdate(0.0f, false);
    } else {
        nodes.zone->SetAppCulled(false);
        // Within 1 cell the detailed patches replace the zone mesh. Until the slot has a patch
        // group the mesh stays visible, so the ground has no hole.
        if (zoneMesh != nullptr) zoneMesh->SetAppCulled(record.patchGroup != 0);
    }
}

}  // namespace

TerrainZoneRecord* MutableTerrainZoneRecord(int slot) { return ValidSlot(slot) ? &World()->records[slot] : nullptr; }

void WldCreateTerrainWorld(bool oldRivers) {
    WorldLog log;
    log.Mark(1);
    WorldKind() = kTerrainWorld;
    // Replaces an existing world object. It must come before the slot nodes are built, since they
    // are stored in it.
    World() = std::make_unique<TerrainWorld>();
    TerrainWorld& world = *World();
    const WorldOrigin origin = CurrentWorldOrigin();

    // The scene node outlives the terrain world: WldDestroyTerrainRoots only detaches roots from
    // it, and a later build reuses it.
    if (Rendering().scene == nullptr) {
        Rendering().scene = new NiNode();
    }
    Rendering().scene->SetName("Rendering().scene");
    gspSky = AttachNewNode(Rendering().scene);
    gspWorld = AttachNewNode(Rendering().scene);
    gspTerrain = AttachNewNode(gspWorld);
    AddZBuffer(gspTerrain);
    gspLava = AttachNewNode(gspWorld);
    AddZBuffer(gspLava);
    gspObjects = AttachNewNode(Rendering().scene);
    gspFigureRoot = AttachNewNode(gspObjects);
    gspItemRoot = AttachNewNode(gspObjects);
    gspGlobalEffectRoot = AttachNewNode(gspObjects);
    log.Mark(2);

    // Needs gspTerrain and gspObjects from above as parents. Slot 0 gets nodes too, so the
    // accessors need no special case for it.
    for (SlotNodes& nodes : world.slots) {
        BuildSlotNodes(nodes, origin);
    }
    CreatePatchGroups();
    log.Mark(3);
    CreateZoneMeshes();
    CreateHalfPatchMeshes();
    log.Mark(4);
    CreatePatchMeshes();

    gspRivers = AttachNewNode(Rendering().scene);
    gspBrush = AttachNewNode(Rendering().scene);
    AddZBuffer(gspRivers);
    if (oldRivers) {
        AddBlending(gspRivers);
    }
    // Must follow the creation of gspRivers and gspLava, which become the parents of the zone
    // nodes.
    BuildZoneNodes(world, origin);
    if (CurrentWorldOptions().classicRivers) {
        for (int k = 0; k < kZoneNodes; ++k) BuildZoneWaterSurfaces(k);
    }
    ResetBoundaryHeight();
    gspGrassRoot = AttachNewNode(gspWorld);
    CreateTreeBatchRoots(gspWorld);
    log.Mark(5);

    RefreshSceneObject(Rendering().scene);
    log.Mark(6);
}

int FindFreeTerrainZone() {
    if (World() == nullptr) {
        return 0;
    }
    // Starts at 1 because 0 in zoneIndex means that a cell is unbound.
    for (int slot = 1; slot < kTerrainSlots; ++slot) {
        if (World()->records[slot].active == 0) {
            return slot;
        }
    }
    return 0;
}

// Binds a free slot to a cell and shows the cell with its far textures. It does not look whether
// the cell is already bound; WldUpdateTerrainZones checks zoneIndex before calling, since a second
// binding would take another slot and overwrite the index entry.
int WldActivateTerrainZone(int cellX, int cellY) {
    const int slot = FindFreeTerrainZone();
    // Slot 0 also covers a missing world, so World() can be dereferenced below.
    if (slot == 0 || !InWorld(cellX, cellY)) {
        return 0;
    }
    TerrainWorld& world = *World();
    // Active, without a patch group and without detail textures.
    world.records[slot] = {1, 0, cellX, cellY, 0};
    world.zoneIndex[cellX][cellY] = static_cast<std::uint8_t>(slot);
    const WorldOrigin& origin = CurrentWorldOrigin();
    NiNode* meshRoot = world.slots[slot].meshRoot;
    // Cell 70 with the origin at 524288 lands at 70 * 8192 - 524288 = 49152.
    meshRoot->SetTranslation(static_cast<float>(cellX * kCellSize) - origin.x,
                             static_cast<float>(cellY * kCellSize) - origin.y, 0.0f);
    meshRoot->RunUpdate(0.0f, false);
    FillZoneMesh(slot, cellX, cellY);
    LoadLODTextures(slot, cellX, cellY, kFarTextures);
    if (NiTriShape* mesh = GetZoneMesh(slot)) {
        // The mesh is reused from the slot's previous cell, so old properties come off before the
        // new one goes on. If LoadLODTextures found no cell or zone, there is no far property and
        // the mesh stays untextured.
        mesh->TakeProperty(NiProperty::ALPHA);
        mesh->TakeProperty(NiProperty::TEXTURING);
        if (NiTexturingProperty* far = GetFarTexturingProperty(slot)) {
            mesh->AddProperty(far);
        }
        MarkTerrainMeshChanged(mesh, false);
        RefreshSceneObject(mesh);
    }
    return slot;
}

int WldUpdateTerrainZones(float x, float y, TerrainStreamReport& report) {
    if (World() == nullptr) {
        return 0;
    }
    TerrainWorld& world = *World();
    // A coordinate of 20000 gives cell 20000 / 8192 = 2.
    const int px = TruncateCoordinate(x) / kCellSize;
    const int py = TruncateCoordinate(y) / kCellSize;
    // Releasing comes before binding so that freed slots can be used in the same call. What stays
    // lies within 3 cells of the player, a square of 7 * 7 = 49 cells, which matches the 49 usable
    // slots.
    for (int slot = 1; slot < kTerrainSlots; ++slot) {
        if (world.records[slot].active != 0) {
            UpdateSlotVisibility(world, slot, px, py, report);
        }
    }
    // The window is clipped at the world's edge: a player in column 1 gets columns 0 to 3.
    for (int cx = std::max(px - 2, 0); cx <= std::min(px + 2, kWorldCells - 1); ++cx) {
        for (int cy = std::max(py - 2, 0); cy <= std::min(py + 2, kWorldCells - 1); ++cy) {
            // Skips cells without zone data and cells that already have a slot; the count check
            // keeps the report array from overflowing.
            if (GetZoneCell(cx, cy) != nullptr && world.zoneIndex[cx][cy] == 0 && report.boundCount < kTerrainSlots) {
                const int slot = WldActivateTerrainZone(cx, cy);
                report.bound[report.boundCount++] = {static_cast<std::uint8_t>(slot), static_cast<std::uint8_t>(cx),
                                                     static_cast<std::uint8_t>(cy)};
            }
        }
    }
    // All rivers are hidden first and then shown again for each zone that still has a bound cell,
    // so a zone whose last slot was released loses its river. Lava nodes are only ever shown here,
    // not hidden.
    for (int k = 0; k < kZoneNodes; ++k) {
        world.rivers[k]->SetAppCulled(true);
    }
    for (int slot = 1; slot < kTerrainSlots; ++slot) {
        const TerrainZoneRecord& record = world.records[slot];
        const int zone = record.active != 0 ? GetCellZoneSlot(record.cellX, record.cellY) : -1;
        if (zone >= 0 && zone < kZoneNodes) {
            world.rivers[zone]->SetAppCulled(false);
            world.lavas[zone]->SetAppCulled(false);
        }
    }
    return report.boundCount != 0 || report.releasedCount != 0 ? 1 : 0;
}

// Works on the quad subtree only; objects below the slot's objectRoot are not touched.
int WldFinishCellObjects(int cellX, int cellY, int flags) {
    const int slot = WldGetTerrainZoneAt(cellX, cellY);
    if (slot == 0) {
        return 0;
    }
    NiNode* quadRoot = World()->slots[slot].quadRoot;
    RefreshSceneObject(quadRoot);
    SetLODRangeRecursive(quadRoot, true, kFarDistance);
    ApplyNodeNameFlags(quadRoot, false, flags != 0, false, nullptr);
    return 1;
}

// Moves the scene so that world positions stay the same relative to a new origin. Nodes placed
// from world coordinates are set afresh, while things that only know their scene position are
// shifted by the difference.
void WldSetWorldOrigin(std::uint32_t originX, std::uint32_t originY) {
    WorldOrigin& origin = CurrentWorldOrigin();
    const float ox = static_cast<float>(originX);
    const float oy = static_cast<float>(originY);
    // The difference must be taken before the origin is overwritten. The new origin is stored even
    // when no terrain world exists.
    const float dx = ox - origin.x;
    const float dy = oy - origin.y;
    origin = {ox, oy};
    if (World() == nullptr) {
        return;
    }
    TerrainWorld& world = *World();
    for (int slot = 1; slot < kTerrainSlots; ++slot) {
        const TerrainZoneRecord& record = world.records[slot];
        // Unbound slots are moved by their last cell as well, which has no effect because binding
        // sets the position again.
        world.slots[slot].meshRoot->SetTranslation(static_cast<float>(record.cellX * kCellSize) - ox,
                                                   static_cast<float>(record.cellY * kCellSize) - oy, 0.0f);
        world.slots[slot].lightRoot->SetTranslation(-ox, -oy, 0.0f);
    }
    for (NiNode* root : {gspRivers.Get(), gspLava.Get()}) {
        // The per-zone river and lava nodes have no offset of their own, so moving the two roots
        // moves them all. The height is kept.
        root->SetTranslation(-ox, -oy, root->GetLocalTransform().m_kTranslate.z);
        root->RunUpdate(0.0f, false);
    }
    for (int k = 0; k < kZoneNodes; ++k) {
        const ZoneSlot* slot = GetZoneSlot(k);
        for (NiNode* root : {world.boundaries[k].Get(), world.jumpPoints[k].Get()}) {
            root->SetTranslation(slot->originX - ox, slot->originY - oy, root->GetLocalTransform().m_kTranslate.z);
        }
    }
    ShiftFixtures(dx, dy);
    gspTerrain->RunUpdate(0.0f, false);
    ShiftKeeps(dx, dy);
    ShiftTreeOrigin(dx, dy);
    ShiftGrass(dx, dy);
    ShiftFigureOrigins(dx, dy);
    if (gspSky != nullptr) {
        const NiXform sky = gspSky->GetLocalTransform();
        // Moving the origin from 524288 to 532480 makes dx 8192, so a sky at x 100 goes to -8092
        // and keeps its place in the world.
        gspSky->SetTranslation(sky.m_kTranslate.x - dx, sky.m_kTranslate.y - dy, sky.m_kTranslate.z);
    }
    gspObjects->RunUpdate(0.0f, false);
}

void WldDestroyTerrainRoots() {
    if (Rendering().scene != nullptr) {
        // Only the direct children of the scene are removed; gspLava, gspTerrain and gspGrassRoot
        // hang below gspWorld and leave with it.
        for (NiNode* root : {gspWorld.Get(), gspSky.Get(), gspObjects.Get(), gspRivers.Get(), gspBrush.Get()}) {
            if (root != nullptr) {
                Rendering().scene->RemoveChild(root);
            }
        }
    }
    DestroyTreeBatchRoots();
    for (ObjectRef<NiNode>* root :
         {&gspWorld, &gspSky, &gspObjects, &gspRivers, &gspBrush, &gspLava, &gspTerrain, &gspGrassRoot}) {
        *root = nullptr;
    }
    // Also clears the item, figure and effect roots, which is why they are not in the list above.
    WldFreeTerrainWorld();
    if (WorldKind() == kTerrainWorld) {
        WorldKind() = kNoWorld;
    }
}

void WldFreeTerrainWorld() {
    // Lights are cleared while the world still exists, because GetTerrainLightRoot returns null
    // once it is reset.
    if (World() != nullptr) {
        for (int slot = 0; slot < kTerrainSlots; ++slot) {
            WldClearLights(slot);
        }
    }
    FreeTerrainMeshes();
    FreeCellTextures();
    ReleaseWaterTextureCache();
    FreeGroundTargets();
    World().reset();
    gspItemRoot = nullptr;
    gspFigureRoot = nullptr;
    gspGlobalEffectRoot = nullptr;
}

// Returns 0 for a missing world too, so callers need only one test.
int WldGetTerrainZoneAt(int cellX, int cellY) {
    if (World() == nullptr || !InWorld(cellX, cellY)) {
        return 0;
    }
    return World()->zoneIndex[cellX][cellY];
}

// An unbound slot still returns its record, with active at 0 and the last cell left in it.
const TerrainZoneRecord* GetTerrainZoneRecord(int slot) { return MutableTerrainZoneRecord(slot); }

NiNode* GetTerrainZoneNode(int slot) { return ValidSlot(slot) ? World()->slots[slot].zone.Get() : nullptr; }

NiNode* GetTerrainQuadRoot(int slot) { return ValidSlot(slot) ? World()->slots[slot].quadRoot.Get() : nullptr; }

NiNode* GetTerrainMeshRoot(int slot) { return ValidSlot(slot) ? World()->slots[slot].meshRoot.Get() : nullptr; }

NiNode* GetTerrainLightRoot(int slot) { return ValidSlot(slot) ? World()->slots[slot].lightRoot.Get() : nullptr; }

NiNode* GetTerrainObjectRoot(int slot) { return ValidSlot(slot) ? World()->slots[slot].objectRoot.Get() : nullptr; }

NiNode* GetTerrainQuadPickNode(int slot, int quad) {
    return ValidSlot(slot) && quad >= 0 && quad < 4 ? World()->slots[slot].pick[quad].Get() : nullptr;
}

NiNode* GetTerrainQuadPlainNode(int slot, int quad) {
    return ValidSlot(slot) && quad >= 0 && quad < 4 ? World()->slots[slot].plain[quad].Get() : nullptr;
}

namespace {
// Does the range and null checks for all four per-zone arrays; the member pointer selects the
// array.
NiNode* ZoneNodeOf(const std::array<ObjectRef<NiNode>, kZoneNodes> TerrainWorld::*member, int k) {
    return World() != nullptr && k >= 0 && k < kZoneNodes ? ((*World()).*member)[k].Get() : nullptr;
}
}  // namespace

NiNode* GetRiverNode(int k) { return ZoneNodeOf(&TerrainWorld::rivers, k); }

NiNode* GetLavaNode(int k) { return ZoneNodeOf(&TerrainWorld::lavas, k); }

NiNode* GetBoundaryRoot(int k) { return ZoneNodeOf(&TerrainWorld::boundaries, k); }

NiNode* GetJumpPointRoot(int k) {
    // An indoor root takes precedence for index 0; other indices fall through to the terrain
    // world's nodes.
    if (NiNode* indoor = IndoorJumpPointRoot(); indoor != nullptr && k == 0) return indoor;
    return ZoneNodeOf(&TerrainWorld::jumpPoints, k);
}
