/*
 * Overwrites the three shared statics together; only the device assignment goes through a counted
 * reference.
 */
#include "engine/dx9/shader/ni_d3d_shader_binding.h"

void NiD3DShaderBinding::Bind(NiDX9Renderer* pkRenderer, IDirect3DDevice9* pkDevice,
                              NiDX9RenderState* pkRenderState)
{
    ms_pkRenderer = pkRenderer;
    ms_kDevice = pkDevice;
    ms_pkRenderState = pkRenderState;
}
