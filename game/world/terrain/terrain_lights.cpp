/*
 * Builds what hangs under the terrain's feature roots: wall meshes along zone boundaries, quads
 * for zone jumps, and point lights. A light goes in as a holder node whose child 0 is a culled
 * marker and child 1 the light itself; clearing and fading find it again by that index. Adding a
 * light also registers it with the nodes it lights, and clearing undoes that before the holder is
 * removed. Walls are built around height 0, and afterwards only their root moves with the player.
 * Outside the terrain world, adding and refreshing a light hand over to the indoor functions.
 */
#include "game/world/terrain/terrain_lights.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/collision/library/ni_collision_helpers.h"
#include "engine/core/light/ni_point_light.h"
#include "engine/core/object/ni_class_info.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_data.h"
#include "game/world/kinds/indoor_lights.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_world.h"
#include "game/world/zones/zone_cells.h"

namespace {

constexpr float kWallHalfHeight = 200.0f;
constexpr float kWallStep = 50.0f;
constexpr float kFadeSeconds = 3.0f;
constexpr int kNeighbourReach = 1023;

float& BoundaryHeightMark() {
    static float mark = 0.0f;
    return mark;
}

// A mesh with computed normals and one zero texture-coordinate set.
NiTriShape* MakeFeatureMesh(const NiVec3* vertices, std::uint16_t vertexCount, const std::uint16_t* triangles,
                            std::uint16_t triangleCount, const char* name) {
    const std::vector<NiPoint2> textures(vertexCount);
    std::vector<NiVec3> normals(vertexCount);
    NiTriShape* mesh = CreateTriShape(vertexCount, vertices, normals.data(), nullptr, textures.data(), triangleCount,
                                      triangles);
    mesh->GetModelData()->ComputeNormals();
    mesh->SetName(name);
    return mesh;
}

void PrepareCollision(NiNode* root) {
    NiCollisionHelpers::CreateCollisionData(root);
    SetCollisionModeRecursive(root);
}

NiNode* ChildNode(NiNode* node, int index) {
    // Null also for a child that is no node, so callers can chain lookups and test once at the
    // end.
    if (node == nullptr || index < 0 || static_cast<std::uint32_t>(index) >= node->GetArrayCount()) {
        return nullptr;
    }
    return NiDynamicCast<NiNode>(node->GetChildAt(static_cast<std::uint32_t>(index)));
}

int CellOf(int value) { return value / kCellSize; }

// The nodes a terrain light at (x, y) lights: its cell's zone node and object
// root, and those of the neighbours within reach of the cell's edges.
void LightTerrainNodes(NiPointLight* light, int x, int y) {
    const int cx = CellOf(x);
    const int cy = CellOf(y);
    const int rx = x - kCellSize * cx;
    const int ry = y - kCellSize * cy;
    // Within 1023 units of an edge the neighbour on that side counts too: rx 500 picks cx - 1,
    // while a light farther in keeps nx equal to cx.
    const int nx = rx <= kNeighbourReach ? cx - 1 : (rx >= kCellSize - kNeighbourReach ? cx + 1 : cx);
    const int ny = ry <= kNeighbourReach ? cy - 1 : (ry >= kCellSize - kNeighbourReach ? cy + 1 : cy);
    const int cells[4][2] = {{cx, cy}, {nx, cy}, {cx, ny}, {nx, ny}};
    for (int c = 0; c < 4; ++c) {
        // Drops repeats. Near an x edge only, the list is own, neighbour, own, neighbour: this
        // test drops the third entry and the next one the fourth.
        if (c > 0 && cells[c][0] == cx && cells[c][1] == cy) {
            continue;
        }
        if (c == 3 && (nx == cx || ny == cy)) {
            continue;
        }
        const int slot = WldGetTerrainZoneAt(cells[c][0], cells[c][1]);
        if (slot == 0) {
            continue;
        }
        for (NiNode* node : {GetTerrainZoneNode(slot), GetTerrainObjectRoot(slot)}) {
            light->AddAffectedNode(node);
            // Only neighbours are refreshed here; the light's own cell is left to
            // WldRefreshLightsAt, which WldAddCellLights calls once after its last light.
            if (c > 0) {
                node->RefreshEffectState();
            }
        }
    }
}

}  // namespace

