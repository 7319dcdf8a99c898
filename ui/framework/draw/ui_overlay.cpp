/*
 * Provides the matrices that let the interface draw in screen pixels and brackets that drawing
 * within a renderer frame. Create computes them from the target size, BeginDraw loads them into
 * the device, and EndDraw flushes the batch and puts the renderer's view and projection back. The
 * matrices are shared, so the latest ComputeMatrices call counts for each overlay.
 */
#include "ui/framework/draw/ui_overlay.h"

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"

namespace {

D3DMATRIX Identity()
{
    D3DMATRIX kM{};
    kM._11 = kM._22 = kM._33 = kM._44 = 1.0f;
    return kM;
}

D3DMATRIX g_kScreen = Identity();
// Doubles what the screen matrix yields: on a target 800 wide a pixel becomes 1/800 there and
// 2/800 here, so 800 pixels span the 2 units of clip space.
D3DMATRIX g_kProjection = [] {
    D3DMATRIX kM = Identity();
    kM._11 = 2.0f;
    kM._22 = 2.0f;
    kM._41 = 1.0f;
    kM._42 = -1.0f;
    return kM;
}();
const D3DMATRIX g_kWorld = Identity();

}  // namespace

const D3DMATRIX& UIOverlay::ScreenMatrix() { return g_kScreen; }
const D3DMATRIX& UIOverlay::ProjectionMatrix() { return g_kProjection; }
const D3DMATRIX& UIOverlay::WorldMatrix() { return g_kWorld; }

void UIOverlay::ComputeMatrices(unsigned uiWidth, unsigned uiHeight)
{
    // A size of zero counts as 1 to keep the divisions below finite.
    const float fW = uiWidth ? static_cast<float>(uiWidth) : 1.0f;
    const float fH = uiHeight ? static_cast<float>(uiHeight) : 1.0f;
    g_kScreen = Identity();
    g_kScreen._11 = 1.0f / fW;
    // The negative scale turns y over, as clip space has y upwards.
    g_kScreen._22 = -1.0f / fH;
    g_kScreen._41 = 0.5f / fW - 1.0f;
    g_kScreen._42 = 0.5f / fH + 1.0f;
}

UIOverlay::UIOverlay(NiRenderer* pkRenderer) : m_spRenderer(pkRenderer), m_spCamera(new NiCamera)
{
    m_spCamera->SetRenderer(pkRenderer);
}

UIOverlay::~UIOverlay()
{
    m_spCamera = nullptr;
    m_spRenderer = nullptr;
}

UIOverlay* UIOverlay::Create(NiCamera* pkCamera)
{
    NiRenderer* pkRenderer = pkCamera ? pkCamera->GetRenderer() : nullptr;
    if (!pkRenderer)
        return nullptr;
    ComputeMatrices(pkRenderer->GetTargetWidth(), pkRenderer->GetTargetHeight());
    return new UIOverlay(pkRenderer);
}

void UIOverlay::Destroy(UIOverlay* pkOverlay) { delete pkOverlay; }

void UIOverlay::FlushQuads() { m_kQuadBatch.Flush(*m_spRenderer); }

void UIOverlay::SetBatching(bool bBatching)
{
    // Quads already gathered must be drawn before later sets start drawing at once, or the order
    // would change.
    if (!bBatching)
        FlushQuads();
    m_bBatching = bBatching;
}

void UIOverlay::BeginDraw()
{
    m_spRenderer->BeginFrame();
    auto* pkDX9 = NiDynamicCast<NiDX9Renderer>(m_spRenderer.Get());
    if (!pkDX9 || !pkDX9->GetD3DDevice())
        return;
    IDirect3DDevice9* pkDevice = pkDX9->GetD3DDevice();
    pkDevice->SetTransform(D3DTS_VIEW, &g_kScreen);
    pkDevice->SetTransform(D3DTS_PROJECTION, &g_kProjection);
    pkDevice->SetTransform(D3DTS_WORLD, &g_kWorld);
}

void UIOverlay::EndDraw()
{
    // The batch has to be drawn while the pixel matrices are still loaded.
    FlushQuads();
    auto* pkDX9 = NiDynamicCast<NiDX9Renderer>(m_spRenderer.Get());
    if (pkDX9 && pkDX9->GetD3DDevice()) {
        pkDX9->GetD3DDevice()->SetTransform(D3DTS_VIEW, &pkDX9->GetViewMatrix());
        pkDX9->GetD3DDevice()->SetTransform(D3DTS_PROJECTION, &pkDX9->GetProjectionMatrix());
    }
    m_spRenderer->EndFrame();
}
