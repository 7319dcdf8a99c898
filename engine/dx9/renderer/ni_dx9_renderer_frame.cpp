// Frames, clearing, targets and the camera.
#include <cmath>

#include "engine/core/property/ni_scene_lock.h"
#include "engine/dx9/light/ni_dx9_light_manager.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/shader/ni_d3d_default_shader.h"
#include "engine/dx9/vertex/ni_dx9_vertex_buffer_manager.h"
#include "engine/render/texture/ni_rendered_texture.h"

namespace {

// A colour channel as a byte: (int)(value x 255), low eight bits kept.
uint32_t ChannelByte(float fValue) { return static_cast<uint32_t>(static_cast<int>(fValue * 255.0f)) & 0xFF; }

}  // namespace

// A device waiting for a reset is reset here and that result is returned. A device that is still
// lost gives false, so the caller must try again later.
bool NiDX9Renderer::TestDeviceReady()
{
    if (!m_spDevice)
        return false;
    const HRESULT hr = m_spDevice->TestCooperativeLevel();
    if (hr == D3DERR_DEVICENOTRESET)
        return ResetDevice();
    return hr != D3DERR_DEVICELOST;
}

// The scene lock is kept until EndFrame even when this returns false, so EndFrame has to follow a
// failed begin too. The flag stops a repeated begin from locking twice.
bool NiDX9Renderer::BeginFrame()
{
    if (!m_bSceneLockHeld) {
        LockScene();
        m_bSceneLockHeld = true;
    }
    FlushPrecache();
    if (!TestDeviceReady())
        return false;
    if (m_spLightManager)
        m_spLightManager->BeginFrame();
    if (NiD3DDefaultShader* pkDefault = GetDefaultShader())
        pkDefault->ClearEffectLists();
    if (FAILED(m_spDevice->BeginScene()))
        return false;
    m_bInFrame = true;
    m_kDrawLookahead.BeginFrame();
    return true;
}

bool NiDX9Renderer::EndFrame()
{
    // Done ahead of the frame check so that a begin which failed after locking still gives the
    // lock back.
    if (m_bSceneLockHeld) {
        m_bSceneLockHeld = false;
        UnlockScene();
    }
    if (!m_bInFrame)
        return false;
    if (FAILED(m_spDevice->EndScene()))
        return false;
    m_bInFrame = false;
    return true;
}

void NiDX9Renderer::PresentFrame()
{
    if (m_spDevice)
        m_spDevice->Present(nullptr, nullptr, nullptr, nullptr);
    // The new ID makes PackGeometryBuffer refresh the positions and normals of skinned data; it
    // advances even without a device.
    if (m_spVBManager)
        m_spVBManager->AdvanceFrameID();
}

// The port rectangle holds fractions with y growing upwards, while D3D counts rows downwards. On a
// 640x480 target, left 0.5, right 1, top 1 and bottom 0.5 clear x 320 to 640 and y 0 to 240.
bool NiDX9Renderer::ClearBuffer(const NiPortRect* pkRect, uint32_t uiFlags)
{
    if (!TestDeviceReady() || !m_pkCurrentTarget)
        return false;
    const uint32_t uiWidth = m_pkCurrentTarget->GetWidth();
    const uint32_t uiHeight = m_pkCurrentTarget->GetHeight();
    D3DRECT kRect{0, 0, LONG(uiWidth), LONG(uiHeight)};
    if (pkRect) {
        kRect.x1 = LONG(pkRect->m_left * float(uiWidth));
        kRect.y1 = LONG((1.0f - pkRect->m_top) * float(uiHeight));
        kRect.x2 = LONG(pkRect->m_right * float(uiWidth));
        kRect.y2 = LONG((1.0f - pkRect->m_bottom) * float(uiHeight));
    }
    DWORD uiMask = 0;
    if (uiFlags & CLEAR_BACKBUFFER)
        uiMask |= D3DCLEAR_TARGET;
    if (m_pkCurrentTarget->GetDepthStencil()) {
        if (uiFlags & CLEAR_ZBUFFER)
            uiMask |= D3DCLEAR_ZBUFFER;
        if ((uiFlags & CLEAR_STENCIL) && (m_uiRendererFlags & FLAGS_STENCIL))
            uiMask |= D3DCLEAR_STENCIL;
    }
    // Clear is clipped to the viewport, so a smaller one left by the camera would cut the
    // rectangle. The full viewport stays set until SetCameraData replaces it.
    const D3DVIEWPORT9 kWhole{0, 0, uiWidth, uiHeight, 0.0f, 1.0f};
    m_spDevice->SetViewport(&kWhole);
    return SUCCEEDED(m_spDevice->Clear(1, &kRect, uiMask, m_uiBackground, m_fDepthClear, m_uiStencilClear));
}

