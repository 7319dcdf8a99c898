// The shaders the renderer keeps for device resets, and shader programs
// dropped on device loss.
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"

void NiDX9Renderer::PurgeVertexShader(IDirect3DVertexShader9*& pkShader)
{
    if (!pkShader)
        return;
    if (m_spRenderState)
        m_spRenderState->ClearVertexShader(pkShader);
    pkShader->Release();
    pkShader = nullptr;
}

void NiDX9Renderer::PurgePixelShader(IDirect3DPixelShader9*& pkShader)
{
    if (!pkShader)
        return;
    if (m_spRenderState)
        m_spRenderState->ClearPixelShader(pkShader);
    pkShader->Release();
    pkShader = nullptr;
}

// The list holds plain pointers: a shader takes itself off when destroyed.
void NiDX9Renderer::RegisterShader(NiD3DShaderInterface* pkShader)
{
    if (pkShader && !m_kShaders.FindPos(pkShader))
        m_kShaders.AddHead(pkShader);
}

void NiDX9Renderer::UnregisterShader(NiD3DShaderInterface* pkShader)
{
    if (!pkShader)
        return;
    pkShader->BindToRenderer(nullptr);
    m_kShaders.Remove(pkShader);
}

void NiDX9Renderer::PurgeD3DShader(NiD3DShaderInterface* pkShader)
{
    if (!pkShader)
        return;
    pkShader->HandleDeviceLost();
    UnregisterShader(pkShader);
}

void NiDX9Renderer::PurgeAllD3DShaders()
{
    while (NiD3DShaderInterface* pkShader = m_kShaders.GetHead())
        PurgeD3DShader(pkShader);
}
