/*
 * Builds and moves one square of detailed water. The two build methods make the meshes and their
 * shaders; after that SetTarget gives the point to chase, FollowTarget eases the follow point
 * towards it, and PreparePatch moves the meshes there and passes the step to the water controller.
 * PreparePatch reads the last follow point and the step, so FollowTarget has to run before it.
 * DropRipple turns the gap between target and follow point into a texture position for a droplet.
 */
#include <algorithm>

#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_stencil_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "game/environment/water/plane_mesh.h"
#include "game/environment/water/water_detail.h"
#include "game/environment/water/water_shader_attach.h"
#include "game/render/shaders/water/blender_shader.h"
#include "game/render/shaders/water/reflection_shader.h"

namespace {

constexpr float kFollowRate = 0.015f;
constexpr float kFollowReach = 0.075f;
constexpr int kDetailDivisions = 18;
constexpr float kRippleStrength = 0.1f;

// Both builders call this after their last AddProperty, because property state is gathered here
// and a property added later would wait for the next refresh.
void Refresh(NiAVObject* object) {
    object->RefreshPropertyState();
    object->RefreshEffectState();
    object->RunUpdate(0.0f, true);
}

}  // namespace

WaterDetailPatch::WaterDetailPatch(WaterDetail& detail) : owner(detail) {}

WaterDetailPatch::~WaterDetailPatch() = default;

