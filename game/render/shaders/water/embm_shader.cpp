/*
 * Draws water with three fixed-function texture stages and no shader programs, and builds the bump
 * texture for it. Initialize creates the pass and its stages once; the setters store time, scroll,
 * bump matrix and tint in fields. UpdatePipeline turns these into stage states: stage 0 shifts the
 * coordinates of stage 1, stage 1 samples the reflection, and stage 2 multiplies by the tint. It
 * needs both textures and a prior Initialize, otherwise the base class takes the draw.
 */
#include "game/render/shaders/water/embm_shader.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/core/property/ni_property_set.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "game/render/scene/view_values.h"
#include "game/render/shaders/skinning/skin_transforms.h"
#include "game/render/shaders/water/water_motion.h"

namespace {

constexpr uint32_t DUDV_SIZE = 256;
// Nine levels take 256 down to 1, as 256 >> 8 = 1.
constexpr uint32_t DUDV_LEVELS = 9;
constexpr float BUMP_COORDINATE_SCALE = 0.4f;

// Direct3D 9 takes float stage states as a DWORD with the same bits. 1.0 must arrive as
// 0x3F800000; a plain conversion would turn 0.01 into 0.
uint32_t Bits(float fValue) { return std::bit_cast<uint32_t>(fValue); }

}  // namespace

const NiClassInfo EMBMShader::ms_kClassInfo{"EMBMShader", &NiD3DShader::ms_kClassInfo};

const NiClassInfo* EMBMShader::GetClassInfo() const { return &ms_kClassInfo; }

bool EMBMShader::Initialize(NiDX9Renderer* pkRenderer)
{
    if (m_bInitialized && pkRenderer == m_pkD3DRenderer)
        return true;
    if (!NiD3DShader::Initialize(pkRenderer))
        return false;
    m_spPass = NiD3DRenderPass::Create();
    for (uint32_t i = 0; i < 3; ++i) {
        m_aspStages[i] = NiD3DStageState::Create();
        m_spPass->SetStage(i, m_aspStages[i]);
    }
    RemoveAllPasses();
    AddPass(m_spPass);
    return true;
}

// Takes an absolute time, since UpdatePipeline derives the elapsed time from the difference. One
// full turn takes 2 pi / 5, about 1.26 units of time. All four matrix entries are replaced,
// including the diagonal set by SetBumpScale, so the later of the two calls wins.
void EMBMShader::SetTime(float fTime)
{
    m_fTime = fTime;
    const float fAngle = 5.0f * fTime;
    m_afBump[0] = 0.01f * std::cos(fAngle);
    m_afBump[1] = -0.04f * std::sin(fAngle);
    m_afBump[2] = 0.01f * std::sin(fAngle);
    m_afBump[3] = 0.04f * std::cos(fAngle);
}

void EMBMShader::SetScrollSpeed(float fSpeed)
{
    m_fScrollSpeed = fSpeed;
    m_fScrollOffset = 0.0f;
}

// Leaves the off-diagonal entries alone, so after SetTime they still hold the last rotation.
void EMBMShader::SetBumpScale(float fScale)
{
    m_afBump[0] = m_afBump[3] = std::clamp(fScale, 0.0f, 1.0f);
}

void EMBMShader::SetTintColour(float fR, float fG, float fB)
{
    // Clamping first keeps a component from spilling into its neighbour. The conversion truncates:
    // (1, 0.5, 0) gives bytes 255, 127 and 0, so the tint is 0xFFFF7F00.
    auto Byte = [](float fValue) { return uint32_t(255.0f * std::clamp(fValue, 0.0f, 1.0f)); };
    m_uiTint = 0xFF000000u | Byte(fR) << 16 | Byte(fG) << 8 | Byte(fB);
}

int EMBMShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    if (!m_bEnabled || !m_spReflection || !m_spBump || !m_spPass)
        return NiD3DShader::UpdatePipeline(kArgs);
    // A second draw at the same time passes zero elapsed time. Draws that fell back above leave
    // the previous time alone, so the next full draw covers the whole gap.
    m_fScrollOffset = AdvanceScroll(m_fScrollOffset, m_fTime - m_fPreviousTime, m_fScrollSpeed);
    m_fPreviousTime = m_fTime;

    NiD3DStageState* pkBump = m_aspStages[0];
    pkBump->SetTexture(m_spBump);
    pkBump->SetTexCoordIndex(0);
    // This operation adds du and dv, multiplied by the bump matrix, to the coordinates of the next
    // stage. With the matrix SetTime(0) leaves, du = dv = 0.5 shifts u by 0.005 and v by 0.02.
    pkBump->SetStageState(D3DTSS_COLOROP, D3DTOP_BUMPENVMAP);
    pkBump->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    pkBump->SetStageState(D3DTSS_COLORARG2, D3DTA_CURRENT);
    pkBump->SetStageState(D3DTSS_BUMPENVMAT00, Bits(m_afBump[0]));
    pkBump->SetStageState(D3DTSS_BUMPENVMAT01, Bits(m_afBump[1]));
    pkBump->SetStageState(D3DTSS_BUMPENVMAT10, Bits(m_afBump[2]));
    pkBump->SetStageState(D3DTSS_BUMPENVMAT11, Bits(m_afBump[3]));
    pkBump->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
    pkBump->SetSamplerState(D3DSAMP_ADDRESSU - 1, D3DTADDRESS_WRAP);
    pkBump->SetSamplerState(D3DSAMP_ADDRESSV - 1, D3DTADDRESS_WRAP);
    D3DMATRIX kScroll{};
    kScroll._11 = BUMP_COORDINATE_SCALE;
    kScroll._22 = BUMP_COORDINATE_SCALE;
    // Two-component coordinates enter the matrix as (u, v, 1), so the third row is the
    // translation. With v = 0.5 and an offset of 0.1, the result is 0.5 * 0.4 + 0.1 = 0.3.
    kScroll._32 = m_fScrollOffset;
    kScroll._33 = 1.0f;
    kScroll._44 = 1.0f;
    pkBump->SetTextureTransform(kScroll);

    // Clip space to texture space, moved by half a texel of the reflection.
    NiD3DStageState* pkReflection = m_aspStages[1];
    // The minimum of 1 avoids a division by zero when a texture reports no size.
    const float fWidth = float(std::max(1u, m_spReflection->GetWidth()));
    const float fHeight = float(std::max(1u, m_spReflection->GetHeight()));
    D3DMATRIX kBias{};
    kBias._11 = 0.5f;
    kBias._22 = 0.5f;
    kBias._33 = 0.5f;
    kBias._41 = 0.5f + 0.5f / fHeight;
    kBias._42 = 0.5f + 0.5f / fWidth;
    kBias._43 = 0.5f;
    kBias._44 = 1.0f;
    D3DMATRIX kViewProjection;
    std::memcpy(&kViewProjection, gViewProjection, sizeof(kViewProjection));
    pkReflection->SetTexture(m_spReflection);
    pkReflection->SetTexCoordIndex(D3DTSS_TCI_CAMERASPACEPOSITION);
    // Three coordinates are generated, and the first two are divided by the third before sampling.
    pkReflection->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT3 | D3DTTFF_PROJECTED);
    pkReflection->SetStageState(D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    pkReflection->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
    // Vectors are rows here, so the left matrix applies first and the bias acts on its result.
    pkReflection->SetTextureTransform(MultiplyMatrices(kViewProjection, kBias));

    NiD3DStageState* pkTint = m_aspStages[2];
    pkTint->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
    // Stage 2 has no texture of its own: it multiplies the reflection colour by the texture
    // factor, which the pass sets to the tint below.
    pkTint->SetStageState(D3DTSS_COLORARG1, D3DTA_CURRENT);
    pkTint->SetStageState(D3DTSS_COLORARG2, D3DTA_TFACTOR);
    pkTint->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    pkTint->SetStageState(D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    pkTint->SetSamplerState(D3DSAMP_MAGFILTER - 1, D3DTEXF_POINT);
    pkTint->SetSamplerState(D3DSAMP_MINFILTER - 1, D3DTEXF_POINT);
    pkTint->SetSamplerState(D3DSAMP_MIPFILTER - 1, D3DTEXF_NONE);

    m_spPass->SetRenderState(D3DRS_TEXTUREFACTOR, m_uiTint, true);
    const auto* pkDepth = kArgs.m_pkProperties ? static_cast<const NiZBufferProperty*>(
                                                      kArgs.m_pkProperties->GetProperty(NiProperty::ZBUFFER))
                                                : nullptr;
    // A disabled test becomes "always pass" instead of turning depth off, because Direct3D would
    // then stop depth writes too. Without the property, both states stay as they are on the pass.
    if (pkDepth) {
        m_spPass->SetRenderState(D3DRS_ZFUNC, pkDepth->GetZBufferTest() ? D3DCMP_LESSEQUAL : D3DCMP_ALWAYS, true);
        m_spPass->SetRenderState(D3DRS_ZWRITEENABLE, pkDepth->GetZBufferWrite() ? 1 : 0, true);
    }
    m_spPass->SetRenderState(D3DRS_LIGHTING, 0, true);
    m_spPass->SetRenderState(D3DRS_ALPHABLENDENABLE, 1, true);
    m_spPass->SetRenderState(D3DRS_DIFFUSEMATERIALSOURCE, D3DMCS_COLOR1, true);
    return 0;
}

ObjectRef<NiTexture> BuildDuDvTexture(const char* pcFileName, uint32_t uiLevels)
{
    ObjectRef<NiPixelData> spDuDv = new NiPixelData(DUDV_SIZE, DUDV_SIZE, NiPixelLayout::BUMP16, DUDV_LEVELS);
    for (uint32_t uiLevel = 0; uiLevel < DUDV_LEVELS; ++uiLevel) {
        const uint32_t uiSize = DUDV_SIZE >> uiLevel;
        uint8_t* pucOut = spDuDv->GetPixels(uiLevel);
        // Two bytes per texel. Clearing first covers both the levels past the count and the area
        // that a smaller image does not reach.
        std::memset(pucOut, 0, size_t(uiSize) * uiSize * 2);
        // With a count of 0 no file is opened, and the texture is zero throughout.
        if (uiLevel >= uiLevels)
            continue;
        ObjectRef<NiSourceTexture> spImage =
            pcFileName ? NiSourceTexture::CreateFromFile(pcFileName, NiSourceTexture::GetDefaultPrefs()) : nullptr;
        const NiPixelData* pkImage = spImage ? spImage->GetSourcePixelData() : nullptr;
        // One unusable image abandons the whole texture, including levels already filled. The copy
        // below steps three bytes per pixel, so other depths cannot be read.
        if (!pkImage || pkImage->GetPixelLayout().GetBitsPerPixel() != 24)
            return nullptr;
        // Only the part of the image that exists is copied.
        const uint32_t uiRows = std::min(uiSize, pkImage->GetHeight());
        const uint32_t uiColumns = std::min(uiSize, pkImage->GetWidth());
        // Reads the image's top level for each output level, so smaller levels are crops and not
        // reductions: level 1 holds the first 128 rows and columns.
        const uint8_t* pucImage = pkImage->GetPixels(0);
        for (uint32_t y = 0; y < uiRows; ++y)
            for (uint32_t x = 0; x < uiColumns; ++x) {
                // Image and output have different row lengths. For x = 2, y = 1 and an image 300
                // wide, the source byte is (300 + 2) * 3 = 906, and at level 0 the target byte is
                // (256 + 2) * 2 = 516.
                const uint8_t* pucPixel = pucImage + (size_t(y) * pkImage->GetWidth() + x) * 3;
                pucOut[(size_t(y) * uiSize + x) * 2] = pucPixel[0];
                pucOut[(size_t(y) * uiSize + x) * 2 + 1] = pucPixel[1];
            }
    }
    NiTexturePrefs kPrefs;
    kPrefs.m_eMipMapped = NiTexturePrefs::MIPMAP_YES;
    return NiSourceTexture::CreateFromPixels(spDuDv, kPrefs);
}
