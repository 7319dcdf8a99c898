#pragma once

#include "engine/core/object/object_ref.h"
#include "engine/dx9/shader/ni_d3d_shader_library.h"
#include "engine/render/shader/ni_shader_library_info.h"

class VCAlphaTextureBlendShader;

// The game's shader library: it answers for the one effect model files may
// name, "VCAlphaTextureBlender", and describes itself as needing no shader
// versions.
class VantorShaderLibrary : public NiD3DShaderLibrary {
public:
    static constexpr const char* NAME = "VantorShaderLibrary";

    VantorShaderLibrary();
    ~VantorShaderLibrary() override;

    // The one blend shader, made on the first request; null for any other name.
    NiD3DShaderInterface* CreateShader(NiDX9Renderer* pkRenderer, const char* pcName,
                                       uint32_t uiImplementation) override;
    // Made on first use.
    NiShaderLibraryInfo* GetLibraryInfo() override;

private:
    ObjectRef<NiShaderLibraryInfo> m_spInfo;
    ObjectRef<VCAlphaTextureBlendShader> m_spBlendShader;
};
