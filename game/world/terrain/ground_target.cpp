/*
 * Shows ground target markers, each a yellow helmet above a textured square on the ground.
 * WldShowGroundTarget builds the marker of an index on first use and then places it; placing and
 * hiding do nothing and return 0 until that has succeeded. The markers are kept in one static
 * array, which holds a reference to each while the scene parent changes with the position. Scene
 * heights are negated world heights, so up is negative z throughout.
 */
#include "game/world/terrain/ground_target.h"

#include <array>

#include "engine/core/object/ni_class_info.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/core/stream/ni_object_stream.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "game/figures/placement/figure_placement.h"
#include "game/world/scene/node_names.h"
#include "game/world/scene/node_walkers.h"
#include "game/world/scene/scene_helpers.h"
#include "game/world/terrain/scene_roots.h"
#include "game/world/terrain/terrain_heights.h"
#include "game/world/terrain/terrain_nodes.h"
#include "game/world/zones/zone_cells.h"
#include "util/folders/data_folders.h"

namespace {

constexpr int kModelFolder = 9;
constexpr float kFloat = 4.0f;
constexpr float kHalfSquare = 24.0f;
constexpr float kHelmetTurn = 3.14159f;

std::array<ObjectRef<NiNode>, kGroundTargets>& Markers() {
    static std::array<ObjectRef<NiNode>, kGroundTargets> markers;
    return markers;
}

// Gives null both for an index out of range and for a marker not yet built, so callers need only
// one check.
NiNode* Marker(int index) { return index >= 0 && index < kGroundTargets ? Markers()[index].Get() : nullptr; }

// Builds a flat square of 48 units a side around the origin, with its own texture, depth and
// blending properties so that these do not affect the helmet.
NiNode* MakeSquare() {
    auto* holder = new NiNode();
    const NiVec3 vertices[4] = {{-kHalfSquare, -kHalfSquare, 0}, {-kHalfSquare, kHalfSquare, 0},
                                {kHalfSquare, -kHalfSquare, 0}, {kHalfSquare, kHalfSquare, 0}};
    const NiPoint2 uv[4] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    // Only zeros to start with; ComputeNormals below works out the real ones from the triangles.
    const NiVec3 normals[4] = {};
    const std::uint16_t triangles[6] = {0, 1, 2, 2, 1, 3};
    NiTriShape* square = CreateTriShape(4, vertices, normals, nullptr, uv, 2, triangles);
    square->GetModelData()->ComputeNormals();
    holder->AddChild(square);
    holder->AddProperty(new NiTexturingProperty("stylemap/target.bmp"));
    auto* zbuffer = new NiZBufferProperty();
    zbuffer->SetZBufferTest(true);
    // The square is hidden by nearer geometry but writes no depth itself, so its transparent parts
    // do not mask what is drawn later.
    zbuffer->SetZBufferWrite(false);
    holder->AddProperty(zbuffer);
    auto* alpha = new NiAlphaProperty();
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    holder->AddProperty(alpha);
    return holder;
}

// Returns null when the model cannot be loaded, is empty or does not start with a node; nothing
// has been added to the scene by then.
NiNode* MakeMarker() {
    NiObjectStream stream;
    if (!stream.LoadFile(GetFolderPath(kModelFolder, "helm1.nif")) || stream.GetTopCount() == 0) {
        return nullptr;
    }
    NiNode* helmet = NiDynamicCast<NiNode>(stream.GetTopObject(0));
    if (helmet == nullptr) {
        return nullptr;
    }
    // Without its textures the helmet shows the plain material colour set below.
    RemoveTexturingProperties(helmet);
    auto* marker = new NiNode();
    marker->SetName("gspGroundTarget");
    helmet->m_localRotate.SetRotationY(kHelmetTurn);
    // The order of the children matters: WldPlaceGroundTarget takes the helmet as child 0 and the
    // square as child 1.
    marker->AddChild(helmet);
    // Runs before the square is added, so it works on the helmet branch alone.
    NormalizeMaterialsRecursive(marker, 0);
    marker->AddChild(MakeSquare());
    auto* colours = new NiVertexColorProperty();
    // Vertex colours are ignored, so the yellow material decides the look.
    colours->m_eSource = NiVertexColorProperty::SOURCE_IGNORE;
    colours->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    marker->AddProperty(colours);
    auto* material = new NiMaterialProperty();
    material->SetAmbientColor({1.0f, 1.0f, 0.0f});
    material->SetDiffuseColor({1.0f, 1.0f, 0.0f});
    material->SetSpecularColor({0.0f, 0.0f, 0.0f});
    material->SetEmittance({0.35f, 0.35f, 0.35f});
    material->SetAlpha(1.0f);
    marker->AddProperty(material);
    if (gspObjects != nullptr) {
        gspObjects->AddChild(marker);
    }
    RefreshSceneObject(marker);
    return marker;
}

}  // namespace

