/*
 * Builds the render properties of screen quads by two routes that share MakeProperties, so both
 * draw alike. One puts them on a geometry with the caller's own alpha property; the other rebuilds
 * them from a ScreenQuadState, a plain value that Of reads from an alpha property and that can be
 * compared and kept without it.
 */
#include "ui/framework/draw/screen_quad_state.h"

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/texture/ni_texture.h"
#include "game/render/scene_wireframe.h"

namespace {

// The properties of a set of screen quads, in the order they are added to
// its geometry.
struct ScreenQuadProperties {
    ObjectRef<NiProperty> vertexColor;
    ObjectRef<NiProperty> texturing;
    ObjectRef<NiProperty> alpha;
    ObjectRef<NiProperty> zBuffer;
    NiProperty* wireframe = nullptr;
};

// Makes new vertex colour, texturing and depth properties on each call, while the alpha and
// wireframe properties are the ones passed in or shared by the scene.
ScreenQuadProperties MakeProperties(NiTexture* pkTexture, uint32_t uiFilter, NiAlphaProperty* pkAlpha,
                                    NiTexturingProperty::ApplyMode eApply)
{
    ScreenQuadProperties kProperties;
    auto* pkVertexColor = new NiVertexColorProperty;
    pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    kProperties.vertexColor = pkVertexColor;
    auto* pkTexturing = new NiTexturingProperty;
    pkTexturing->SetApplyMode(eApply);
    pkTexturing->SetBaseTexture(pkTexture);
    pkTexturing->SetBaseFilterMode(uiFilter);
    kProperties.texturing = pkTexturing;
    kProperties.alpha = pkAlpha;
    auto* pkZBuffer = new NiZBufferProperty;
    // Without depth, quads show in the order they are drawn, which is what lets a later opaque
    // quad hide an earlier one.
    pkZBuffer->SetZBufferTest(false);
    pkZBuffer->SetZBufferWrite(false);
    kProperties.zBuffer = pkZBuffer;
    kProperties.wireframe = SceneWireframeProperty();
    return kProperties;
}

}  // namespace

ScreenQuadState ScreenQuadState::Of(NiTexture* pkTexture, uint32_t uiFilter, const NiAlphaProperty& kAlpha)
{
    // untinted stays false: it depends on the vertex colours, which are not seen here, so whoever
    // knows them must set it.
    ScreenQuadState kState;
    kState.texture = pkTexture;
    kState.filter = uiFilter;
    // The blend modes are narrowed to plain numbers here and cast back in
    // MakeScreenQuadPropertySet; both must change together.
    kState.source = static_cast<uint16_t>(kAlpha.GetSrcBlendMode());
    kState.destination = static_cast<uint16_t>(kAlpha.GetDestBlendMode());
    kState.blending = kAlpha.GetAlphaBlending();
    kState.testing = kAlpha.GetAlphaTesting();
    kState.testMode = static_cast<uint8_t>(kAlpha.GetTestMode());
    kState.testRef = kAlpha.GetTestRef();
    return kState;
}

void AddScreenQuadProperties(NiTriShape& kGeometry, NiTexture* pkTexture, uint32_t uiFilter, NiAlphaProperty* pkAlpha)
{
    // Modulates whatever the colours are, since no vertices are looked at; white ones still give
    // the plain texture.
    const ScreenQuadProperties kProperties =
        MakeProperties(pkTexture, uiFilter, pkAlpha, NiTexturingProperty::APPLY_MODULATE);
    // Properties go to the head of the list, so they are added in reverse.
    kGeometry.AddProperty(kProperties.vertexColor);
    kGeometry.AddProperty(kProperties.texturing);
    kGeometry.AddProperty(kProperties.alpha);
    kGeometry.AddProperty(kProperties.zBuffer);
    kGeometry.AddProperty(kProperties.wireframe);
    // Comes after the last AddProperty, so that the refreshed state takes in all the properties.
    kGeometry.RefreshPropertyState();
}

ObjectRef<NiPropertySet> MakeScreenQuadPropertySet(const ScreenQuadState& kState)
{
    // The state holds only values, so a fresh alpha property is filled from them, field for field
    // the reverse of Of.
    ObjectRef<NiAlphaProperty> spAlpha = new NiAlphaProperty;
    spAlpha->SetAlphaBlending(kState.blending);
    spAlpha->SetSrcBlendMode(static_cast<NiAlphaProperty::AlphaFunction>(kState.source));
    spAlpha->SetDestBlendMode(static_cast<NiAlphaProperty::AlphaFunction>(kState.destination));
    spAlpha->SetAlphaTesting(kState.testing);
    spAlpha->SetTestMode(kState.testMode);
    spAlpha->SetTestRef(kState.testRef);
    // Replacing gives the same colour as modulating by opaque white: a texel of 0.5 times 1.0 is
    // still 0.5. For any other vertex colour the tint would be lost, so untinted must be true of
    // every quad drawn with the set.
    const ScreenQuadProperties kProperties =
        MakeProperties(kState.texture, kState.filter, spAlpha,
                       kState.untinted ? NiTexturingProperty::APPLY_REPLACE : NiTexturingProperty::APPLY_MODULATE);
    ObjectRef<NiPropertySet> spSet = new NiPropertySet;
    spSet->SetProperty(kProperties.vertexColor);
    spSet->SetProperty(kProperties.texturing);
    spSet->SetProperty(kProperties.alpha);
    spSet->SetProperty(kProperties.zBuffer);
    // The wireframe property is optional here; without it the set holds the other four.
    if (kProperties.wireframe)
        spSet->SetProperty(kProperties.wireframe);
    return spSet;
}
