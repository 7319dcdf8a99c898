/*
 * Builds a material from one or two plain skins that each point to a material skin. MaterialBound
 * filters the records, MaterialSlot fetches the texture behind one, loading it on first use, and
 * the flag is taken from the first skin only.
 */
#include "game/figures/skins/material_skins.h"

#include "engine/core/property/ni_texture_slot.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/figures/skins/figure_skins.h"
#include "game/render/shaders/material/vantor_material.h"

namespace {

const SkinRecord* MaterialBound(int number) {
    const SkinRecord* record = GetSkinRecord(number, kPlainSkins);
    return record != nullptr && record->bMaterialBound ? record : nullptr;
}

NiTextureSlot* MaterialSlot(const SkinRecord& record, unsigned texCoord) {
    ObjectRef<NiSourceTexture> texture = GetSkinTexture(record.iMaterialSkin, kMaterialSkins);
    return new NiTextureSlot(texture, texCoord, NiTextureSlot::WRAP_S_WRAP_T, NiTextureSlot::FILTER_BILERP_MIPNEAREST);
}

}  // namespace

ObjectRef<VantorMaterial> CreateMaterialSkinProperty(int number, int second) {
    const SkinRecord* first = MaterialBound(number);
    if (first == nullptr) return nullptr;
    ObjectRef<VantorMaterial> material = new VantorMaterial;
    material->SetBaseMap(MaterialSlot(*first, 0));
    material->SetMaskChannel(0, first->iChannel);
    material->SetFlagA(first->iMaterialFlag != 0);
    // A second number outside 1..7999, such as 0, has no record, so the material then keeps its
    // base map alone.
    if (const SkinRecord* glow = MaterialBound(second)) {
        material->SetMap4(MaterialSlot(*glow, 1));
        material->SetMaskChannel(1, glow->iChannel);
    }
    return material;
}
