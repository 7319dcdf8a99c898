/*
 * Builds the vertex layout, program and fog states for the tree shaders, and gives them two
 * helpers for drawing. A derived UpdatePipeline writes its constants through WriteVectors and then
 * calls GiveProgramToPasses, which relies on the passes having been built already.
 */
#include "game/render/shaders/trees/tree_program_shader.h"

#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/render_state/ni_dx9_shader_constant_cache.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/pass/ni_d3d_state_block.h"
#include "engine/dx9/vertex/ni_dx9_vertex_layout.h"
#include "game/render/shaders/programs/program_files.h"

TreeProgramShader::TreeProgramShader(const char* pcProgram)
{
    auto* pkRenderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    // No renderer, or one of another type, means no layout, and the program stays null.
    ObjectRef<NiDX9VertexLayout> spLayout = pkRenderer ? NiDX9VertexLayout::Create(pkRenderer, 4, 1) : nullptr;
    if (spLayout) {
        const struct {
            int32_t iSource;
            uint32_t uiType;
        } akEntries[] = {
            {SOURCE_POSITION, D3DDECLTYPE_FLOAT3},
            {SOURCE_NORMAL, D3DDECLTYPE_FLOAT3},
            {SOURCE_COLOR, D3DDECLTYPE_D3DCOLOR},
            {SOURCE_TEXCOORD0, D3DDECLTYPE_FLOAT2},
        };
        bool bComplete = true;
        // The entry order must match the vertex data. After one entry fails, the short circuit
        // skips the rest and no program is loaded.
        for (uint32_t i = 0; i < 4; ++i)
            bComplete = bComplete && spLayout->SetParameterEntry(i, 0, akEntries[i].iSource, akEntries[i].uiType, 0);
        if (bComplete) {
            SetVertexLayout(spLayout);
            m_pkDeclaration = spLayout->GetD3DDeclaration();
            m_spProgram = LoadVertexProgram(pcProgram, m_pkDeclaration);
        }
    }
    NiD3DStateBlock* pkStates = GetRenderStateGroup();
    pkStates->SetRenderState(D3DRS_FOGENABLE, 1, true);
    // With vertex and table fog both off, Direct3D 9 takes the fog factor from the vertex
    // program's output.
    pkStates->SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE, true);
    pkStates->SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_NONE, true);
}

TreeProgramShader::~TreeProgramShader() { m_spProgram = nullptr; }

// The count is in vectors, not floats: 2 vectors read 8 floats and fill two registers.
void TreeProgramShader::WriteVectors(uint32_t uiRegister, const float* pfVectors, uint32_t uiVectors)
{
    if (pfVectors && uiVectors && m_pkRenderState)
        m_pkRenderState->GetShaderConstantCache()->Write(NiDX9ShaderConstantCache::VERTEX_FLOAT, uiRegister,
                                                         pfVectors, uiVectors);
}

void TreeProgramShader::GiveProgramToPasses()
{
    for (uint32_t i = 0; i < GetPassCount(); ++i)
        GetPass(i)->SetVertexShader(m_spProgram);
}
