#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "platform/gl/gl_context.h"

// The renderer of a pixel test: a headless OpenGL context and, on it, a
// renderer of the given size whose back buffer can be read back, made on a
// freshly started renderer library. The context outlives the renderer; the
// library is left started for the next test.
//
//     if (!m_kHeadless.Open(64, 64))
//         GTEST_SKIP() << m_kHeadless.Error();
//     m_spRenderer = m_kHeadless.Renderer();
//     ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
class HeadlessRenderer {
public:
    HeadlessRenderer() = default;
    ~HeadlessRenderer();
    HeadlessRenderer(const HeadlessRenderer&) = delete;
    HeadlessRenderer& operator=(const HeadlessRenderer&) = delete;

    // False when the system offers no headless OpenGL context (Error() says
    // why; the test skips). With a context, true even when the renderer
    // could not be made: the test checks Renderer().
    bool Open(uint32_t uiWidth, uint32_t uiHeight);
    const std::string& Error() const { return m_kError; }
    // Whether a context was opened.
    bool HasContext() const { return m_spContext != nullptr; }
    NiDX9Renderer* Renderer() const { return m_spRenderer; }

    // Drops the renderer (the test drops its own references first), releases
    // Direct3D and starts the library again; the context stays until the
    // object goes. Once is enough; the destructor closes what is still open.
    void Close();

private:
    std::unique_ptr<GLContext> m_spContext;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    std::string m_kError;
    bool m_bOpen = false;
};