void NiDX9Renderer::SetDepthClear(float fDepth) { m_fDepthClear = fDepth; }

void NiDX9Renderer::SetStencilClear(uint32_t uiValue) { m_uiStencilClear = uiValue; }

// Packs in the ARGB order that Clear takes: (1, 0.5, 0, 1) gives 0xFFFF7F00. Values above 1 wrap
// instead of saturating, so 2.0 becomes 0xFE.
bool NiDX9Renderer::SetBackgroundColor(float fRed, float fGreen, float fBlue, float fAlpha)
{
    m_uiBackground = ChannelByte(fAlpha) << 24 | ChannelByte(fRed) << 16 | ChannelByte(fGreen) << 8 |
                     ChannelByte(fBlue);
    return true;
}

bool NiDX9Renderer::SetBackgroundColor(float fRed, float fGreen, float fBlue)
{
    return SetBackgroundColor(fRed, fGreen, fBlue, 1.0f);
}

bool NiDX9Renderer::GetReverseCullOrder() const { return m_spRenderState && m_spRenderState->GetLeftRightSwap(); }

void NiDX9Renderer::SetReverseCullOrder(bool bReverse)
{
    if (m_spRenderState)
        m_spRenderState->SetLeftRightSwap(bReverse);
}

bool NiDX9Renderer::SetUseWBuffer(bool bUse)
{
    if (m_spRenderState)
        m_spRenderState->SetUseWBuffer(bUse);
    return !bUse || (m_uiRendererFlags & CAPS_W_BUFFER);
}

float NiDX9Renderer::GetMaxFogValue() const { return m_spRenderState ? m_spRenderState->GetMaxFogValue() : 1.0f; }

void NiDX9Renderer::SetMaxFogValue(float fValue)
{
    if (m_spRenderState)
        m_spRenderState->SetMaxFogValue(fValue);
}

uint32_t NiDX9Renderer::GetTargetWidth() const { return m_pkCurrentTarget ? m_pkCurrentTarget->GetWidth() : 0; }

uint32_t NiDX9Renderer::GetTargetHeight() const { return m_pkCurrentTarget ? m_pkCurrentTarget->GetHeight() : 0; }

const NiPixelLayout* NiDX9Renderer::GetTargetPixelFormat() const
{
    return m_pkCurrentTarget ? m_pkCurrentTarget->GetPixelLayout() : nullptr;
}

// Null selects the default target. The current target changes only after a successful bind, so a
// failure leaves the old one in place. Call this before SetCameraData, which sizes the viewport
// from the target.
bool NiDX9Renderer::SetRenderTarget(NiRenderTargetGroup* pkTarget)
{
    if (m_bInFrame)
        return false;
    NiDX9RenderTarget* pkNew = m_pkDefaultTarget;
    if (pkTarget) {
        pkNew = NiDX9RenderTarget::FromTexture(pkTarget);
        if (!pkNew)
            return false;
    }
    if (!pkNew || !pkNew->Bind(m_spDevice.Get()))
        return false;
    if (pkNew != m_pkCurrentTarget)
        ++m_kStats.m_uiTargetChanges;
    m_pkCurrentTarget = pkNew;
    return true;
}

