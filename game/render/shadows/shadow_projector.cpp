/*
 * Builds a shadow texture from a distant camera's view of a caster and lays it over receiver nodes
 * through a texture effect. The camera's world transform links the two halves: AimShadowCamera
 * sets it, RenderShadowCaster draws with it, and UpdateShadowProjection turns it into texture
 * coordinates. Aiming therefore has to come before both, and again whenever the centre, direction
 * or size changes. Clearing the texture also aims the camera, and receivers can be added only
 * while the effect is switched on.
 */
#include "game/render/shadows/shadow_projector.h"

#include "engine/core/light/ni_texture_effect.h"
#include "engine/core/math/ni_color.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_shade_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/renderer/ni_renderer.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "game/render/lights/idle_sleep.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "game/render/setup/render_texture.h"
#include "game/render/shadows/shadow_object_accumulator.h"
#include "game/render/sorting/depth_accumulator.h"

namespace {

// The clip range brackets the centre: from 100000 units away, near 95000 and far 104999.99 keep
// what lies within about 5000 units before or behind it along the light.
constexpr float kCameraDistance = 100000.0f;
constexpr float kNear = 95000.0f;
constexpr float kFar = 104999.99f;
// A 1% border of the texture stays clear.
const NiPortRect kBorderedPort{0.01f, 0.99f, 0.99f, 0.01f};
const NiPortRect kWholePort{0.0f, 1.0f, 1.0f, 0.0f};
// Multiplied by size, which is half the width, this gives the world width of the whole texture:
// 512 gives 1034.24 units.
constexpr float kProjectionSpan = 2.02f;

// With vertex colours ignored and lighting reduced to emittance, a caster's colour comes from the
// given material alone. The empty texturing property keeps its own textures out, and drawing both
// sides lets single-sided faces cast from either direction.
OverrideProperties CasterOverrides(NiMaterialProperty* material) {
    auto* vertexColor = new NiVertexColorProperty;
    vertexColor->m_eSource = NiVertexColorProperty::SOURCE_IGNORE;
    vertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(true);
    depth->SetZBufferWrite(true);
    auto* shade = new NiShadeProperty;
    shade->SetSwitch(false);
    auto* fog = new NiFogProperty;
    fog->SetFog(false);
    fog->SetDepth(0.0f);
    auto* stencil = new NiStencilProperty;
    stencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(false);
    alpha->SetAlphaTesting(false);
    return {vertexColor, material, depth, new NiTexturingProperty, shade, fog, stencil, alpha};
}

bool Usable(const ShadowProjector* projector) {
    return projector != nullptr && projector->renderer && projector->texture;
}

}  // namespace

ShadowProjector::ShadowProjector() = default;
ShadowProjector::~ShadowProjector() = default;

// The caller owns the result and gives it to DestroyShadowProjector. Until the final release the
// unique_ptr holds it, so the early return for a missing texture frees everything made so far.
ShadowProjector* CreateShadowProjector(NiRenderer* renderer, int exponent) {
    auto projector = std::make_unique<ShadowProjector>();
    projector->camera = new NiCamera;
    projector->camera->SetTranslation(0.0f, kCameraDistance, 0.0f);
    NiViewVolume frustum = projector->camera->GetViewFrustum();
    frustum.m_fNear = kNear;
    frustum.m_fFar = kFar;
    projector->camera->SetViewFrustum(frustum);
    projector->camera->SetViewPort(kBorderedPort);
    // Detail levels are chosen by distance times this factor, so a camera 100000 units away picks
    // them as if it stood at 1000.
    projector->camera->SetLODAdjust(0.01f);
    projector->casterMaterial = new NiMaterialProperty;
    projector->casterMaterial->SetEmittance(NiColor{0.75f, 0.75f, 0.75f});
    projector->casterMaterial->SetAlpha(0.0f);
    projector->casterAccumulator = new ShadowObjectAccumulator;
    // The overrides share casterMaterial with the projector, which is how SetShadowDarkness
    // changes the grey of later casts without rebuilding them.
    projector->casterAccumulator->Overrides() = CasterOverrides(projector->casterMaterial);
    projector->depthAccumulator = new DepthAccumulator;
    projector->renderer = renderer;
    projector->camera->SetRenderer(renderer);

    NiTexturePrefs prefs;
    prefs.m_ePixelLayout = NiTexturePrefs::PREF_TRUECOLOR32;
    if (renderer != nullptr && renderer->GetTargetPixelFormat() != nullptr &&
        renderer->GetTargetPixelFormat()->GetBitsPerPixel() == 16)
        prefs.m_ePixelLayout = NiTexturePrefs::PREF_HIGHCOLOR16;
    prefs.m_eMipMapped = NiTexturePrefs::MIPMAP_NO;
    prefs.m_eAlphaFormat = NiTexturePrefs::ALPHA_SMOOTH;
    // An exponent of 9 gives a side of 512 texels.
    const std::uint32_t side = 1u << exponent;
    projector->texture = exponent >= 0 && exponent < 16 ? NiRenderedTexture::Create(side, side, renderer, prefs)
                                                        : nullptr;
    if (!projector->texture) return nullptr;

    projector->effect = new NiTextureEffect;
    projector->effect->SetEffectTexture(projector->texture);
    projector->effect->SetTextureFilter(1);
    projector->effect->SetTextureClamp(0);
    projector->effect->SetTextureType(NiTextureEffect::PROJECTED_SHADOW);
    projector->effect->SetCoordinateMode(NiTextureEffect::WORLD_PARALLEL);
    // Starts switched off, and ShadowAddReceiver refuses nodes until it is switched on.
    projector->effect->SetSwitch(false);
    projector->effect->UpdateProjection();
    return projector.release();
}

