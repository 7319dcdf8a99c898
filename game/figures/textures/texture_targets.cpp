/*
 * Shared lookups and material steps that the emblem, item and layer code build on. The lookups
 * answer null for a missing root, record or node, so callers have one pointer to test.
 * TintNodeMaterial and ShadeFigureNode take the same kind of RGB colour but treat 0 differently:
 * the first turns it into white, the second passes it on as opaque black.
 */
#include "game/figures/textures/texture_targets.h"

#include "engine/core/math/ni_color.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/render/shaders/library/game_shaders.h"
#include "game/world/scene/node_names.h"

namespace {

constexpr float kEmissiveShare = 0.12f;
constexpr std::uint32_t kOpaque = 0xFF000000;

NiAVObject* ItemChild(NiAVObject* holder, const char* preferred) {
    if (holder == nullptr) return nullptr;
    NiAVObject* target = preferred != nullptr ? FindObjectByName(holder, preferred) : nullptr;
    return target != nullptr ? target : FindObjectByName(holder, "item");
}

}  // namespace

NiAVObject* FindTextureTarget(NiAVObject* root, const char* name) {
    return root != nullptr && name != nullptr ? FindObjectByName(root, name) : nullptr;
}

bool HasNoShadeMark(NiAVObject* root) {
    return root != nullptr && root->FindExtraData(kNoShadeMark) != nullptr;
}

NiAVObject* EquipmentTarget(int figure, int slot, const char* preferred) {
    if (slot < 0 || slot >= kEquipmentSlots) return nullptr;
    const FigExtraData* record = GetFigExtraData(GetFigureRoot(figure));
    return record != nullptr ? ItemChild(record->apkEquipmentNodes[static_cast<std::size_t>(slot)], preferred)
                             : nullptr;
}

NiAVObject* ObjectNodeTarget(int objectNode, const char* preferred) {
    return ItemChild(GetObjectNodeModel(objectNode), preferred);
}

void TintNodeMaterial(NiAVObject* node, std::uint32_t colour, bool keepMissing) {
    // Taken off first, and held so that its name can still be copied after the node has let go of
    // it.
    ObjectRef<NiProperty> old = node->TakeProperty(NiProperty::MATERIAL);
    if (!old && !keepMissing) return;
    if (colour == 0) colour = kWhite;
    // For example, 0xFF8000 gives red 1.0, green 128 / 255 or about 0.5, and blue 0; the emissive
    // colour is then about 0.12, 0.06 and 0.
    const NiColor tint{static_cast<float>((colour >> 16) & 0xFF) / 255.0f,
                       static_cast<float>((colour >> 8) & 0xFF) / 255.0f, static_cast<float>(colour & 0xFF) / 255.0f};
    ObjectRef<NiMaterialProperty> material = new NiMaterialProperty;
    material->SetAmbientColor(tint);
    material->SetDiffuseColor(tint);
    material->SetEmittance(NiColor{tint.r * kEmissiveShare, tint.g * kEmissiveShare, tint.b * kEmissiveShare});
    // Only the name is carried over; the old material's other values are dropped.
    if (old) material->SetName(old->GetName());
    node->AddProperty(material);
}

void ShadeFigureNode(NiAVObject* node, int figure, std::uint32_t colour) {
    if (figure >= 0) {
        ApplyFigureShaderFor(figure, node, kOpaque | colour);
    } else {
        ApplyFigureShader(node, kOpaque | colour);
    }
}

void RefreshTextureTree(NiAVObject* root) {
    // The root is used without a test, so callers have to rule out null first.
    root->RunUpdate(0.0f, false);
    root->RefreshPropertyState();
    root->RefreshEffectState();
}
