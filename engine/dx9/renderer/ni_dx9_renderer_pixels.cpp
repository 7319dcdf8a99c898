// Reading and writing pixels of the render target.
#include <algorithm>
#include <cstring>

#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/texture/ni_dx9_texture_manager.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/screen/ni_blt_source.h"
#include "platform/window/window.h"

// A copy of the default target's colour surface within the inclusive pixel
// bounds (the whole surface without a rectangle). None for a rectangle that
// starts outside the surface or whose right or bottom lies before its left or
// top, and when the surface cannot be locked.
NiPixelData* NiDX9Renderer::ReadPixels(const NiPixelRect* pkRect)
{
    // Without a default target there is nothing to read, even if another target is current.
    if (!m_pkDefaultTarget)
        return nullptr;
    IDirect3DSurface9* pkSurface = m_pkDefaultTarget->GetColorSurface();
    const NiPixelLayout* pkLayout = m_pkDefaultTarget->GetPixelLayout();
    if (!pkSurface || !pkLayout)
        return nullptr;
    D3DSURFACE_DESC kDesc{};
    if (FAILED(pkSurface->GetDesc(&kDesc)))
        return nullptr;
    const int32_t iWidth = int32_t(kDesc.Width);
    const int32_t iHeight = int32_t(kDesc.Height);
    // The bounds are inclusive, so the whole of a 640 by 480 surface is 0, 0, 639, 479.
    NiPixelRect kRect{0, 0, iWidth - 1, iHeight - 1};
    if (pkRect)
        kRect = *pkRect;
    // Only the left and top have to lie on the surface. A right or bottom beyond the edge is
    // accepted here and cut back by the size computation below.
    if (kRect.m_iLeft < 0 || kRect.m_iTop < 0 || kRect.m_iLeft >= iWidth || kRect.m_iTop >= iHeight ||
        kRect.m_iRight < kRect.m_iLeft || kRect.m_iBottom < kRect.m_iTop)
        return nullptr;
    // The + 1 turns the inclusive right edge into an exclusive one. On a surface 640 wide, left
    // 600 and right 700 give min(640, 701) - 600 = 40 columns.
    const uint32_t uiCopyWidth = uint32_t(std::min(iWidth, kRect.m_iRight + 1) - kRect.m_iLeft);
    const uint32_t uiCopyHeight = uint32_t(std::min(iHeight, kRect.m_iBottom + 1) - kRect.m_iTop);
    D3DLOCKED_RECT kLocked{};
    // The lock covers the whole surface, so pBits points at its first row and the rectangle's own
    // offset has to be added in the copy.
    if (FAILED(pkSurface->LockRect(&kLocked, nullptr, D3DLOCK_READONLY)))
        return nullptr;
    // Allocated only after the lock has succeeded, so no early return leaves an object behind.
    auto* pkPixels = new NiPixelData(uiCopyWidth, uiCopyHeight, *pkLayout);
    const uint32_t uiBytes = pkLayout->GetBitsPerPixel() / 8;
    const auto* pucSource = static_cast<const uint8_t*>(kLocked.pBits);
    for (uint32_t y = 0; y < uiCopyHeight; ++y) {
        // Copied row by row because source rows lie Pitch bytes apart, which can be more than the
        // pixels need, while the destination rows follow each other without gaps.
        std::memcpy(pkPixels->GetPixels() + size_t(y) * uiCopyWidth * uiBytes,
                    pucSource + size_t(kRect.m_iTop + y) * kLocked.Pitch + size_t(kRect.m_iLeft) * uiBytes,
                    size_t(uiCopyWidth) * uiBytes);
    }
    pkSurface->UnlockRect();
    return pkPixels;
}

// Copies without scaling to the pixel position on the current target. Unlike in ReadPixels, the
// right and bottom of the rectangle are exclusive here.
void NiDX9Renderer::Blit(NiBltSource* pkSource, const NiPixelRect* pkSourceRect, uint32_t uiX, uint32_t uiY)
{
    if (!pkSource || !m_pkCurrentTarget || !m_pkDefaultTarget || !m_spDevice)
        return;
    if (!pkSource->GetRendererData() && !CreateBltSourceData(pkSource))
        return;
    IDirect3DSurface9* pkSurface = NiDX9TextureManager::GetBltSourceSurface(pkSource);
    D3DSURFACE_DESC kDesc{};
    if (!pkSurface || FAILED(pkSurface->GetDesc(&kDesc)))
        return;
    RECT kRect{0, 0, LONG(kDesc.Width), LONG(kDesc.Height)};
    if (pkSourceRect) {
        // Right and bottom are clamped against the left and top already clamped, so the rectangle
        // can become empty but never inverted. For a source 256 wide, -10 to 300 becomes 0 to 256.
        kRect.left = std::clamp<LONG>(pkSourceRect->m_iLeft, 0, LONG(kDesc.Width));
        kRect.top = std::clamp<LONG>(pkSourceRect->m_iTop, 0, LONG(kDesc.Height));
        kRect.right = std::clamp<LONG>(pkSourceRect->m_iRight, kRect.left, LONG(kDesc.Width));
        kRect.bottom = std::clamp<LONG>(pkSourceRect->m_iBottom, kRect.top, LONG(kDesc.Height));
    }
    const LONG lTargetWidth = LONG(m_pkDefaultTarget->GetWidth());
    const LONG lTargetHeight = LONG(m_pkDefaultTarget->GetHeight());
    if (LONG(uiX) >= lTargetWidth || LONG(uiY) >= lTargetHeight)
        return;
    // UpdateSurface does not clip, so the source is cut to the room left of the target's edge.
    // With a target 800 wide and uiX 700, a source of 0 to 256 shrinks to 0 to 100.
    kRect.right = std::min(kRect.right, kRect.left + lTargetWidth - LONG(uiX));
    kRect.bottom = std::min(kRect.bottom, kRect.top + lTargetHeight - LONG(uiY));
    if (kRect.right <= kRect.left || kRect.bottom <= kRect.top)
        return;
    const POINT kPoint{LONG(uiX), LONG(uiY)};
    m_spDevice->UpdateSurface(pkSurface, &kRect, m_pkCurrentTarget->GetColorSurface(), &kPoint);
}

// The result is a fraction of the client area, not a pixel position. On failure fX and fY are left
// untouched.
bool NiDX9Renderer::MapWindowPointToBufferPoint(uint32_t uiX, uint32_t uiY, float& fX, float& fY) const
{
    RECT kRect{};
    if (!GetClientRect(m_hDeviceWindow, &kRect))
        return false;
    const LONG lWidth = std::abs(kRect.right - kRect.left);
    const LONG lHeight = std::abs(kRect.bottom - kRect.top);
    if (lWidth == 0 || lHeight == 0)
        return false;
    fX = float(uiX) / float(lWidth);
    // Window y grows downwards and the result grows upwards. In a client area of 800 by 600 the
    // point 200, 150 gives 0.25, 0.75.
    fY = 1.0f - float(uiY) / float(lHeight);
    return true;
}
