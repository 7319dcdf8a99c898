/*
 * Recolours a ship's model in place: checks that the object is in use and has a model, puts the
 * emblem on, swaps the bowsprit, tints hull and trim, then refreshes the model's textures. The
 * trim tint colours both the trim node and the fitted bowsprit.
 */
#include "game/figures/appearance/ship_appearance.h"

#include "engine/core/scene/ni_node.h"
#include "game/figures/equipment/object_nodes.h"
#include "game/figures/textures/emblem_colour.h"
#include "game/figures/textures/emblem_texture.h"
#include "game/figures/textures/texture_targets.h"
#include "game/state/records/game_records.h"
#include "game/state/records/record_accessors.h"
#include "game/state/table/game_object_table.h"
#include "game/world/tables/game_tables.h"

namespace {

constexpr const char* kBowspritNode = "bowsprit";
constexpr const char* kHullNode = "hull";
constexpr const char* kTrimNode = "trim";

void TintNamedNode(NiNode* model, const char* name, int tint) {
    // A model without a node of this name is left as it is.
    if (NiAVObject* node = FindTextureTarget(model, name)) TintNodeMaterial(node, WldGetTintColor(tint), true);
}

void FitBowsprit(int node, int bowspritEntry, int trimTint) {
    // The old bowsprit goes before the new one is looked up, so an entry without a model leaves
    // the ship with none.
    ObjectNodeRemoveNode(node, kBowspritNode);
    const int row = WldGetBowspritEntry(bowspritEntry);
    // Row 0 means no bowsprit and is not looked up in the object records.
    const int itemModel = row != 0 ? GetObjectRecord(row).column[ObjectRecord::kBaseModelColumn] : 0;
    if (itemModel == 0) return;
    if (NiAVObject* bowsprit = ObjectNodeFitItem(node, itemModel, kBowspritNode)) {
        TintNodeMaterial(bowsprit, WldGetTintColor(trimTint), true);
    }
}

}  // namespace

void SetShipAppearance(std::uint32_t emblemCode, std::int32_t id, int hullTint, int trimTint, int bowspritEntry) {
    if (id == 0 || !IsGameObjectActive(id)) return;
    const int node = GetGameObject(id).modelHandle;
    NiNode* model = GetObjectNodeModel(node);
    if (node == 0 || model == nullptr) return;
    if (emblemCode != 0) {
        const EmblemParts emblem = UnpackEmblemColour(emblemCode);
        ObjectApplyEmblem(node, emblem.pattern, emblem.colour, kShipEmblemSkin, emblem.insignia);
    }
    FitBowsprit(node, bowspritEntry, trimTint);
    TintNamedNode(model, kHullNode, hullTint);
    TintNamedNode(model, kTrimNode, trimTint);
    // Comes last, after the emblem, the new bowsprit and the tints are in place.
    RefreshTextureTree(model);
}
