/*
 * Builds and grows a ribbon mesh behind a swinging weapon. TrailCreate sizes the mesh for its full
 * length, stores one base and tip pair and hides it; a TrailUpdate that finds the tip moved far
 * enough appends a pair, joins it to the previous one and shows the mesh. The caller keeps the
 * clock, passing the time returned by one update as elapsed to the next. The rest of the state
 * lives in the mesh data: its active counts and its consistency flag, which marks a finished
 * trail.
 */
#include "game/figures/effects/effect_trails.h"

#include <array>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_dither_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/geometry/ni_tri_shape_dynamic_data.h"
#include "game/figures/instances/figure_root_node.h"
#include "game/figures/instances/figure_table.h"
#include "game/figures/scene/figure_node_search.h"
#include "game/render/lights/style_textures.h"
#include "game/world/scene/scene_helpers.h"

namespace {

constexpr float kTrailAlpha = 0.99f;
// The distance the tip must move from the last stored tip before a pair is added, so that a
// resting weapon does not use up the capacity.
constexpr float kMinTipStep = 5.0f;
// Added to the v of stored pairs per second: a pair stored with v 0 reaches 1 after a third of a
// second.
constexpr float kVPerSecond = 3.0f;
constexpr float kFadeIn = 0.2f;
constexpr float kFadeOut = 0.1f;
constexpr float kFadeRate = 5.0f;

struct TrailEnds {
    NiVec3 kBase;
    NiVec3 kTip;
};

// The base and tip of the weapon relative to the figure root.
bool FindEnds(int iFigure, TrailEnds& kEnds)
{
    NiNode* pkRoot = GetFigureRoot(iFigure);
    if (!pkRoot)
        return false;
    // Searching below the right hand keeps nodes of the same names elsewhere on the figure from
    // being taken.
    NiAVObject* pkHand = FindObjectNoCase(pkRoot, "Bip01 R Hand");
    NiAVObject* pkBase = pkHand ? FindObjectNoCase(pkHand, "TRAILBASE") : nullptr;
    NiAVObject* pkTip = pkHand ? FindObjectNoCase(pkHand, "TRAILTIP") : nullptr;
    if (!pkBase || !pkTip)
        return false;
    // Only the root's position is taken out, not its rotation, so the offsets stay along the world
    // axes.
    kEnds.kBase = pkBase->m_worldTranslate - pkRoot->m_worldTranslate;
    kEnds.kTip = pkTip->m_worldTranslate - pkRoot->m_worldTranslate;
    return true;
}

NiTriShapeDynamicData* TrailData(const NiTriShape* pkTrail)
{
    return pkTrail ? NiDynamicCast<NiTriShapeDynamicData>(pkTrail->GetModelData()) : nullptr;
}

// The v coordinate of a new pair: fading in over the first 0.2 s and out
// over the last 0.1 s.
float NewPairV(float fNow, float fDuration)
{
    // Tested first, so the fade-in wins in a trail shorter than 0.3 s. At 0.05 s the result is
    // 0.15 * 5 = 0.75; at 0 s it is 1, the v TrailCreate gives the first pair.
    if (fNow < kFadeIn)
        return (kFadeIn - fNow) * kFadeRate;
    if (fNow < fDuration - kFadeOut)
        return 0.0f;
    // With a duration of 1 s, a pair added at 0.95 s gets 0.05 * 5 = 0.25.
    return (fNow - (fDuration - kFadeOut)) * kFadeRate;
}

// These go on the parent node and reach the trail by inheritance; the style texture is set on the
// shape itself.
void AddTrailProperties(NiNode& kNode)
{
    auto* pkZ = new NiZBufferProperty;
    pkZ->SetZBufferTest(true);
    // Tested but not written: nearer geometry hides the ribbon, but the ribbon does not block what
    // is drawn behind it later.
    pkZ->SetZBufferWrite(false);
    kNode.AddProperty(pkZ);
    auto* pkMaterial = new NiMaterialProperty;
    pkMaterial->SetEmittance({1.0f, 1.0f, 1.0f});
    pkMaterial->SetAlpha(kTrailAlpha);
    kNode.AddProperty(pkMaterial);
    auto* pkAlpha = new NiAlphaProperty;
    pkAlpha->SetAlphaBlending(true);
    // Gives source + destination * (1 - source), which brightens without passing 1: 0.5 over 0.5
    // becomes 0.75.
    pkAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_ONE);
    pkAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCCOLOR);
    kNode.AddProperty(pkAlpha);
    auto* pkVertexColour = new NiVertexColorProperty;
    // The vertex colours take the place of the material's emittance; this is how the colour given
    // to TrailCreate gets into the lighting.
    pkVertexColour->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
    pkVertexColour->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    kNode.AddProperty(pkVertexColour);
    auto* pkDither = new NiDitherProperty;
    pkDither->SetSwitch(true);
    kNode.AddProperty(pkDither);
}

}  // namespace

