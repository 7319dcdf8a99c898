/*
 * Answers the shader registry's requests for the game's one named effect and for the library's
 * description. Both objects are created on first request and then kept by the library, so repeated
 * requests return the same instance as a plain pointer that the library's own references keep
 * alive.
 */
#include "game/render/shaders/library/vantor_shader_library.h"

#include <cstring>

#include "engine/dx9/shader/ni_dx9_shader_registry.h"
#include "game/render/shaders/library/vc_alpha_texture_blend_shader.h"

namespace {
constexpr const char* BLEND_EFFECT = "VCAlphaTextureBlender";
}  // namespace

VantorShaderLibrary::VantorShaderLibrary() : NiD3DShaderLibrary(NAME) {}

VantorShaderLibrary::~VantorShaderLibrary() = default;

NiD3DShaderInterface* VantorShaderLibrary::CreateShader(NiDX9Renderer*, const char* pcName, uint32_t)
{
    // The whole name must match, including case. Renderer and implementation number play no part
    // in the choice.
    if (!pcName || std::strcmp(pcName, BLEND_EFFECT) != 0)
        return nullptr;
    // Every model naming the effect shares this instance, so the shader must not keep per-object
    // state between draws.
    if (!m_spBlendShader) {
        m_spBlendShader = new VCAlphaTextureBlendShader;
        m_spBlendShader->SetName(BLEND_EFFECT);
    }
    return m_spBlendShader;
}

NiShaderLibraryInfo* VantorShaderLibrary::GetLibraryInfo()
{
    // The description is filled once; its values are constants, so it never needs refreshing.
    if (!m_spInfo) {
        m_spInfo = new NiShaderLibraryInfo;
        m_spInfo->SetName("VantorShader Library");
        m_spInfo->SetDescription("Library of shader effects\nfor use in Vantor products.\n");
        // Pixel-shader range first, vertex-shader range second: version 0.0.
        m_spInfo->AddFirstVersion(NiDX9ShaderRegistry::MakePixelShaderVersion(0, 0));
        m_spInfo->AddSecondVersion(NiDX9ShaderRegistry::MakeVertexShaderVersion(0, 0));
        m_spInfo->AddThirdVersion(NiDX9ShaderRegistry::MakeVertexShaderVersion(0, 0));
        m_spInfo->SetFlagBit0(true);
        m_spInfo->SetFlagBit1(true);
        m_spInfo->SetFlagBit2(false);
        m_spInfo->SetExtraWord1(0);
        m_spInfo->SetExtraWord2(0);
    }
    return m_spInfo;
}