void DestroyShadowProjector(ShadowProjector* projector) { delete projector; }

void ClearShadowTexture(ShadowProjector* projector) {
    if (!Usable(projector)) return;
    // The clear reaches only the camera's port, so the port is widened to take in the border. The
    // bordered port must return afterwards, or casters could draw into the outermost texels.
    projector->camera->SetViewPort(kWholePort);
    SetRenderTexture(projector->renderer, projector->texture);
    projector->camera->ClearViewport(NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    SetRenderTexture(projector->renderer, nullptr);
    projector->camera->SetViewPort(kBorderedPort);
    AimShadowCamera(projector, 0.0f);
}

void ClearShadowTextureToWhite(ShadowProjector* projector, const NiColor* background) {
    if (projector == nullptr) return;
    if (projector->renderer) projector->renderer->SetBackgroundColor(1.0f, 1.0f, 1.0f);
    ClearShadowTexture(projector);
    if (projector->renderer && background != nullptr)
        projector->renderer->SetBackgroundColor(background->r, background->g, background->b);
}

void AimShadowCamera(ShadowProjector* projector, float time) {
    if (projector == nullptr) return;
    const NiVec3 centre = projector->follow ? projector->follow->m_worldTranslate : projector->centre;
    const NiVec3& d = projector->direction;
    NiCamera& camera = *projector->camera;
    // The direction has to be of unit length: the frustum below adapts to the real distance, but
    // the fixed near and far planes do not. With the default direction (0, -1, 0) and a centre at
    // the origin the camera stands at (0, 100000, 0).
    camera.m_localTranslate = centre - d * kCameraDistance;
    // Brings the new position into the world transform; the update after LookAt does the same for
    // the rotation, whose world up and right vectors UpdateShadowProjection reads.
    camera.RunUpdate(time, true);
    NiVec3 up(0.0f, 1.0f, 0.0f);
    // Picks the axis along which the light has its smallest component, so up is never parallel to
    // the view. For (0, -1, 0) the first test fails because x and z are both 0, and the second
    // chooses the x axis.
    if (d.x * d.x > d.z * d.z && d.y * d.y > d.z * d.z)
        up = NiVec3(0.0f, 0.0f, 1.0f);
    else if (d.x * d.x < d.y * d.y)
        up = NiVec3(1.0f, 0.0f, 0.0f);
    camera.LookAt(centre, up);
    camera.RunUpdate(time, true);
    const float distance = (camera.m_worldTranslate - centre).Length();
    if (distance <= 0.0f) return;
    NiViewVolume frustum = camera.GetViewFrustum();
    // Frustum sides are slopes per unit of distance: size 512 seen from 100000 gives 0.00512,
    // narrow enough that the rays are almost parallel. A zero distance has already returned, since
    // it would divide by zero.
    const float half = projector->size / distance;
    frustum.m_fLeft = -half;
    frustum.m_fRight = half;
    frustum.m_fTop = half;
    frustum.m_fBottom = -half;
    camera.SetViewFrustum(frustum);
}

// Maps the camera's negated up vector to the first texture coordinate and its right vector to the
// second. The centre lies straight ahead of the camera, so it lands on 0.5, 0.5; with size 512, a
// point 512 units to the right gets 0.5 + 512 / 1034.24, about 0.995. The camera must be aimed
// first.
void UpdateShadowProjection(ShadowProjector* projector) {
    if (!Usable(projector) || !projector->caster) return;
    const NiCamera& camera = *projector->camera;
    const float span = kProjectionSpan * projector->size;
    const NiVec3 u = camera.GetWorldUpVector() * (-1.0f / span);
    const NiVec3 r = camera.GetWorldRightVector() * (1.0f / span);
    const NiVec3& t = camera.m_worldTranslate;
    projector->effect->SetModelProjectionMatrix(NiMat3x3(u.x, u.y, u.z, r.x, r.y, r.z, 0.0f, 0.0f, 0.0f));
    projector->effect->SetModelProjectionTranslation(NiVec3(0.5f - u.Dot(t), 0.5f - r.Dot(t), 0.0f));
    projector->effect->RunUpdate(0.0f, true);
}

void RenderShadowCaster(ShadowProjector* projector, int mode) {
    if (!Usable(projector) || !projector->caster) return;
    if (ClientSleepIfIdle()) return;
    NiRenderer* renderer = projector->renderer;
    SetRenderTexture(renderer, projector->texture);
    Rendering().passKind = RENDER_PASS_SHADOW;
    projector->camera->SetScene(projector->caster);
    // The reference keeps the renderer's accumulator alive while another takes its place. A mode
    // that is neither grey nor depth-only draws through this one.
    ObjectRef<NiAccumulator> previous = renderer->GetAccumulator();
    if (mode == kCastGrey) renderer->SetAccumulator(projector->casterAccumulator);
    if (mode == kCastDepthOnly) renderer->SetAccumulator(projector->depthAccumulator);
    // A caster hidden from the normal view still casts: its cull flag is lifted for this draw and
    // put back afterwards.
    const bool hidden = projector->caster->GetAppCulled();
    projector->caster->SetAppCulled(false);
    // This second idle check skips only the drawing, so the cull flag, accumulator, render target
    // and pass kind are still put back below.
    if (!ClientSleepIfIdle()) {
        projector->camera->SetScene(projector->caster);
        projector->camera->Render();
    }
    projector->caster->SetAppCulled(hidden);
    renderer->SetAccumulator(previous);
    SetRenderTexture(renderer, nullptr);
    Rendering().passKind = RENDER_PASS_WORLD;
}

void SetShadowDarkness(ShadowProjector* projector, float darkness) {
    if (projector == nullptr) return;
    // Darkness 0 gives white, which leaves no visible shadow, and 1 gives black; 0.25 gives the
    // 0.75 grey set at creation. The value is not clamped.
    const float grey = 1.0f - darkness;
    projector->casterMaterial->SetEmittance(NiColor{grey, grey, grey});
}

void SetShadowGroundPlane(ShadowProjector* projector, bool on, float height) {
    if (projector == nullptr || !projector->effect) return;
    if (on) {
        projector->effect->SetModelClippingPlane(NiPlaneEq(NiVec3(0.0f, 0.0f, 1.0f), -height));
        projector->effect->SetClippingPlaneEnable(true);
        projector->effect->UpdateProjection();
    } else {
        // The plane itself stays stored in the effect; only its switch goes off.
        projector->effect->SetClippingPlaneEnable(false);
    }
}

void ShadowClearReceivers(ShadowProjector* projector) {
    if (projector == nullptr || !projector->effect) return;
    NiTextureEffect& effect = *projector->effect;
    // Works on the first node until the list is empty, as detaching may shorten the list while it
    // is being walked.
    while (effect.GetAffectedNodeCount() > 0) {
        NiNode* node = effect.GetAffectedNodeAt(0);
        node->RemoveEffect(&effect);
        node->RefreshEffectState();
        // If detaching left the node at the front, it is taken out here; otherwise the loop would
        // meet it again without end.
        if (effect.GetAffectedNodeCount() > 0 && effect.GetAffectedNodeAt(0) == node) effect.RemoveAffectedNode(node);
    }
    effect.ClearAffectedNodes();
}

int ShadowAddReceiver(ShadowProjector* projector, NiNode* node) {
    if (projector == nullptr || node == nullptr || !projector->effect || !projector->effect->GetSwitch()) return 0;
    projector->effect->AddAffectedNode(node);
    node->RefreshEffectState();
    return 1;
}
