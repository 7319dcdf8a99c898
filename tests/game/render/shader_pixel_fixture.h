#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>

#include "engine/core/object/object_ref.h"
#include "engine/core/property/ni_texturing_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/render/geometry/ni_tri_shape.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/texture/ni_source_texture.h"
#include "engine/dx9/shader/ni_d3d_shader_interface.h"
#include "game/render/setup/render_pass_kind.h"
#include "game/render/setup/render_setup.h"
#include "tests/support/headless_renderer.h"

// A 64x64 renderer on the headless OpenGL device; the camera looks along +z
// at a quad that fills the target. Cases draw the quad with a game shader
// and compare pixels with colours worked out by hand.
class ShaderPixelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!m_kHeadless.Open(64, 64))
            GTEST_SKIP() << "no headless OpenGL context: " << m_kHeadless.Error();
        Rendering().passKind = RENDER_PASS_WORLD;
        m_spRenderer = m_kHeadless.Renderer();
        ASSERT_TRUE(m_spRenderer) << NiDX9Renderer::GetLastError();
        // Texture images are converted to the device's formats as the game's converter does.
        m_spOldLoader = NiImageLoader::Current();
        NiImageLoader::SetCurrent(new NiImageConverter);
        m_spRenderer->SetCameraData(NiVec3(0, 0, -2), NiVec3(0, 0, 1), NiVec3(0, 1, 0), NiVec3(1, 0, 0),
                                    NiViewVolume(-0.5f, 0.5f, 0.5f, -0.5f, 1.0f, 10.0f, false),
                                    NiPortRect{0.0f, 1.0f, 1.0f, 0.0f});
        MakeQuad(NiRGBA{1.0f, 1.0f, 1.0f, 1.0f});
    }
    void TearDown() override
    {
        if (m_kHeadless.HasContext())
            NiImageLoader::SetCurrent(m_spOldLoader);
        Rendering().passKind = RENDER_PASS_WORLD;
        m_spTexturing = nullptr;
        m_spShape = nullptr;
        m_spRenderer = nullptr;
        m_kHeadless.Close();
    }

    // The quad filling the target, in one vertex colour that is its emitted
    // light, with an empty texturing property; every coordinate set alike.
    void MakeQuad(const NiRGBA& kColour, uint16_t usSets = 1)
    {
        auto* pkPositions = new NiVec3[4]{{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        const NiPoint2 akCorners[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        auto* pkUV = new NiPoint2[4 * usSets];
        for (uint16_t i = 0; i < usSets; ++i)
            std::copy_n(akCorners, 4, pkUV + 4 * i);
        m_spShape = new NiTriShape(4, pkPositions, nullptr, new NiRGBA[4]{kColour, kColour, kColour, kColour}, pkUV,
                                   usSets, 0, 2, new uint16_t[6]{0, 1, 2, 0, 2, 3});
        auto* pkVertexColor = new NiVertexColorProperty;
        pkVertexColor->m_eSource = NiVertexColorProperty::SOURCE_EMISSIVE;
        pkVertexColor->m_eLighting = NiVertexColorProperty::LIGHTING_E;
        m_spShape->AddProperty(pkVertexColor);
        m_spTexturing = new NiTexturingProperty;
        m_spShape->AddProperty(m_spTexturing);
    }

    // A 2x2 texture of one colour (bytes).
    static ObjectRef<NiTexture> SolidTexture(int iR, int iG, int iB)
    {
        ObjectRef<NiPixelData> spPixels = new NiPixelData(2, 2, NiPixelLayout::RGBA32);
        for (int i = 0; i < 4; ++i) {
            uint8_t* pucPixel = spPixels->GetPixels() + 4 * i;
            pucPixel[0] = uint8_t(iR);
            pucPixel[1] = uint8_t(iG);
            pucPixel[2] = uint8_t(iB);
            pucPixel[3] = 255;
        }
        return NiSourceTexture::CreateFromPixels(spPixels, NiTexturePrefs{});
    }

    // Clears to the background and draws the quad with the shader.
    void Draw(NiD3DShaderInterface* pkShader, float fR = 0.0f, float fG = 0.0f, float fB = 0.0f)
    {
        if (pkShader)
            pkShader->Initialize(m_spRenderer);
        m_spShape->SetShader(pkShader);
        m_spShape->RunUpdate(0.0f, false);
        m_spShape->RefreshPropertyState();
        m_spShape->RefreshEffectState();
        m_spRenderer->SetBackgroundColor(fR, fG, fB);
        m_spRenderer->BeginFrame();
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->DrawTriShape(m_spShape);
        m_spRenderer->EndFrame();
    }

    // A pixel (row 0 at the top) as (r, g, b) bytes.
    std::array<int, 3> Pixel(int iX, int iY)
    {
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        const uint8_t* pucPixel = spPixels->GetPixels() + (iY * 64 + iX) * 4;
        return {pucPixel[2], pucPixel[1], pucPixel[0]};
    }
    std::array<int, 3> Centre() { return Pixel(32, 32); }

    static ::testing::AssertionResult Near(const std::array<int, 3>& kActual, const std::array<int, 3>& kExpected,
                                           int iTolerance = 2)
    {
        for (int i = 0; i < 3; ++i)
            if (std::abs(kActual[i] - kExpected[i]) > iTolerance)
                return ::testing::AssertionFailure() << "got " << kActual[0] << "," << kActual[1] << ","
                                                     << kActual[2] << " expected " << kExpected[0] << ","
                                                     << kExpected[1] << "," << kExpected[2];
        return ::testing::AssertionSuccess();
    }

    HeadlessRenderer m_kHeadless;
    ObjectRef<NiImageLoader> m_spOldLoader;
    ObjectRef<NiDX9Renderer> m_spRenderer;
    ObjectRef<NiTriShape> m_spShape;
    ObjectRef<NiTexturingProperty> m_spTexturing;
};