void WldBuildBoundaries(int k) {
    NiNode* root = GetBoundaryRoot(k);
    if (root == nullptr) {
        return;
    }
    // The first three vertex pairs of a wall coincide, so the first four triangles have no area;
    // the last two, 4 5 6 and 6 5 7, form the wall.
    static const std::uint16_t kWallTriangles[] = {0, 1, 2, 2, 1, 3, 2, 3, 4, 4, 3, 5, 4, 5, 6, 6, 5, 7};
    for (const BoundarySegment& record : GetZoneBoundaries(k)) {
        // Added even when the record yields no wall, so that the root's children follow the order
        // of the records, as GetBoundaryWall expects.
        auto* line = new NiNode();
        root->AddChild(line);
        // Keeps the reads inside the record's arrays; n points give n - 1 walls, and fewer than
        // two give none.
        const int points = std::clamp(record.count, 0, kBoundaryPoints);
        for (int i = 0; i + 1 < points; ++i) {
            const float x0 = static_cast<float>(record.x[i]);
            const float y0 = static_cast<float>(record.y[i]);
            const NiVec3 vertices[8] = {{x0, y0, -kWallHalfHeight}, {x0, y0, kWallHalfHeight},
                                        {x0, y0, -kWallHalfHeight}, {x0, y0, kWallHalfHeight},
                                        {x0, y0, -kWallHalfHeight}, {x0, y0, kWallHalfHeight},
                                        {static_cast<float>(record.x[i + 1]), static_cast<float>(record.y[i + 1]),
                                         -kWallHalfHeight},
                                        {static_cast<float>(record.x[i + 1]), static_cast<float>(record.y[i + 1]),
                                         kWallHalfHeight}};
            line->AddChild(MakeFeatureMesh(vertices, 8, kWallTriangles, 6, "boundary"));
        }
    }
    PrepareCollision(root);
}

void WldBuildZoneJumps(int k) {
    NiNode* root = GetJumpPointRoot(k);
    if (root == nullptr) {
        return;
    }
    static const std::uint16_t kQuadTriangles[] = {0, 1, 3, 3, 1, 2};
    for (const ZoneJump& jump : GetZoneJumps(k)) {
        const float x1 = static_cast<float>(jump.x1);
        const float y1 = static_cast<float>(jump.y1);
        const float x2 = static_cast<float>(jump.x2);
        const float y2 = static_cast<float>(jump.y2);
        const float z1 = -static_cast<float>(jump.z1);
        const float z2 = -static_cast<float>(jump.z2);
        const NiVec3 vertices[4] = {{x1, y1, z1}, {x1, y1, z2}, {x2, y2, z2}, {x2, y2, z1}};
        char name[16];
        // Clamping keeps the number at three digits: 7 gives jump007 and 1200 gives jump999.
        std::snprintf(name, sizeof name, "jump%03d", std::clamp(jump.number, 0, 999));
        root->AddChild(MakeFeatureMesh(vertices, 4, kQuadTriangles, 2, name));
    }
    PrepareCollision(root);
}

void ResetBoundaryHeight() { BoundaryHeightMark() = 0.0f; }

int WldSetBoundaryHeight(float z) {
    // From a mark of 0, a height of 30 changes nothing and 60 moves the walls; the next move then
    // comes at 10 or below, or at 110 or above. The lag stays under 50, well inside the walls'
    // half height of 200.
    if (std::fabs(z - BoundaryHeightMark()) < kWallStep) {
        return 1;
    }
    BoundaryHeightMark() = z;
    for (int k = 0; k < kZoneNodes; ++k) {
        if (NiNode* root = GetBoundaryRoot(k)) {
            const NiVec3 at = root->GetLocalTransform().m_kTranslate;
            root->SetTranslation(at.x, at.y, -z);
            root->RunUpdate(0.0f, false);
        }
    }
    return 1;
}

