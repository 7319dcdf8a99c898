/*
 * Adds extra texture layers and shine effects to nodes of a figure or item tree. A layer extends
 * the node's existing texturing property, so a skin must be there first. A shine is a separate
 * texture effect attached to a node, and the root gets a mark that later skin calls read through
 * HasNoShadeMark to leave out the figure shader. FigureClearEnvironmentMaps removes the mark and
 * empties the record's slots.
 */
#include "game/figures/textures/layer_textures.h"

#include "engine/core/extra/ni_string_extra_data.h"
#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/property/ni_texture_slot.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/instances/fig_extra_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/skins/figure_skins.h"
#include "game/figures/textures/texture_targets.h"

namespace {

// The slot for a new shine map: the given one, or the first free one for -1.
int ShineSlot(const FigExtraData& record, int slot) {
    // A given slot may be in use, and the new map then replaces the old one in the record. An
    // index past the end gives -1, as does a search through a full record.
    if (slot >= 0) return slot < kShineMapSlots ? slot : -1;
    for (int i = 0; i < kShineMapSlots; ++i) {
        if (!record.aspShineMaps[static_cast<std::size_t>(i)]) return i;
    }
    return -1;
}

}  // namespace

int AddLayerTexture(NiAVObject* root, const char* nodeName, int skinNumber, int figure, bool perFigure, int layerFlag) {
    NiAVObject* node = FindTextureTarget(root, nodeName);
    if (node == nullptr) return 0;
    auto* texturing = static_cast<NiTexturingProperty*>(node->FindProperty(NiProperty::TEXTURING));
    if (texturing == nullptr) return 0;
    ApplySkinDeferred(texturing, skinNumber, layerFlag != 0, perFigure ? figure : 0);
    return 1;
}

int FigureAddLayerTexture(int figure, const char* nodeName, int skinNumber, bool perFigure, bool barded) {
    return AddLayerTexture(GetFigureRoot(figure), nodeName, skinNumber, figure, perFigure, barded ? 1 : 0);
}

void AddEnvironmentMap(NiAVObject* root, const char* nodeName, int skinNumber, FigExtraData* record, int slot) {
    NiAVObject* node = FindTextureTarget(root, nodeName);
    if (node == nullptr) return;
    ObjectRef<NiSourceTexture> texture = GetSkinTexture(skinNumber, kPlainSkins);
    if (!texture) return;
    ObjectRef<NiTextureEffect> shine = new NiTextureEffect;
    shine->SetEffectTexture(texture);
    shine->SetTextureFilter(NiTextureSlot::FILTER_BILERP_MIPNEAREST);
    shine->SetTextureClamp(NiTextureSlot::WRAP_S_WRAP_T);
    shine->SetTextureType(NiTextureEffect::ENVIRONMENT_MAP);
    shine->SetCoordinateMode(NiTextureEffect::SPHERE_MAP);
    shine->UpdateProjection();
    // Effects are attached to a NiNode, so for a geometry object the shine goes on its parent.
    NiNode* holder = NiDynamicCast<NiNode>(node);
    if (holder == nullptr) holder = node->GetParent();
    if (holder != nullptr) holder->AddEffect(shine);
    // The root cannot be null here, because the search finds no node under a null root.
    root->RefreshEffectState();
    if (record != nullptr) {
        // With -1 the shine stays attached to its holder but is not recorded.
        const int free = ShineSlot(*record, slot);
        if (free >= 0) record->aspShineMaps[static_cast<std::size_t>(free)] = shine;
    } else if (auto* rootNode = NiDynamicCast<NiNode>(root)) {
        rootNode->AddChild(shine);
    }
    if (!HasNoShadeMark(root)) root->AddExtraDataNamed(kNoShadeMark, new NiStringExtraData(kNoShadeMark));
}

void FigureAddEnvironmentMap(int figure, const char* nodeName, int skinNumber) {
    NiAVObject* root = GetFigureRoot(figure);
    // For a missing figure the root is null, and AddEnvironmentMap returns at its node check.
    AddEnvironmentMap(root, nodeName, skinNumber, GetFigExtraData(root), -1);
}

void FigureClearEnvironmentMaps(int figure) {
    NiAVObject* root = GetFigureRoot(figure);
    if (root == nullptr) return;
    root->RemoveExtraData(kNoShadeMark);
    if (FigExtraData* record = GetFigExtraData(root)) {
        // A null entry is what ShineSlot takes as free.
        for (ObjectRef<NiTextureEffect>& shine : record->aspShineMaps) shine = nullptr;
    }
}
