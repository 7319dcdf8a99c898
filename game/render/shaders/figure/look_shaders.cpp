/*
 * Three pipeline shaders that adjust passes already built instead of adding their own. In each,
 * PrepareForGeometry turns per-geometry data into members and AppendPasses writes them into
 * texture stages or the texture factor, so the members must be fresh for each geometry. The
 * skyline shader also reads the current sky look while it writes its pass.
 */
#include "game/render/shaders/figure/look_shaders.h"

#include <algorithm>

#include "engine/render/geometry/ni_geometry.h"
#include "game/environment/sky/skyline_look.h"
#include "game/render/scene/scene_values.h"

namespace {

// 0..1 to a colour byte.
uint32_t ColourByte(float fValue) { return uint32_t(255.0f * std::clamp(fValue, 0.0f, 1.0f)) & 0xFF; }

}  // namespace

const NiClassInfo CDynamicAlphaShader::ms_kClassInfo{"CDynamicAlphaShader", &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* CDynamicAlphaShader::GetClassInfo() const { return &ms_kClassInfo; }

CDynamicAlphaShader::CDynamicAlphaShader() { SetName("DynamicAlphaShader"); }

void CDynamicAlphaShader::PrepareForGeometry(NiGeometry* pkGeometry)
{
    // Missing data gives -1, which becomes 0xFFFFFFFF: a factor alpha of 1 that leaves the
    // texture's alpha unchanged.
    m_uiAlphaWord = uint32_t(GetIntegerExtraData(pkGeometry, "AlphaShader.AlphaValue", -1));
}

void CDynamicAlphaShader::AppendPasses()
{
    NiD3DRenderPass* pkPass = GetPass(0);
    if (!pkPass)
        return;
    if (NiD3DStageState* pkStage = pkPass->GetStage(0)) {
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_DIFFUSE);
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
        pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_MODULATE);
        // Only the alpha of the factor is used here, since the colour stage reads diffuse and
        // texture. A word of 0x80000000 about halves the texture's alpha.
        pkStage->SetStageState(D3DTSS_ALPHAARG2, D3DTA_TFACTOR);
    }
    pkPass->SetRenderState(D3DRS_TEXTUREFACTOR, m_uiAlphaWord, false);
}

const NiClassInfo CSkylineShader::ms_kClassInfo{"CSkylineShader", &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* CSkylineShader::GetClassInfo() const { return &ms_kClassInfo; }

CSkylineShader::CSkylineShader() { SetName("SkylineShader"); }

void CSkylineShader::SetFogLevel(float fLevel) { m_fFogLevel = std::clamp(fLevel, 0.0f, 1.0f); }

void CSkylineShader::PrepareForGeometry(NiGeometry* pkGeometry)
{
    SetFogLevel(GetFloatExtraData(pkGeometry, "SkylineShader.FogLevel", 0.1f));
}

void CSkylineShader::AppendPasses()
{
    NiD3DRenderPass* pkPass = GetPass(0);
    if (!pkPass)
        return;
    const SkylineLook& kLook = SkyGetSkylineLook();
    // Equals level times (1 - fade): level 0.5 and fade 0.5 give 0.25, which is 63.75 and
    // truncates to byte 63.
    const uint32_t uiA = ColourByte(m_fFogLevel - m_fFogLevel * kLook.fade);
    // Packed as alpha, red, green, blue from the high byte down, the order of a Direct3D colour.
    const uint32_t uiFactor = uiA << 24 | ColourByte(kLook.colour[0]) << 16 | ColourByte(kLook.colour[1]) << 8 |
                              ColourByte(kLook.colour[2]);
    pkPass->SetRenderState(D3DRS_TEXTUREFACTOR, uiFactor, false);
    if (NiD3DStageState* pkStage = pkPass->GetStage(0)) {
        // The factor's alpha weighs the texture against the look colour: texture * a + colour * (1
        // - a). A fade of 1 makes a zero, and only the look colour is left.
        pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_BLENDFACTORALPHA);
        pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_TEXTURE);
        pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_TFACTOR);
    }
}

const NiClassInfo WarlockShader::ms_kClassInfo{"WarlockShader", &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* WarlockShader::GetClassInfo() const { return &ms_kClassInfo; }

// Picks two cells of a texture divided into four columns and two rows. The low four bits choose
// the cell for texture set 2 and the next four the cell for set 0. Parameter 0x25 gives cell 5 for
// set 2, offset (0.25, 0.5), and cell 2 for set 0, offset (0.5, 0). Cells 0 to 7 stay inside the
// texture; higher ones give a v offset of 1 or more.
void WarlockShader::PrepareForGeometry(NiGeometry* pkGeometry)
{
    const uint32_t uiParameter = pkGeometry ? pkGeometry->GetShaderParameter() : 1;
    const uint32_t uiCell2 = uiParameter & 0xF;
    const uint32_t uiCell0 = (uiParameter >> 4) & 0xF;
    m_fU2 = float(uiCell2 % 4) * 0.25f;
    m_fV2 = float(uiCell2 / 4) * 0.5f;
    m_fU0 = float(uiCell0 % 4) * 0.25f;
    m_fV0 = float(uiCell0 / 4) * 0.5f;
}

void WarlockShader::AppendPasses()
{
    for (uint32_t uiPass = 0; uiPass < GetPassCount(); ++uiPass) {
        NiD3DRenderPass* pkPass = GetPass(uiPass);
        // The stages of a pass end at the first null one, and a null pass is skipped the same way.
        for (uint32_t uiStage = 0; NiD3DStageState* pkStage = pkPass ? pkPass->GetStage(uiStage) : nullptr;
             ++uiStage) {
            const uint8_t ucSet = GetStageTextureSet(uiStage);
            // Stages on other texture sets keep the transform they have.
            if (ucSet != 0 && ucSet != 2)
                continue;
            // Two-component coordinates enter the transform as (u, v, 1):
            // the third row carries the cell's offset.
            D3DMATRIX kMatrix{};
            kMatrix._11 = 1.0f;
            kMatrix._22 = 1.0f;
            kMatrix._31 = ucSet == 2 ? m_fU2 : m_fU0;
            kMatrix._32 = ucSet == 2 ? m_fV2 : m_fV0;
            kMatrix._33 = 1.0f;
            kMatrix._44 = 1.0f;
            pkStage->SetTextureTransform(kMatrix);
            // The stage applies its matrix only with this flag set; COUNT2 passes the two moved
            // coordinates on to the sampler.
            pkStage->SetStageState(D3DTSS_TEXTURETRANSFORMFLAGS, D3DTTFF_COUNT2);
        }
    }
}