// A failed build leaves the slot empty, so the next call tries to load the model again.
int WldShowGroundTarget(int index, float x, float y, float z, float lift) {
    if (index < 0 || index >= kGroundTargets) {
        return 0;
    }
    if (Markers()[index] == nullptr) {
        Markers()[index] = MakeMarker();
        if (Markers()[index] == nullptr) {
            return 0;
        }
    }
    return WldPlaceGroundTarget(index, x, y, z, lift, true, 1.0f);
}

int WldPlaceGroundTarget(int index, float x, float y, float z, float lift, bool alignToGround, float alpha) {
    NiNode* marker = Marker(index);
    if (marker == nullptr) {
        return 0;
    }
    const WorldOrigin& origin = CurrentWorldOrigin();
    // With z 100 and lift 30 the marker sits at 30 - 100 - 4 = -74. The helmet's offset of -30
    // below takes it to -104, which is 4 above height 100, while the square stays 30 units lower,
    // near the ground.
    marker->SetTranslation(x - origin.x, y - origin.y, lift - z - kFloat);
    if (NiAVObject* square = marker->GetChildAt(1)) {
        // Without alignment the square lies level, as (0, 0, -1) points straight up here.
        AlignToNormal(*square, alignToGround ? WldGetTerrainNormal(x - origin.x, y - origin.y) : NiVec3(0, 0, -1));
    }
    auto* material = static_cast<NiMaterialProperty*>(marker->FindProperty(NiProperty::MATERIAL));
    // The property state is refreshed only when the alpha really changes, which spares the work on
    // repeated placing.
    if (material != nullptr && material->GetAlpha() != alpha) {
        material->SetAlpha(alpha);
        material->IncRevisionID();
        marker->RefreshPropertyState();
    }
    if (NiAVObject* helmet = marker->GetChildAt(0)) {
        helmet->SetTranslation(0.0f, 0.0f, -lift);
    }
    // The lookup takes world x and y, unlike the translation, which is relative to the origin. If
    // it finds no node, the marker stays under its present parent.
    NiNode* parent = WldGetWorldNodeAt({x, y, lift - z - kFloat}, nullptr, kCellObjectRoot);
    if (parent != nullptr && parent != marker->GetParent()) {
        // Holds a reference across the move, so that removal from the old parent cannot destroy
        // the marker.
        ObjectRef<NiNode> keep = marker;
        if (NiNode* old = marker->GetParent()) {
            old->RemoveChild(marker);
            old->RunUpdate(0.0f, false);
        }
        parent->AddChild(marker);
    }
    // Undoes an earlier WldHideGroundTarget, so placing a marker also shows it.
    marker->SetAppCulled(false);
    marker->RunUpdate(0.0f, false);
    return 1;
}

// Only culls the marker; it stays built and attached, so showing it again needs no model load.
int WldHideGroundTarget(int index) {
    NiNode* marker = Marker(index);
    if (marker == nullptr) {
        return 0;
    }
    marker->SetAppCulled(true);
    return 1;
}

// Lets go of the references held here; a marker still attached to a scene node lives on as long as
// that node keeps it. The next WldShowGroundTarget builds a new one.
void FreeGroundTargets() { Markers() = {}; }