bool NiDX9Renderer::SetCameraData(const NiVec3& kWorldLoc, const NiVec3& kWorldDir, const NiVec3& kWorldUp,
                                  const NiVec3& kWorldRight, const NiViewVolume& kFrustum, const NiPortRect& kPort)
{
    if (!TestDeviceReady())
        return false;
    const NiVec3& E = kWorldLoc;
    const NiVec3& D = kWorldDir;
    const NiVec3& U = kWorldUp;
    const NiVec3& R = kWorldRight;
    // Laid out for row vectors: the axes are the columns, and the last row moves the eye to the
    // origin.
    m_kView = D3DMATRIX{{{R.x, U.x, D.x, 0.0f, R.y, U.y, D.y, 0.0f, R.z, U.z, D.z, 0.0f,
                          -E.Dot(R), -E.Dot(U), -E.Dot(D), 1.0f}}};
    // Transposing the rotation inverts it only while right, up and direction are perpendicular and
    // of unit length.
    m_kInverseView =
        D3DMATRIX{{{R.x, R.y, R.z, 0.0f, U.x, U.y, U.z, 0.0f, D.x, D.y, D.z, 0.0f, E.x, E.y, E.z, 1.0f}}};
    m_spDevice->SetTransform(D3DTS_VIEW, &m_kView);
    m_kWorldRight = R;
    m_kWorldUp = U;

    const float l = kFrustum.m_fLeft;
    const float r = kFrustum.m_fRight;
    const float t = kFrustum.m_fTop;
    const float b = kFrustum.m_fBottom;
    const float n = kFrustum.m_fNear;
    const float f = kFrustum.m_fFar;
    m_fNearDistance = n;
    m_fDepthRange = f - n;
    const float w = 1.0f / (r - l);
    const float h = 1.0f / (t - b);
    // The swap mirrors x, so scale and offset must carry the same sign. It is read here, so a
    // later SetReverseCullOrder reaches the projection only with the next camera call.
    const float fSwap = GetReverseCullOrder() ? -1.0f : 1.0f;
    m_kProjection = D3DMATRIX{};
    m_kProjection._11 = fSwap * 2.0f * w;
    m_kProjection._22 = 2.0f * h;
    if (kFrustum.m_bOrtho) {
        m_kProjection._41 = -fSwap * (l + r) * w;
        m_kProjection._42 = -(t + b) * h;
        m_kProjection._33 = 1.0f / (f - n);
        m_kProjection._43 = -n / (f - n);
        m_kProjection._44 = 1.0f;
    } else {
        // The side planes are taken at depth 1, so the near distance does not scale them. With n =
        // 1 and f = 101, _33 is 1.01 and _43 is -1.01: z = 1 gives depth 0 and z = 101 gives 1.
        m_kProjection._31 = -fSwap * (l + r) * w;
        m_kProjection._32 = -(t + b) * h;
        m_kProjection._33 = f / (f - n);
        m_kProjection._34 = 1.0f;
        m_kProjection._43 = -f * n / (f - n);
    }
    m_spDevice->SetTransform(D3DTS_PROJECTION, &m_kProjection);
    // For x and y already multiplied by z: (2x - z) / z takes x / z from 0..1 to -1..1.
    m_kScreenProjection = D3DMATRIX{{{2.0f, 0.0f, 0.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0.0f, -1.0f, -1.0f,
                                      m_kProjection._33, 1.0f, 0.0f, 0.0f, m_kProjection._43, 0.0f}}};

    const float fW = float(GetTargetWidth());
    const float fH = float(GetTargetHeight());
    m_kViewport.X = DWORD(fW * kPort.m_left);
    m_kViewport.Y = DWORD((1.0f - kPort.m_top) * fH);
    m_kViewport.Width = DWORD(fW * (kPort.m_right - kPort.m_left));
    m_kViewport.Height = DWORD(fH * (kPort.m_top - kPort.m_bottom));
    m_kViewport.MinZ = 0.0f;
    m_kViewport.MaxZ = 1.0f;
    m_spDevice->SetViewport(&m_kViewport);

    m_kScreenToClip = D3DMATRIX{};
    // Takes pixel x and y to 0..1 with y flipped. The half pixel allows for D3D9 placing pixel
    // centres at whole coordinates; an empty target keeps zeros rather than dividing by zero.
    if (fW > 0.0f && fH > 0.0f) {
        m_kScreenToClip._11 = 1.0f / fW;
        m_kScreenToClip._22 = -1.0f / fH;
        m_kScreenToClip._41 = -0.5f / fW;
        m_kScreenToClip._42 = 1.0f + 0.5f / fH;
    }
    if (m_spRenderState)
        m_spRenderState->SetCameraNearAndFar(n, f);
    return true;
}
