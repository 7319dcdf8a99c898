#pragma once

#include <gtest/gtest.h>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "tests/support/headless_renderer.h"
#include "ui/framework/draw/ui_overlay.h"

// A 64 by 64 headless renderer with an interface overlay on it, for tests
// that draw through the overlay; they skip where the system has no headless
// OpenGL context. A derived SetUp calls this one first and returns when it
// skipped or failed.
class OverlayFixture : public ::testing::Test {
protected:
    static constexpr int kSide = 64;

    void SetUp() override
    {
        if (!m_kHeadless.Open(kSide, kSide))
            GTEST_SKIP() << "no headless OpenGL context: " << m_kHeadless.Error();
        m_spRenderer = m_kHeadless.Renderer();
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        m_spCamera = new NiCamera;
        m_spCamera->SetRenderer(m_spRenderer);
        m_pkOverlay = UIOverlay::Create(m_spCamera);
        ASSERT_NE(m_pkOverlay, nullptr);
    }
    void TearDown() override
    {
        UIOverlay::Destroy(m_pkOverlay);
        m_spCamera = nullptr;
        m_spRenderer = nullptr;
        m_kHeadless.Close();
    }

    HeadlessRenderer m_kHeadless;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    ObjectRef<NiCamera> m_spCamera;
    UIOverlay* m_pkOverlay = nullptr;
};
