/*
 * Answers the generic shader lookup by casting the renderer and calling CreateShader, which
 * derived libraries override; the base version makes nothing.
 */
#include "engine/dx9/shader/ni_d3d_shader_library.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"

NiD3DShaderInterface* NiD3DShaderLibrary::CreateShader(NiDX9Renderer*, const char*, uint32_t) { return nullptr; }

NiShader* NiD3DShaderLibrary::GetShader(NiRenderer* pkRenderer, const char* pcName, uint32_t uiImplementation)
{
    return CreateShader(NiDynamicCast<NiDX9Renderer>(pkRenderer), pcName, uiImplementation);
}
