#pragma once

#include "engine/dx9/common/ni_d3d_ref.h"
#include "platform/d3d9/d3d9.h"

class NiDX9Renderer;
class NiDX9RenderState;

// The renderer the shader modules (passes, stages, state groups, programs and
// constant maps) work for: bound at shader-system start-up, cleared at its
// shut-down. Holds one reference to the renderer's device while bound.
class NiD3DShaderBinding {
public:
    static void Bind(NiDX9Renderer* pkRenderer, IDirect3DDevice9* pkDevice, NiDX9RenderState* pkRenderState);
    static void Unbind() { Bind(nullptr, nullptr, nullptr); }

    static NiDX9Renderer* GetRenderer() { return ms_pkRenderer; }
    static IDirect3DDevice9* GetDevice() { return ms_kDevice.Get(); }
    static NiDX9RenderState* GetRenderState() { return ms_pkRenderState; }

private:
    static inline NiDX9Renderer* ms_pkRenderer = nullptr;
    static inline NiD3DRef<IDirect3DDevice9> ms_kDevice;
    static inline NiDX9RenderState* ms_pkRenderState = nullptr;
};
