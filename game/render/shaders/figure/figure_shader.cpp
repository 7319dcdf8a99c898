/*
 * Draws figures with an optional tint and with the blending of their render mode. In FigureShader,
 * PrepareForGeometry reads the figure index and tint into members, and AppendPasses and
 * AdjustPasses use them, so it must run first for each geometry. StealthOnlyFigureShader leaves
 * the passes to the engine and adds only the blending.
 */
#include "game/render/shaders/figure/figure_shader.h"

#include "engine/render/geometry/ni_geometry.h"
#include "game/render/scene/scene_values.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "game/render/shaders/figure/render_mode_blend.h"

namespace {
constexpr uint32_t NO_TINT = 0xFFFFFF;
constexpr const char* FIGURE_ASSOCIATION = "FigAssociation";
}  // namespace

const NiClassInfo FigureShader::ms_kClassInfo{"FigureShader", &PipelineNi4Shader::ms_kClassInfo};

const NiClassInfo* FigureShader::GetClassInfo() const { return &ms_kClassInfo; }

void FigureShader::PrepareForGeometry(NiGeometry* pkGeometry)
{
    // Figures differ in the effects that reach them; collect them per draw.
    ClearEffectLists();
    m_iFigure = GetIntegerExtraData(pkGeometry, FIGURE_ASSOCIATION, -1);
    m_uiTintColour = pkGeometry ? pkGeometry->GetShaderParameter() : 1;
    // Only the low 24 bits decide: 0xFFFFFFFF is white and means no tint, while 0x00FF8080 turns
    // it on.
    m_bTintOn = (m_uiTintColour & NO_TINT) != NO_TINT;
}

void FigureShader::AppendPasses()
{
    if (Rendering().passKind == RENDER_PASS_SHADOW || !m_bTintOn)
        return;
    // A figure with a render-mode alpha gets no tint stage; AdjustPasses handles its blending.
    if (RenderModeAlphaFor(m_iFigure))
        return;
    if (!GetStagesLeft() || !GetTexturesLeft()) {
        ClosePass(nullptr);
        // With no stage or texture left, the tint gets its own pass. ZERO and SRCCOLOR multiply
        // the picture already drawn by this pass's colour.
        BeginPass(D3DBLEND_ZERO, D3DBLEND_SRCCOLOR, false, false);
    }
    NiD3DStageState* pkStage = AddMapStage(nullptr);
    if (!pkStage)
        return;
    // Colour is multiplied by the tint and alpha passes through: a red of 0.8 under a tint byte of
    // 0x80 becomes about 0.4.
    pkStage->SetStageState(D3DTSS_COLOROP, D3DTOP_MODULATE);
    pkStage->SetStageState(D3DTSS_COLORARG1, D3DTA_CURRENT);
    pkStage->SetStageState(D3DTSS_COLORARG2, D3DTA_TFACTOR);
    pkStage->SetStageState(D3DTSS_ALPHAOP, D3DTOP_SELECTARG1);
    pkStage->SetStageState(D3DTSS_ALPHAARG1, D3DTA_CURRENT);
    GetOpenPass()->SetRenderState(D3DRS_TEXTUREFACTOR, m_uiTintColour, false);
}

void FigureShader::AdjustPasses() { ApplyRenderModeBlend(*this, RenderModeAlphaFor(m_iFigure), m_pkRenderState, true); }

const NiClassInfo StealthOnlyFigureShader::ms_kClassInfo{"StealthOnlyFigureShader",
                                                         &NiD3DDefaultShader::ms_kClassInfo};

const NiClassInfo* StealthOnlyFigureShader::GetClassInfo() const { return &ms_kClassInfo; }

int StealthOnlyFigureShader::UpdatePipeline(const NiD3DShaderArgs& kArgs)
{
    m_iFigure = GetIntegerExtraData(kArgs.m_pkGeometry, FIGURE_ASSOCIATION, -1);
    ClearEffectLists();
    // The blending is applied after the base call, which sets up the default passes it has to
    // modify.
    const int iResult = NiD3DDefaultShader::UpdatePipeline(kArgs);
    ApplyRenderModeBlend(*this, RenderModeAlphaFor(m_iFigure), m_pkRenderState, false);
    return iResult;
}
