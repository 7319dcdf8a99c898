/*
 * Puts realm and level textures on a piece's model. ApplyKeepMaterials strips the old texturing,
 * picks the slot and starts MatchKeepMaterials, which walks the tree, looks up the "!" material
 * names it meets and hands a hit to ApplyMaterialTextures. Textures come from the shared frontier
 * keep tables and are loaded on first use. The piece stores the row and slot used, while its level
 * and damage state steer the door slot and the overlay.
 */
#include "game/world/keeps/keep_materials.h"

#include <strings.h>

#include <cstring>

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/geometry/ni_geometry_data.h"
#include "game/world/keeps/frontier_keeps.h"
#include "game/world/keeps/keep_records.h"
#include "game/world/keeps/keep_scene.h"
#include "game/world/scene/scene_helpers.h"

namespace {

constexpr char kBlankMaterial[] = "@BLKMT";
constexpr uint32_t kKeepFilterMode = NiTextureSlot::FILTER_BILERP_MIPNEAREST;
constexpr uint32_t kNonGeometryOverlaySet = 2;

bool IsNamed(const NiAVObject* object, const char* name) {
    return object->GetName() != nullptr && strcasecmp(object->GetName(), name) == 0;
}

KeepTexture* TextureEntry(int index) {
    std::vector<KeepTexture>& textures = FrontierKeepTables().textures;
    if (index < 1 || index >= static_cast<int>(textures.size())) return nullptr;
    return &textures[static_cast<std::size_t>(index)];
}

// The loaded texture of an entry with its clamp mode; none when the entry or
// its file does not exist.
NiSourceTexture* LoadedTexture(int index, uint32_t* clamp) {
    KeepTexture* entry = TextureEntry(index);
    if (entry == nullptr) return nullptr;
    *clamp = static_cast<uint32_t>(entry->clampMode);
    return LoadKeepTexture(*entry);
}

const KeepMaterialSlot* MaterialSlot(const KeepMaterial& material, int row, int slot) {
    if (row < 0 || row >= kKeepRealms || slot < 0 || slot >= kKeepMaterialSlots) return nullptr;
    return &material.slots[row][slot];
}

// The first material of the name whose base texture of row and slot is set.
const KeepMaterial* FindMaterial(const char* name, int row, int slot, int doorSlot) {
    for (const KeepMaterial& material : FrontierKeepTables().materials) {
        // Nameless entries cannot match. A namesake with no base texture in this slot is passed
        // over, so a later entry of the same name can still supply one.
        if (material.name[0] == '\0' || strcasecmp(material.name, name) != 0) continue;
        const KeepMaterialSlot* s = MaterialSlot(material, row, material.door ? doorSlot : slot);
        if (s != nullptr && s->baseTexture != 0) return &material;
    }
    return nullptr;
}

// A geometry with three texture sets gives 2, and one with no data or no sets gives 0.
uint32_t LastTextureSet(NiAVObject* object) {
    auto* geometry = NiDynamicCast<NiGeometry>(object);
    if (geometry == nullptr) return kNonGeometryOverlaySet;
    const NiGeometryData* data = geometry->GetModelData();
    const uint32_t sets = data != nullptr ? data->GetTextureSets() : 0;
    return sets > 0 ? sets - 1 : 0;
}

void ApplyMaterialTextures(NiAVObject* object, const KeepMaterial& material, const KeepMaterialSlot& slot,
                           const KeepPiece& piece) {
    ObjectRef<NiTexturingProperty> texturing = new NiTexturingProperty();
    uint32_t clamp = 0;
    if (NiSourceTexture* base = LoadedTexture(slot.baseTexture, &clamp)) {
        texturing->SetBaseTexture(base);
        texturing->SetBaseFilterMode(kKeepFilterMode);
        texturing->SetBaseClampMode(clamp);
    }
    // A damaged piece swaps the second texture for the overlay of its state when the material
    // allows it: state 3 takes damageOverlays[3].
    const bool overlay = piece.damageState != kKeepIntact && material.damageOverlay &&
                         piece.damageState <= kKeepMaxDamageState;
    const int second = overlay ? FrontierKeepTables().damageOverlays[piece.damageState] : slot.secondTexture;
    // The overlay goes on the last texture set, the ordinary second texture on set 1. A missing
    // overlay leaves the second map unset and does not fall back to the slot's own texture.
    if (NiSourceTexture* texture = LoadedTexture(second, &clamp)) {
        const uint32_t set = overlay ? LastTextureSet(object) : 1;
        texturing->SetMap2(new NiTextureSlot(texture, set, clamp, kKeepFilterMode));
    }
    object->AddProperty(texturing);
}

}  // namespace

void StripTexturingProperties(NiAVObject* node) {
    if (node == nullptr || IsNamed(node, kBlankMaterial)) return;
    if (NiProperty* texturing = node->FindProperty(NiProperty::TEXTURING)) node->RemoveProperty(texturing);
    if (auto* parent = NiDynamicCast<NiNode>(node)) {
        for (uint32_t i = 0; i < parent->GetArrayCount(); ++i) StripTexturingProperties(parent->GetChildAt(i));
    }
}

void MatchKeepMaterials(NiAVObject* object, KeepPiece& piece, int row, int slot) {
    if (object == nullptr || row < 0 || IsNamed(object, "collidee") || IsNamed(object, kBlankMaterial)) return;
    // Every object that gets this far writes the same pair, so the piece holds the row and slot
    // last asked for, even when no material matches.
    piece.materialRow = row;
    piece.materialSlot = slot;
    auto* property = static_cast<NiMaterialProperty*>(object->FindProperty(NiProperty::MATERIAL));
    if (property != nullptr && property->GetName() != nullptr && property->GetName()[0] == '!') {
        const KeepMaterial* material = FindMaterial(property->GetName(), row, slot, piece.level + 1);
        if (material != nullptr) {
            // The slot pointer cannot be null here, because FindMaterial accepted the material
            // only after finding this same row and slot. Door materials follow the piece's own
            // level: level 2 uses slot 3.
            ApplyMaterialTextures(object, *material, *MaterialSlot(*material, row, material->door ? piece.level + 1 : slot),
                                  piece);
            property->IncRevisionID();
            // A grey level of 51 gives an emittance of 0.2 in each channel.
            const float grey = static_cast<float>(material->greyLevel) / 255.0f;
            property->SetEmittance(NiColor{grey, grey, grey});
        }
        // An object with a "!" material ends the walk on its branch, whether or not the catalogue
        // knows the name.
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object)) {
        for (uint32_t i = 0; i < node->GetArrayCount(); ++i) MatchKeepMaterials(node->GetChildAt(i), piece, row, slot);
    }
}

void ApplyKeepMaterials(int levelTier, KeepPiece& piece, int row) {
    // MatchKeepMaterials adds texturing without removing any, so the old properties have to go
    // first.
    StripTexturingProperties(piece.node);
    // Piece level 4 gives slot 5, which ReadKeepMaterials fills with a copy of slot 1.
    const int slot = levelTier >= 0 ? levelTier + 1 : piece.level + 1;
    MatchKeepMaterials(piece.node, piece, row, slot);
    RefreshSceneObject(piece.node);
}
