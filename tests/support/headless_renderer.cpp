/*
 * Opens the GL context before any renderer call, then restarts the renderer library both on
 * opening and on closing, so that each test begins from a newly started one.
 */
#include "tests/support/headless_renderer.h"

HeadlessRenderer::~HeadlessRenderer()
{
    Close();
}

bool HeadlessRenderer::Open(uint32_t uiWidth, uint32_t uiHeight)
{
    m_spContext = CreateHeadlessGLContext(&m_kError);
    if (!m_spContext)
        return false;
    // Set before the renderer is made, so that Close restarts the library even when Create gives
    // null.
    m_bOpen = true;
    NiDX9Renderer::ReleaseDirect3D();
    NiDX9Renderer::LibraryStartup();
    NiDX9Renderer::CreateParams kParams;
    kParams.m_uiWidth = uiWidth;
    kParams.m_uiHeight = uiHeight;
    kParams.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE;
    m_spRenderer = NiDX9Renderer::Create(kParams);
    return true;
}

void HeadlessRenderer::Close()
{
    if (!m_bOpen)
        return;
    // Cleared first, so that a second Close, or the destructor after a Close, does nothing.
    m_bOpen = false;
    m_spRenderer = nullptr;
    NiDX9Renderer::ReleaseDirect3D();
    NiDX9Renderer::LibraryStartup();
}
