// Screen textures.
#include <algorithm>
#include <cmath>

#include "engine/core/math/ni_sphere.h"
#include "engine/core/math/ni_xform.h"
#include "engine/core/property/ni_alpha_property.h"
#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/dx9/geometry/ni_dx9_index_buffer_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/render/screen/ni_screen_texture.h"
#include "engine/render/texture/ni_texture.h"

namespace {

// The fields follow the order that SCREEN_FVF prescribes: position with reciprocal w, colour,
// texture coordinates. That makes 16 + 4 + 8 = 28 bytes.
struct ScreenVertex {
    float m_fX, m_fY, m_fZ, m_fRHW;
    uint32_t m_uiColor;
    float m_fU, m_fV;
};
// XYZRHW marks vertices already in screen space, so the device applies no world, view or
// projection transform to them.
constexpr uint32_t SCREEN_FVF = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;

// The clamp keeps each channel within its byte: 0.25 gives 64, and anything above 1 gives 255.
uint32_t ColorByte(float fValue) { return uint32_t(std::lround(std::clamp(fValue, 0.0f, 1.0f) * 255.0f)); }

// x wrapped into [0, size) by adding or subtracting the size.
float Wrap(float fValue, float fSize)
{
    // Without a usable size the value passes through, which also avoids fmod by zero.
    if (fSize <= 0.0f)
        return fValue;
    // The remainder keeps the sign of the value, hence the correction below. With size 800, 810
    // becomes 10, and -10 stays -10 and then becomes 790.
    fValue = std::fmod(fValue, fSize);
    return fValue < 0.0f ? fValue + fSize : fValue;
}

}  // namespace

// Built on first use and then shared by all screen textures. Only the texturing property changes
// from draw to draw.
NiPropertySet* NiDX9Renderer::ScreenTextureProperties()
{
    if (!m_spScreenTextureProperties) {
        m_spScreenTextureProperties = new NiPropertySet;
        auto* pkVertexColor = new NiVertexColorProperty;
        // The vertex colour is taken as emissive and only the emissive part is used, so scene
        // lights do not affect the rectangles.
        pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
        pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
        m_spScreenTextureProperties->SetProperty(pkVertexColor);
        auto* pkAlpha = new NiAlphaProperty;
        pkAlpha->SetAlphaBlending(true);
        pkAlpha->SetSrcBlendMode(NiAlphaProperty::ALPHA_SRCALPHA);
        pkAlpha->SetDestBlendMode(NiAlphaProperty::ALPHA_INVSRCALPHA);
        m_spScreenTextureProperties->SetProperty(pkAlpha);
        auto* pkZBuffer = new NiZBufferProperty;
        // With depth testing and writing off, rectangles cover what is already there and leave the
        // depth buffer unchanged.
        pkZBuffer->SetZBufferTest(false);
        pkZBuffer->SetZBufferWrite(false);
        m_spScreenTextureProperties->SetProperty(pkZBuffer);
    }
    return m_spScreenTextureProperties;
}

