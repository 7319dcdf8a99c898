#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/camera/ni_camera.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "engine/render/image/ni_pixel_data.h"
#include "tests/support/headless_renderer.h"
#include "ui/framework/draw/screen_quad.h"
#include "ui/framework/draw/ui_overlay.h"
#include "ui/framework/draw/ui_texture.h"

inline constexpr NiRGBA kUntinted{1.0f, 1.0f, 1.0f, 1.0f};

// The image converter as the current image loader while it lives, as the
// game has it: the renderer and the interface convert pixels through it.
struct CurrentImageConverter {
    CurrentImageConverter() { NiImageLoader::SetCurrent(converter); }
    ~CurrentImageConverter() { NiImageLoader::SetCurrent(nullptr); }
    CurrentImageConverter(const CurrentImageConverter&) = delete;
    CurrentImageConverter& operator=(const CurrentImageConverter&) = delete;

    ObjectRef<NiImageConverter> converter = new NiImageConverter;
};
inline constexpr UIFloatRect kAllTexels{0, 0, 1, 1};

// A 16 x 16 texture of differing texels; bStencilled gives it the coverage
// of a font page (alpha by texel), otherwise every texel has alpha ucAlpha.
inline UITexture* PatternTexture(uint32_t uiSeed, uint8_t ucAlpha, bool bStencilled = false)
{
    ObjectRef<NiPixelData> spPixels = new NiPixelData(16, 16, NiPixelLayout::RGBA32, 1);
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x) {
            uint8_t* pucTexel = spPixels->PixelAt(x, y);
            pucTexel[0] = static_cast<uint8_t>(x * 16 + uiSeed * 40);
            pucTexel[1] = static_cast<uint8_t>(y * 16 + uiSeed * 70);
            pucTexel[2] = static_cast<uint8_t>((x ^ y) * 16 + uiSeed * 20);
            pucTexel[3] = bStencilled ? static_cast<uint8_t>(((x * 7 + y * 3) % 5) * 60) : ucAlpha;
        }
    return UITexture::CreateFromPixels(spPixels);
}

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