NiAVObject* GetBoundaryWall(int k, int i, int j) {
    NiNode* line = ChildNode(GetBoundaryRoot(k), i);
    if (line == nullptr || j < 0 || static_cast<std::uint32_t>(j) >= line->GetArrayCount()) {
        return nullptr;
    }
    return line->GetChildAt(static_cast<std::uint32_t>(j));
}

NiAVObject* GetZoneJumpQuad(int k, int i) {
    NiNode* root = GetJumpPointRoot(k);
    if (root == nullptr || i < 0 || static_cast<std::uint32_t>(i) >= root->GetArrayCount()) {
        return nullptr;
    }
    return root->GetChildAt(static_cast<std::uint32_t>(i));
}

ObjectRef<NiPointLight> MakeDefinitionLight(const LightDefinition& definition) {
    ObjectRef<NiPointLight> light = new NiPointLight();
    light->SetAmbientColor({0.0f, 0.0f, 0.0f});
    light->SetDiffuseColor({definition.red / 255.0f, definition.green / 255.0f, definition.blue / 255.0f});
    light->SetSpecularColor({0.0f, 0.0f, 0.0f});
    light->SetDimmer(1.0f);
    light->SetConstantAttenuation(0.0f);
    light->SetLinearAttenuation(0.0f);
    // Raised to at least 1 so that the divisions below are defined. At the full range the
    // attenuation divisor comes to 1: for 500 it is 500 / 500 linear or 250000 / 250000 quadratic.
    const float radius = std::max<float>(definition.range, 1.0f);
    if (definition.flag != 0) {
        light->SetQuadraticAttenuation(1.0f / (radius * radius));
    } else {
        light->SetLinearAttenuation(1.0f / radius);
    }
    return light;
}

int WldAddPointLight(int x, int y, int z, int definitionNumber) {
    const LightDefinition* definition = GetLightDefinition(definitionNumber);
    const bool terrain = WorldKind() == kTerrainWorld;
    const int slot = terrain ? WldGetTerrainZoneAt(CellOf(x), CellOf(y)) : 0;
    // Slot 0 means no zone is bound at the cell, and the light is then refused with -1.
    NiNode* parent = terrain ? (slot != 0 ? GetTerrainLightRoot(slot) : nullptr) : IndoorLightParentAt(x, y, z);
    if (parent == nullptr || definition == nullptr) {
        return -1;
    }
    auto* holder = new NiNode();
    holder->SetTranslation(static_cast<float>(x), static_cast<float>(y), -static_cast<float>(z));
    parent->AddChild(holder);
    // The marker must go in before the light: ClearLightsUnder and WldFadeLights look for the
    // light at child 1.
    auto* marker = new NiNode();
    marker->SetAppCulled(true);
    holder->AddChild(marker);
    ObjectRef<NiPointLight> light = MakeDefinitionLight(*definition);
    // Indoors the lights always burn; the terrain's and the city's wait for
    // the night.
    const bool burning = IndoorLightsBurn();
    light->SetSwitch(burning);
    // A dark start lets the fade-in of WldFadeLights rise from 0.
    light->SetDimmer(burning ? 1.0f : 0.0f);
    holder->AddChild(light);
    if (terrain) {
        LightTerrainNodes(light, x, y);
    } else {
        LightIndoorNodes(light, x, y, z);
    }
    // At least 1 here, as the holder was just added; WldAddCellLights takes a positive result as
    // placed.
    return static_cast<int>(parent->GetChildCount());
}