NiTriShape* TrailCreate(NiNode* node, int figureIndex, int trailNumber, int red, int green, int blue)
{
    TrailEnds kEnds;
    if (!node || !FindEnds(figureIndex, kEnds))
        return nullptr;
    // Sized for the whole trail because TrailUpdate writes later pairs in place. 66 vertices make
    // 33 pairs with 32 quads between them, and 4 triangles per quad give the 128.
    std::array<NiVec3, kTrailVertexCapacity> akVertices{};
    std::array<NiRGBA, kTrailVertexCapacity> akColours{};
    std::array<NiPoint2, kTrailVertexCapacity> akCoordinates{};
    std::array<std::uint16_t, kTrailTriangleCapacity * 3> ausTriangles{};
    const NiRGBA kColour{static_cast<float>(red) / 255.0f, static_cast<float>(green) / 255.0f,
                         static_cast<float>(blue) / 255.0f, kTrailAlpha};
    // Filled to the end now, since TrailUpdate never writes colours.
    akColours.fill(kColour);
    akVertices[0] = kEnds.kBase;
    akVertices[1] = kEnds.kTip;
    akCoordinates[0] = {0.0f, 1.0f};
    akCoordinates[1] = {1.0f, 1.0f};
    NiTriShapeDynamicData* pkData =
        CreateTriShapeDynamicData(kTrailVertexCapacity, akVertices.data(), nullptr, akColours.data(),
                                  akCoordinates.data(), kTrailTriangleCapacity, ausTriangles.data(), 2, 0);
    pkData->SetConsistency(NiGeometryData::VOLATILE);
    auto* pkTrail = new NiTriShape(pkData);
    // A single pair has no triangle to draw; the first appended pair ends the culling.
    pkTrail->SetAppCulled(true);
    if (NiTexturingProperty* pkTexture = GetStyleTexture(trailNumber))
        pkTrail->AddProperty(pkTexture);
    AddTrailProperties(*node);
    node->AddChild(pkTrail);
    return pkTrail;
}

// When elapsed comes back unchanged, the skipped interval is still part of now - elapsed in the
// next call, so the texture shift catches up.
float TrailUpdate(NiTriShape* trail, int figureIndex, float elapsed, float now, float duration)
{
    NiTriShapeDynamicData* pkData = TrailData(trail);
    TrailEnds kEnds;
    if (!pkData || TrailIsFinished(trail) || pkData->GetActiveTriangleCount() >= kTrailTriangleCapacity ||
        !FindEnds(figureIndex, kEnds))
        return elapsed;
    const std::uint16_t usActive = pkData->GetActiveVertexCount();
    NiVec3* pkVertices = pkData->GetVertices();
    NiPoint2* pkCoordinates = pkData->GetTextures();
    // Pairs are stored base first, so the last active vertex is the previous tip. The trail starts
    // with two vertices, which keeps the index valid.
    if ((kEnds.kTip - pkVertices[usActive - 1]).Length() < kMinTipStep)
        return elapsed;
    // Ages the stored pairs before the new one is written: a step of 0.05 s adds 0.15 to each v.
    for (std::uint16_t i = 0; i < usActive; ++i)
        pkCoordinates[i].v += kVPerSecond * (now - elapsed);
    // The test is on elapsed, not now, so a step that crosses the duration still adds its pair and
    // a later one closes the trail.
    if (elapsed >= duration) {
        pkData->SetConsistency(NiGeometryData::STATIC);
        return now;
    }
    if (usActive + 2 > kTrailVertexCapacity)
        return elapsed;
    const float fV = NewPairV(now, duration);
    pkVertices[usActive] = kEnds.kBase;
    pkVertices[usActive + 1] = kEnds.kTip;
    pkCoordinates[usActive] = {0.0f, fV};
    pkCoordinates[usActive + 1] = {1.0f, fV};
    // The quad to the previous pair, each triangle in both windings.
    const std::uint16_t a = static_cast<std::uint16_t>(usActive - 2);
    const std::uint16_t b = static_cast<std::uint16_t>(usActive - 1);
    const std::uint16_t c = usActive;
    const std::uint16_t d = static_cast<std::uint16_t>(usActive + 1);
    // In the first step a to d are 0 to 3 and the triangles are 0 1 2, 2 1 0, 1 3 2 and 2 3 1, so
    // the ribbon is visible from both sides.
    const std::uint16_t ausQuad[12] = {a, b, c, c, b, a, b, d, c, c, d, b};
    std::uint16_t* pusTriangles = pkData->GetTriList();
    const std::uint16_t usTriangles = pkData->GetActiveTriangleCount();
    for (int i = 0; i < 12; ++i)
        pusTriangles[usTriangles * 3 + i] = ausQuad[i];
    pkData->SetActiveVertexCount(static_cast<std::uint16_t>(usActive + 2));
    pkData->SetActiveTriangleCount(static_cast<std::uint16_t>(usTriangles + 4));
    // The vertices were written directly, so the bound has to be fitted again or culling would go
    // by the shorter ribbon.
    pkData->GetBound().FitPoints(static_cast<std::uint16_t>(usActive + 2), pkVertices);
    trail->SetAppCulled(false);
    return now;
}

// A null trail, or one without dynamic data, counts as not finished.
bool TrailIsFinished(const NiTriShape* trail)
{
    const NiTriShapeDynamicData* pkData = TrailData(trail);
    return pkData && pkData->GetConsistency() == NiGeometryData::STATIC;
}