// Four vertices per rectangle in pixels, with the half-pixel offset, drawn
// as two triangles each through the default shader.
void NiDX9Renderer::DrawScreenTexture(NiScreenTexture* pkTexture)
{
    if (!m_bInFrame || !pkTexture || pkTexture->GetScreenRects().empty() || !m_spIBManager)
        return;
    const std::vector<NiScreenTexture::ScreenRect>& kRects = pkTexture->GetScreenRects();
    // 16,383 quads use 65,532 vertices, the most whole quads that 16-bit indices can address here.
    // Rectangles past that are left out.
    const uint32_t uiQuads = std::min<uint32_t>(uint32_t(kRects.size()), 16383);
    NiTexturingProperty* pkTexturing = pkTexture->GetTexturingProperty();
    const NiTexture* pkImage = pkTexturing && pkTexturing->GetBaseMap() ? pkTexturing->GetBaseMap()->GetTexture()
                                                                        : nullptr;
    // A missing image or a size of zero counts as 1, so the divisions below stay valid.
    const float fTexWidth = pkImage && pkImage->GetWidth() ? float(pkImage->GetWidth()) : 1.0f;
    const float fTexHeight = pkImage && pkImage->GetHeight() ? float(pkImage->GetHeight()) : 1.0f;
    const float fWidth = float(GetTargetWidth());
    const float fHeight = float(GetTargetHeight());

    auto* pkVertices = static_cast<ScreenVertex*>(LockScratchVertices(uiQuads * 4 * sizeof(ScreenVertex)));
    if (!pkVertices)
        return;
    for (uint32_t i = 0; i < uiQuads; ++i) {
        const NiScreenTexture::ScreenRect& kRect = kRects[i];
        // Direct3D 9 puts pixel centres on whole coordinates, so the half pixel lines texels up
        // with pixels. On a target 800 wide, a left of -20 wraps to 780 and ends at 779.5.
        const float fX = Wrap(kRect.m_sPixLeft, fWidth) - 0.5f;
        const float fY = Wrap(kRect.m_sPixTop, fHeight) - 0.5f;
        const float fW = kRect.m_usPixWidth;
        const float fH = kRect.m_usPixHeight;
        const float fU = kRect.m_usTexLeft / fTexWidth;
        const float fV = kRect.m_usTexTop / fTexHeight;
        // The texture span comes from the size in pixels, so one texel covers one pixel. In an
        // image 256 wide, a rectangle of 32 pixels spans 0.125.
        const float fDU = fW / fTexWidth;
        const float fDV = fH / fTexHeight;
        const uint32_t uiColor = ColorByte(kRect.m_kColor.a) << 24 | ColorByte(kRect.m_kColor.r) << 16 |
                                 ColorByte(kRect.m_kColor.g) << 8 | ColorByte(kRect.m_kColor.b);
        // The order is upper left, lower left, upper right, lower right, which the index pattern
        // below depends on.
        pkVertices[4 * i + 0] = {fX, fY, 0.0f, 1.0f, uiColor, fU, fV};
        pkVertices[4 * i + 1] = {fX, fY + fH, 0.0f, 1.0f, uiColor, fU, fV + fDV};
        pkVertices[4 * i + 2] = {fX + fW, fY, 0.0f, 1.0f, uiColor, fU + fDU, fV};
        pkVertices[4 * i + 3] = {fX + fW, fY + fH, 0.0f, 1.0f, uiColor, fU + fDU, fV + fDV};
    }
    m_spScratchVertices->Unlock();
    // The pattern is the same for every rectangle, so the list is rebuilt only when more quads are
    // needed than ever before, and a smaller draw uses just its front part.
    if (m_kScreenIndices.size() < size_t(uiQuads) * 6) {
        m_kScreenIndices.resize(size_t(uiQuads) * 6);
        for (uint32_t i = 0; i < uiQuads; ++i) {
            const uint16_t o = uint16_t(4 * i);
            // Two triangles share the edge between lower left and upper right. Quad 1 gets 4, 5, 6
            // and 6, 5, 7.
            const uint16_t auiQuad[6] = {o, uint16_t(o + 1), uint16_t(o + 2), uint16_t(o + 2), uint16_t(o + 1),
                                         uint16_t(o + 3)};
            std::copy(auiQuad, auiQuad + 6, m_kScreenIndices.begin() + size_t(i) * 6);
        }
    }
    IDirect3DIndexBuffer9* pkOld = m_spScreenIndexBuffer.Get();
    IDirect3DIndexBuffer9* pkIndices =
        m_spIBManager->PackBuffer(m_kScreenIndices.data(), uint32_t(m_kScreenIndices.size()), pkOld,
                                  m_uiScreenIndexBytes, D3DPOOL_MANAGED, D3DUSAGE_WRITEONLY);
    if (!pkIndices)
        return;
    // PackBuffer may hand back the buffer it was given. Only a different one is adopted.
    if (pkIndices != pkOld)
        m_spScreenIndexBuffer.Adopt(pkIndices);

    NiPropertySet* pkProperties = ScreenTextureProperties();
    // The current property and effect states are remembered here and put back after the draw, so
    // later geometry does not inherit the screen settings.
    NiPropertySet* pkPrevious = GetCurrentPropertyState();
    NiEffectSet* pkPreviousEffects = GetCurrentEffectState();
    if (pkTexturing)
        pkProperties->SetProperty(pkTexturing);
    SetCurrentPropertyState(pkProperties);
    SetCurrentEffectState(nullptr);
    const NiXform kWorld;
    const NiSphere kBound;
    NiD3DShaderArgs kArgs;
    kArgs.m_pkProperties = pkProperties;
    kArgs.m_pkWorld = &kWorld;
    kArgs.m_pkBound = &kBound;
    // The quad limit above keeps everything within one chunk, so the chunk sizes equal the totals.
    DrawScratch(kArgs, SCREEN_FVF, sizeof(ScreenVertex), pkIndices, D3DPT_TRIANGLELIST, uiQuads * 4, uiQuads * 2,
                uiQuads * 4, uiQuads * 2);
    // Puts the default back because the set is shared: a later screen texture without a texturing
    // property of its own would otherwise be drawn with this one's image.
    pkProperties->SetProperty(NiPropertySet::GetDefault(NiProperty::TEXTURING));
    SetCurrentPropertyState(pkPrevious);
    SetCurrentEffectState(pkPreviousEffects);
}