int WldAddCellLights(int cellX, int cellY) {
    const int zone = GetCellZoneSlot(cellX, cellY);
    const ZoneSlot* slot = GetZoneSlot(zone);
    if (WorldKind() != kTerrainWorld || slot == nullptr) {
        return 0;
    }
    bool placed = false;
    for (const ZoneLight& light : GetZoneLights(zone)) {
        const int x = TruncateCoordinate(slot->originX) + light.x;
        const int y = TruncateCoordinate(slot->originY) + light.y;
        // The sign tests are needed because division truncates toward zero and would put x -5 in
        // cell 0.
        if (CellOf(x) == cellX && CellOf(y) == cellY && x >= 0 && y >= 0) {
            placed |= WldAddPointLight(x, y, light.z, light.definition) > 0;
        }
    }
    if (placed) {
        // One refresh covers the whole batch; the cell's low corner is enough to find its slot.
        WldRefreshLightsAt(0.0f, static_cast<float>(kCellSize * cellX), static_cast<float>(kCellSize * cellY));
    }
    return 1;
}

void WldClearLights(int slot) { ClearLightsUnder(GetTerrainLightRoot(slot)); }

void ClearLightsUnder(NiNode* parent) {
    if (parent == nullptr) {
        return;
    }
    for (std::uint32_t i = 0; i < parent->GetArrayCount(); ++i) {
        NiNode* holder = ChildNode(parent, static_cast<int>(i));
        auto* light = holder == nullptr ? nullptr : NiDynamicCast<NiDynamicEffect>(holder->GetChildAt(1));
        // Indoors the parent also holds the fixtures: only light holders go.
        if (light == nullptr) {
            continue;
        }
        // Takes the first node until the list is empty, as each removal shortens it. The nodes do
        // not hang under the holder, so removing the holder alone would not take the light off
        // them.
        while (light->GetAffectedNodeCount() > 0) {
            NiNode* node = light->GetAffectedNodeAt(0);
            light->RemoveAffectedNode(node);
            node->RefreshEffectState();
        }
        parent->RemoveChildAt(i);
    }
    parent->RunUpdate(0.0f, false);
}

void WldFadeLights(int mode, float seconds) {
    if (WorldKind() != kTerrainWorld) {
        return;
    }
    for (int slot = 0; slot < kTerrainSlots; ++slot) {
        NiNode* root = GetTerrainLightRoot(slot);
        for (std::uint32_t i = 0; root != nullptr && i < root->GetArrayCount(); ++i) {
            NiNode* holder = ChildNode(root, static_cast<int>(i));
            auto* light = holder == nullptr ? nullptr : NiDynamicCast<NiPointLight>(holder->GetChildAt(1));
            if (light == nullptr) {
                continue;
            }
            if (mode == 2) {
                light->SetDimmer(1.0f);
                light->SetSwitch(true);
            } else if (mode == 1) {
                light->SetSwitch(true);
                if (light->GetDimmer() < 1.0f) {
                    // A step of 0.3 seconds adds 0.1, so a full fade takes three seconds of steps.
                    light->SetDimmer(std::min(1.0f, light->GetDimmer() + seconds / kFadeSeconds));
                }
            } else if (light->GetSwitch()) {
                // Any mode other than 1 and 2 ends here. The switch goes off only at 0, and a
                // light already off keeps its dimmer.
                light->SetDimmer(std::max(0.0f, light->GetDimmer() - seconds / kFadeSeconds));
                if (light->GetDimmer() <= 0.0f) {
                    light->SetSwitch(false);
                }
            }
            light->IncRevisionID();
        }
    }
}

int WldRefreshLightsAt(float z, float x, float y) {
    if (WorldKind() != kTerrainWorld) {
        return RefreshIndoorLightsAt(x, y, z);
    }
    const int slot = WldGetTerrainZoneAt(CellOf(TruncateCoordinate(x)), CellOf(TruncateCoordinate(y)));
    if (slot == 0) {
        return 0;
    }
    NiNode* root = GetTerrainLightRoot(slot);
    RefreshSceneObject(root);
    // Refreshes this cell only; neighbours reached by a light were refreshed when it was added.
    GetTerrainZoneNode(slot)->RefreshEffectState();
    GetTerrainObjectRoot(slot)->RefreshEffectState();
    return 1;
}
