/*
 * Builds the property objects for tree nodes. Both functions return a newly allocated object and
 * keep no reference to it, so the caller has to attach or hold it.
 */
#include "game/environment/trees/tree_textures.h"

#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/render/texture/ni_source_texture.h"

namespace {

constexpr uint32_t kTreeFilterMode = 5;

}  // namespace

NiTexturingProperty* NewTreeTexturing(NiSourceTexture* pkTexture)
{
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetBaseTexture(pkTexture);
    pkTexturing->SetBaseFilterMode(kTreeFilterMode);
    return pkTexturing;
}

NiMaterialProperty* NewTreeMaterial(const float afColours[3])
{
    auto* pkMaterial = new NiMaterialProperty;
    // Each input is one brightness spread over red, green and blue, in the order diffuse, ambient,
    // emissive: {0.8, 0.5, 0} gives a diffuse colour of (0.8, 0.8, 0.8).
    pkMaterial->SetDiffuseColor(NiColor{afColours[0], afColours[0], afColours[0]});
    pkMaterial->SetAmbientColor(NiColor{afColours[1], afColours[1], afColours[1]});
    pkMaterial->SetEmittance(NiColor{afColours[2], afColours[2], afColours[2]});
    pkMaterial->SetSpecularColor(NiColor{0.0f, 0.0f, 0.0f});
    return pkMaterial;
}