// Four corner groups of four points each, from the corner inwards on the
// diagonal; grey falls from the edge to the centre.
bool WaterDetailPatch::BuildBlendMesh() {
    const float e = owner.EdgeWidth();
    // Distances from the corner along both axes: corner (1, 0) with inset 0.15 gives (0.85, 0.15).
    // The rings stay in order only while the edge width lies between 0 and 0.15.
    const float insets[4] = {0.0f, e, 0.15f, 0.35f};
    const float greys[4] = {1.0f, 160.0f / 255.0f, 10.0f / 255.0f, 2.0f / 255.0f};
    const float corners[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto* positions = new NiVec3[16];
    auto* colours = new NiRGBA[16];
    for (int k = 0; k < 4; ++k) {
        const float dx = corners[k][0] == 0.0f ? 1.0f : -1.0f;
        const float dy = corners[k][1] == 0.0f ? 1.0f : -1.0f;
        for (int i = 0; i < 4; ++i) {
            positions[4 * k + i] = NiVec3{corners[k][0] + dx * insets[i], corners[k][1] + dy * insets[i], 0.0f};
            colours[4 * k + i] = NiRGBA{greys[i], greys[i], greys[i], 0.0f};
        }
    }
    auto* triangles = new std::uint16_t[72];
    std::uint16_t* out = triangles;
    // Three strips of two triangles join corner k to the next, 4 * 3 * 2 = 24 in all. The modulo
    // closes the loop, so k = 3, i = 0 gives 12, 0, 13 and 13, 0, 1. The middle, from 0.35 to
    // 0.65, gets no triangles.
    for (int k = 0; k < 4; ++k) {
        const int m = (k + 1) % 4;
        for (int i = 0; i < 3; ++i) {
            const auto a = static_cast<std::uint16_t>(4 * k + i);
            const auto b = static_cast<std::uint16_t>(4 * m + i);
            *out++ = a;
            *out++ = b;
            *out++ = static_cast<std::uint16_t>(a + 1);
            *out++ = static_cast<std::uint16_t>(a + 1);
            *out++ = b;
            *out++ = static_cast<std::uint16_t>(b + 1);
        }
    }
    blendMesh = new NiTriShape(16, positions, nullptr, colours, nullptr, 0, 0, 24, triangles);
    blendMesh->SetName("Blender NiTriShape");
    blendShader = new BlenderShader;
    AttachWaterShader(blendMesh, blendShader, owner.Renderer());
    auto* vertexColour = new NiVertexColorProperty;
    vertexColour->m_eSource = NiVertexColorProperty::SOURCE_AMB_DIFF;
    vertexColour->m_eLighting = NiVertexColorProperty::LIGHTING_E_A_D;
    blendMesh->AddProperty(vertexColour);
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    blendMesh->AddProperty(alpha);
    auto* depth = new NiZBufferProperty;
    depth->SetZBufferTest(false);
    depth->SetZBufferWrite(false);
    blendMesh->AddProperty(depth);
    auto* stencil = new NiStencilProperty;
    stencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    blendMesh->AddProperty(stencil);
    Refresh(blendMesh);
    return true;
}

bool WaterDetailPatch::BuildDetailMesh() {
    const float w = owner.Width() / 2.0f;
    const float h = owner.Height() / 2.0f;
    // Centred on the origin, so the translation set in PreparePatch places the middle of the
    // patch.
    detailMesh = CreatePlaneMesh(NiVec3{-w, h, 0.0f}, NiPoint2{0.0f, 1.0f}, NiVec3{w, h, 0.0f}, NiPoint2{1.0f, 1.0f},
                                 NiVec3{-w, -h, 0.0f}, NiPoint2{0.0f, 0.0f}, kDetailDivisions, kDetailDivisions);
    if (!detailMesh) return false;
    detailShader = new ReflectionShader;
    detailShader->SetName("detail");
    detailShader->SetDisplayScale(owner.DisplayScale());
    detailShader->SetOffsetScale(owner.OffsetScale());
    detailShader->SetClampedFactor(owner.ClampedFactor());
    detailShader->SetFirstVector(owner.SkyColour());
    detailShader->SetSecondVector(owner.FogColour());
    detailShader->SetFogStart(owner.FogStart());
    detailShader->SetFogEnd(owner.FogEnd());
    AttachWaterShader(detailMesh, detailShader, owner.Renderer());
    // Writes 1 wherever the patch covers the screen, even where the depth test fails, because the
    // depth-fail action replaces the value too.
    auto* stencil = new NiStencilProperty;
    stencil->m_bEnable = true;
    stencil->m_eTest = NiStencilProperty::TEST_ALWAYS;
    stencil->m_uiRef = 1;
    stencil->m_uiMask = 1;
    stencil->m_eFailAct = NiStencilProperty::ACTION_KEEP;
    stencil->m_eZFailAct = NiStencilProperty::ACTION_REPLACE;
    stencil->m_ePassAct = NiStencilProperty::ACTION_REPLACE;
    stencil->m_eDrawMode = NiStencilProperty::DRAW_BOTH;
    detailMesh->AddProperty(stencil);
    // The blend factors are the reverse of the usual pair: a shader alpha of 0.25 shows 75% patch
    // and 25% background.
    auto* alpha = new NiAlphaProperty;
    alpha->SetAlphaBlending(true);
    alpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
    alpha->SetDestBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
    alpha->SetNoSorter(true);
    detailMesh->AddProperty(alpha);
    Refresh(detailMesh);
    return true;
}

void WaterDetailPatch::SetTarget(float x, float y, float newHeight) {
    targetX = x;
    targetY = y;
    // A jump of the target drags the follow point along at once: follow 0.5 with target 1.0
    // becomes 0.925.
    followX = std::clamp(followX, x - kFollowReach, x + kFollowReach);
    followY = std::clamp(followY, y - kFollowReach, y + kFollowReach);
    height = newHeight;
}

void WaterDetailPatch::FollowTarget() {
    previousFollowX = followX;
    previousFollowY = followY;
    // The gap closes by 1.5% per call, whatever time has passed: 0.925 towards 1.0 gives 0.926125.
    followX = std::clamp(followX + (targetX - followX) * kFollowRate, targetX - kFollowReach, targetX + kFollowReach);
    followY = std::clamp(followY + (targetY - followY) * kFollowRate, targetY - kFollowReach, targetY + kFollowReach);
    // Measured from the end of the last call, not from previousFollowX, so a pull made by
    // SetTarget in between counts too. With width 1 and a last point of 0.5, reaching 0.926125
    // gives a step of 0.426125.
    stepX = (followX - lastFollowX) / owner.Width();
    stepY = (followY - lastFollowY) / owner.Height();
    lastFollowX = followX;
    lastFollowY = followY;
    const float* origin = owner.OriginOffset();
    // Offset in patch widths, less half a texel: width 1, follow 0.5, origin 0 and 256 texels give
    // about -0.00195.
    textureOffset[0] = -((followX - owner.Width() / 2.0f - origin[0]) / owner.Width()) - 0.5f / static_cast<float>(textureWidth);
    textureOffset[1] =
        -((followY - owner.Height() / 2.0f - origin[1]) / owner.Height()) - 0.5f / static_cast<float>(textureHeight);
}

void WaterDetailPatch::PreparePatch() {
    if (!controller || !detailShader) return;
    const float inset = patchActive ? 0.1f : 0.0f;
    const NiVec3 position{lastFollowX - inset, lastFollowY - inset, height};
    if (detailMesh) detailMesh->m_localTranslate = position;
    if (blendMesh) blendMesh->m_localTranslate = position;
    detailShader->SetEyeOffset(position);
    detailShader->SetNormalMap(controller->Shader() != nullptr ? controller->Shader()->GetOutputTexture() : nullptr);
    // Set before Update, so that this update already sees the current step.
    controller->SetShift(stepX, stepY);
    controller->Update();
    if (detailMesh) detailMesh->RunUpdate(0.0f, false);
    if (blendMesh) blendMesh->RunUpdate(0.0f, false);
}

void WaterDetailPatch::DropRipple() {
    // With width and height 1, a gap of 0.075 on both axes gives u = 0.575 and v = 0.425, as v
    // runs against y. On a patch 0.1 wide the same gap gives u = 1.25, and no droplet is made.
    const float u = (targetX - followX) / owner.Width() + 0.5f;
    const float v = 0.5f - (targetY - followY) / owner.Height();
    if (controller && u > 0.0f && u < 1.0f && v > 0.0f && v < 1.0f) {
        controller->AddDroplet(u, v, kRippleStrength, owner.PatchDropTexture());
    }
}
