/*
 * Allocates render properties and sets their modes in one call, handing back raw pointers for the
 * caller to attach, as AddParticleProperties does for a geometry.
 */
#include "game/environment/sky/sky_properties.h"

#include "engine/render/geometry/ni_geometry.h"
#include "engine/render/texture/ni_texture.h"

NiTexturingProperty* NewBaseTexturing(NiTexture* texture, NiTextureSlot::FilterMode filter,
                                      NiTextureSlot::ClampMode clamp) {
    auto* texturing = new NiTexturingProperty;
    texturing->SetApplyMode(NiTexturingProperty::APPLY_MODULATE);
    // The slot is created even for a null texture, so that SkyMesh::SetCloudTexture can later find
    // it and put a texture in.
    texturing->SetBaseMap(new NiTextureSlot(texture, 0, clamp, filter));
    return texturing;
}

NiAlphaProperty* NewBlending(NiAlphaProperty::AlphaFunction source, NiAlphaProperty::AlphaFunction destination,
                             bool noSort) {
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(source);
    alpha->SetDestBlendMode(destination);
    alpha->SetNoSorter(noSort);
    return alpha;
}

NiVertexColorProperty* NewVertexColours(NiVertexColorProperty::SourceVertexMode source,
                                        NiVertexColorProperty::LightingMode lighting) {
    auto* colours = new NiVertexColorProperty;
    colours->m_eSource = source;
    colours->m_eLighting = lighting;
    return colours;
}

NiVertexColorProperty* NewEmissiveVertexColours() {
    return NewVertexColours(NiVertexColorProperty::SOURCE_EMISSIVE, NiVertexColorProperty::LIGHTING_E);
}

NiZBufferProperty* NewDepth(bool test, bool write) {
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(test);
    depth->SetZBufferWrite(write);
    return depth;
}

void AddParticleProperties(NiGeometry* geometry) {
    // These factors weigh the particle by its alpha and the background by the rest, so the result
    // depends on draw order and the particles stay in the sorted draws.
    geometry->AddProperty(NewBlending(NiAlphaProperty::ALPHA_SRCALPHA, NiAlphaProperty::ALPHA_INVSRCALPHA, false));
    geometry->AddProperty(NewEmissiveVertexColours());
    // Nearer geometry already drawn hides the particles, but they do not hide each other.
    geometry->AddProperty(NewDepth(true, false));
}
