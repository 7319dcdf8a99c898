#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/texture/ni_rendered_texture.h"

// The texels of a render target as (r, g, b, a) bytes, row 0 at the top;
// empty when the target cannot be read back.
inline std::vector<std::array<int, 4>> ReadTargetPixels(NiDX9Renderer& renderer, NiRenderedTexture* texture)
{
    NiDX9RenderTarget* target = NiDX9RenderTarget::FromTexture(static_cast<NiTexture*>(texture));
    IDirect3DDevice9* device = renderer.GetD3DDevice();
    if (!target || !device || !target->GetColorSurface())
        return {};
    D3DSURFACE_DESC desc{};
    target->GetColorSurface()->GetDesc(&desc);
    IDirect3DSurface9* copy = nullptr;
    if (device->CreateOffscreenPlainSurface(desc.Width, desc.Height, desc.Format, D3DPOOL_SYSTEMMEM, &copy,
                                            nullptr) != D3D_OK)
        return {};
    std::vector<std::array<int, 4>> texels;
    D3DLOCKED_RECT locked{};
    if (device->GetRenderTargetData(target->GetColorSurface(), copy) == D3D_OK &&
        copy->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
        // Bytes blue first in A8R8G8B8, red first in A8B8G8R8.
        const int red = desc.Format == D3DFMT_A8B8G8R8 ? 0 : 2;
        for (uint32_t y = 0; y < desc.Height; ++y) {
            const auto* row = static_cast<const uint8_t*>(locked.pBits) + y * static_cast<uint32_t>(locked.Pitch);
            for (uint32_t x = 0; x < desc.Width; ++x)
                texels.push_back({row[4 * x + red], row[4 * x + 1], row[4 * x + 2 - red], row[4 * x + 3]});
        }
        copy->UnlockRect();
    }
    copy->Release();
    return texels;
}
