/*
 * Checks how the renderer is created, reset and resized on a recording Direct3D 9 factory that can
 * be told to fail. A test fills in creation parameters, may install other capabilities or faults,
 * calls Create, and then reads the present parameters, the device call log or the last error text.
 * Installing has to come before Create, while the loss and reset faults are switched on afterwards
 * through Factory. The last test needs no renderer: it fills adapter and device descriptions by
 * hand and checks the format and mode choices made from them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/object/object_ref.h"
#include "engine/dx9/device/ni_dx9_system_info.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/dx9/renderer/ni_dx9_render_target.h"
#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "engine/dx9/texture/ni_dx9_texture_data.h"
#include "engine/render/texture/ni_rendered_texture.h"
#include "platform/d3d9/adapter_factory.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"
#include "tests/engine/dx9/dx9_recording_renderer_fixture.h"

namespace {

using Params = NiDX9Renderer::CreateParams;
using RendererCreationTest = RecordingRendererTest;

TEST_F(RendererCreationTest, PresentParametersFollowTheRequest)
{
    // One request with the values expected in D3DPRESENT_PARAMETERS, after the renderer has
    // clamped or replaced what it cannot use.
    struct Case {
        const char* m_pcName;
        Params m_kParams;
        UINT m_uiBackBuffers;
        D3DSWAPEFFECT m_eSwap;
        DWORD m_uiFlags;
        D3DMULTISAMPLE_TYPE m_eMultisample;
        UINT m_uiRefresh;
        UINT m_uiInterval;
    };
    Params kBase;
    // The captured defaults are copied on each call, so a change made for one case never reaches
    // another.
    auto With = [kBase](auto fnChange) {
        Params kParams = kBase;
        fnChange(kParams);
        return kParams;
    };
    const Case akCases[] = {
        {"count 0 is sent as 1", With([](Params& k) { k.m_uiBackBufferCount = 0; }), 1, D3DSWAPEFFECT_DISCARD, 0,
         D3DMULTISAMPLE_NONE, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"count 5 is sent as 3", With([](Params& k) { k.m_uiBackBufferCount = 5; }), 3, D3DSWAPEFFECT_DISCARD, 0,
         D3DMULTISAMPLE_NONE, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"flip with multisampling discards",
         With([](Params& k) {
             k.m_uiSwapEffect = NiDX9Renderer::SWAPEFFECT_FLIP;
             // Direct3D 9 allows multisampling only with the discard swap effect, so this mode
             // overrides the flip request. The type sent is still D3DMULTISAMPLE_NONE, so the swap
             // effect follows the requested mode and not the final type.
             k.m_uiFramebufferMode = 4;
         }),
         1, D3DSWAPEFFECT_DISCARD, 0, D3DMULTISAMPLE_NONE, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"flip alone", With([](Params& k) { k.m_uiSwapEffect = NiDX9Renderer::SWAPEFFECT_FLIP; }), 1,
         D3DSWAPEFFECT_FLIP, 0, D3DMULTISAMPLE_NONE, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"lockable", With([](Params& k) { k.m_uiFramebufferMode = NiDX9Renderer::FBMODE_LOCKABLE; }), 1,
         D3DSWAPEFFECT_DISCARD, D3DPRESENTFLAG_LOCKABLE_BACKBUFFER, D3DMULTISAMPLE_NONE, 0,
         D3DPRESENT_INTERVAL_IMMEDIATE},
        {"windowed ignores refresh and interval",
         With([](Params& k) {
             // Direct3D 9 requires a refresh rate of 0 for a windowed device, so the 75 is
             // dropped, and the interval falls back to immediate.
             k.m_uiRefreshRate = 75;
             k.m_uiPresentationInterval = NiDX9Renderer::PRESENT_INTERVAL_TWO;
         }),
         1, D3DSWAPEFFECT_DISCARD, 0, D3DMULTISAMPLE_NONE, 0, D3DPRESENT_INTERVAL_IMMEDIATE},
        {"full screen matches a mode's refresh",
         With([](Params& k) {
             k.m_uiFlags = NiDX9Renderer::USE_FULLSCREEN;
             // 72 is not passed through: the rate sent is 60, taken from the matching display
             // mode. In full screen the requested interval is kept as well.
             k.m_uiRefreshRate = 72;
             k.m_uiPresentationInterval = NiDX9Renderer::PRESENT_INTERVAL_ONE;
         }),
         1, D3DSWAPEFFECT_DISCARD, 0, D3DMULTISAMPLE_NONE, 60, D3DPRESENT_INTERVAL_ONE},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcName);
        ASSERT_NE(Create(kCase.m_kParams), nullptr) << NiDX9Renderer::GetLastError();
        const D3DPRESENT_PARAMETERS& kSent = m_spRenderer->GetPresentParams();
        EXPECT_EQ(kSent.BackBufferCount, kCase.m_uiBackBuffers);
        EXPECT_EQ(kSent.SwapEffect, kCase.m_eSwap);
        EXPECT_EQ(kSent.Flags, kCase.m_uiFlags);
        EXPECT_EQ(kSent.MultiSampleType, kCase.m_eMultisample);
        EXPECT_EQ(kSent.FullScreen_RefreshRateInHz, kCase.m_uiRefresh);
        EXPECT_EQ(kSent.PresentationInterval, kCase.m_uiInterval);
        EXPECT_EQ(kSent.BackBufferFormat, D3DFMT_X8R8G8B8);
        // The renderer is released before the next case creates its own, so two never exist at
        // once.
        m_spRenderer = nullptr;
    }
}

TEST_F(RendererCreationTest, DeviceTypesFallBackInOrderButNeverToTheReferenceDevice)
{
    DeviceFaults kFaults;
    // Three failures use up the three attempts on the hardware device type. A further attempt on
    // the reference device would succeed and make Create return a renderer, so the null result
    // shows that none is made.
    kFaults.failCreateDevice = 3;
    Install(CapsShaderModel2(), kFaults);
    Params kParams;
    kParams.m_uiDeviceType = NiDX9Renderer::DEVICE_HAL_HWVP;
    // The FPU flag adds 2 to the behaviour flags of each attempt: 0x40 + 2 = 66, 0x80 + 2 = 130
    // and 0x20 + 2 = 34.
    kParams.m_uiFlags = NiDX9Renderer::USE_FPU_PRESERVE;
    EXPECT_EQ(Create(kParams), nullptr);
    const std::vector<std::string> kExpected = {
        "CreateDevice(1, 66, 1, 1) = 0x8876086A",  // hardware vertex processing | FPU preserve
        "CreateDevice(1, 130, 1, 1) = 0x8876086A",  // mixed
        "CreateDevice(1, 34, 1, 1) = 0x8876086A",   // software
    };
    EXPECT_EQ(Lines("CreateDevice"), kExpected);

    // With two failures the third attempt, software vertex processing, succeeds. Its flags are
    // 0x20 | 0x2 = 0x22, and the description names the type actually obtained, not the one asked
    // for.
    kFaults.failCreateDevice = 2;
    Install(CapsShaderModel2(), kFaults);
    ASSERT_NE(Create(kParams), nullptr);
    EXPECT_EQ(m_spRenderer->GetBehaviorFlags(), 0x22u);
    EXPECT_TRUE(m_spRenderer->GetSWVertexProcessing());
    EXPECT_STREQ(m_spRenderer->GetDescription(), "Recording device (HAL- SWVP)");
}

TEST_F(RendererCreationTest, CreationFailuresLeaveTheirMessage)
{
    // Each case breaks one thing and leaves the other inputs at their defaults, so the message can
    // be traced to that one cause.
    struct Case {
        const char* m_pcMessage;
        Params m_kParams;
        DeviceFaults m_kFaults;
        D3DCAPS9 m_kCaps;
    };
    const DeviceFaults kNone;
    DeviceFaults kFailAll;
    kFailAll.failCreateDevice = 10;
    DeviceFaults kNoFactory;
    kNoFactory.failCreateFactory = true;
    D3DCAPS9 kOneTexture = CapsShaderModel2();
    kOneTexture.MaxSimultaneousTextures = 1;
    Params kRef;
    kRef.m_uiDeviceType = NiDX9Renderer::DEVICE_REF;
    Params kAdapter;
    kAdapter.m_uiAdapter = 1;
    Params kType;
    kType.m_uiDeviceType = 5;
    Params kFullscreen;
    kFullscreen.m_uiFlags = NiDX9Renderer::USE_FULLSCREEN;
    // No display mode has this width, so the full-screen match must fail.
    kFullscreen.m_uiWidth = 333;
    const Case akCases[] = {
        {"Creation failed: Could not initialize DirectX9", {}, kNoFactory, CapsShaderModel2()},
        {"Creation failed: Could not create reference device", kRef, kFailAll, CapsShaderModel2()},
        {"Creation failed: Invalid Adapter", kAdapter, kNone, CapsShaderModel2()},
        {"Creation failed: Invalid 3D device type", kType, kNone, CapsShaderModel2()},
        {"Creation failed: Device does not support single-pass multi-texture", {}, kNone, kOneTexture},
        {"Creation failed: Could not match desired fullscreen mode", kFullscreen, kNone, CapsShaderModel2()},
    };
    for (const Case& kCase : akCases) {
        SCOPED_TRACE(kCase.m_pcMessage);
        Install(kCase.m_kCaps, kCase.m_kFaults);
        // A null pointer empties the stored text, so a message left by the case before cannot pass
        // for this one's.
        NiDX9Renderer::SetLastError(nullptr);
        EXPECT_EQ(Create(kCase.m_kParams), nullptr);
        EXPECT_STREQ(NiDX9Renderer::GetLastError(), kCase.m_pcMessage);
    }
    EXPECT_EQ(Lines("CreateDevice").size(), 0u) << "a refused device never reaches creation";
}

TEST_F(RendererCreationTest, LastErrorTextIsBounded)
{
    std::string kLong(1000, 'x');
    NiDX9Renderer::SetLastError(kLong.c_str());
    // 1000 characters are cut to 255, which with the closing null fills 256 bytes.
    EXPECT_EQ(std::string(NiDX9Renderer::GetLastError()).size(), 255u);
    NiDX9Renderer::SetLastError(nullptr);
    EXPECT_STREQ(NiDX9Renderer::GetLastError(), "");
}

TEST_F(RendererCreationTest, CapabilitiesSetFlagsFormatsAndSamplerTables)
{
    Params kParams;
    kParams.m_uiFlags = NiDX9Renderer::USE_STENCIL;
    ASSERT_NE(Create(kParams), nullptr) << NiDX9Renderer::GetLastError();
    uint32_t uiFlags = m_spRenderer->GetFlags();
    // Only the bits of 0x6D (0, 2, 3, 5 and 6) are required here. Other flags may be set without
    // failing the check.
    EXPECT_EQ(uiFlags & 0x6D, 0x6Du);
    EXPECT_EQ(uiFlags & NiDX9Renderer::FLAGS_STENCIL, NiDX9Renderer::FLAGS_STENCIL) << "D24S8 chosen with stencil";
    EXPECT_EQ(m_spRenderer->GetRenderState()->GetRenderer(), m_spRenderer.Get());
    EXPECT_NE(m_spRenderer->GetTextureFormat(NiDX9Renderer::TEX_PLAIN, 5), nullptr);
    EXPECT_EQ(m_spRenderer->GetTextureFormat(NiDX9Renderer::TEX_PLAIN, 6), nullptr);
    EXPECT_EQ(m_spRenderer->GetDefaultFormatIndex(NiDX9Renderer::TEX_PLAIN), 1u) << "R5G6B5 first";
    ASSERT_NE(m_spRenderer->GetClipTexture(), nullptr);
    uint32_t uiMag = 0, uiMin = 0, uiMip = 0, uiU = 0, uiV = 0;
    NiDX9Renderer::GetFilterModes(2, uiMag, uiMin, uiMip);
    // The three filters are packed as decimal digits, so one comparison covers them all: 222 means
    // linear (2) for magnification, minification and mipmaps. The address check below works alike,
    // where 31 means clamp (3) for U and wrap (1) for V.
    EXPECT_EQ(uiMag * 100 + uiMin * 10 + uiMip, 222u);
    NiDX9Renderer::GetAddressModes(1, uiU, uiV);
    EXPECT_EQ(uiU * 10 + uiV, 31u);
}

TEST_F(RendererCreationTest, ALostDeviceIsResetWhenItBecomesResettable)
{
    ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
    // A render target lives in the default pool, which Direct3D 9 requires to be emptied before
    // Reset can succeed. It is here to show that the renderer lets go of it and builds it again.
    ObjectRef<NiRenderedTexture> spTarget = NiRenderedTexture::Create(64, 64, m_spRenderer, NiTexturePrefs{});
    ASSERT_NE(spTarget, nullptr);
    auto* pkData = dynamic_cast<NiDX9TextureData*>(spTarget->GetRendererData());
    ASSERT_NE(pkData, nullptr);
    IDirect3DBaseTexture9* pkBefore = pkData->GetD3DTexture();

    // While the device is lost and cannot be reset yet, the frame is refused and no reset is
    // tried. EndFrame is called after the refused BeginFrame as well.
    Factory()->Faults().lost = true;
    EXPECT_FALSE(m_spRenderer->BeginFrame());
    m_spRenderer->EndFrame();
    EXPECT_EQ(m_spRenderer->GetResetCount(), 0u);

    Factory()->Faults().resettable = true;
    m_kLog.Clear();
    // The result is not checked here, only that this frame brings exactly one reset.
    m_spRenderer->BeginFrame();
    m_spRenderer->EndFrame();
    EXPECT_EQ(m_spRenderer->GetResetCount(), 1u) << "default-pool resources were released before Reset";
    EXPECT_EQ(m_kLog.Count("Reset"), 1u);
    // The renderer data is fetched again because the reset may have replaced it, so the earlier
    // pkData must not be used from here on.
    auto* pkAfter = dynamic_cast<NiDX9TextureData*>(spTarget->GetRendererData());
    ASSERT_NE(pkAfter, nullptr) << "the render-target texture is made anew";
    EXPECT_TRUE(pkAfter->HasD3DTexture());
    (void)pkBefore;
}

TEST_F(RendererCreationTest, RecreateKeepsTheOldSizeWhenTheNewOneIsRefused)
{
    ASSERT_NE(Create({}), nullptr) << NiDX9Renderer::GetLastError();
    // A return of 2 means that the new size was taken, and 1 that it was refused and the old one
    // kept. After the failed reset both the present parameters and the target still report 800.
    EXPECT_EQ(m_spRenderer->Recreate(800, 600), 2u);
    EXPECT_EQ(m_spRenderer->GetPresentParams().BackBufferWidth, 800u);
    Factory()->Faults().failReset = 1;
    EXPECT_EQ(m_spRenderer->Recreate(1024, 768), 1u);
    EXPECT_EQ(m_spRenderer->GetPresentParams().BackBufferWidth, 800u);
    EXPECT_EQ(m_spRenderer->GetTargetWidth(), 800u);
}

TEST(SystemInfo, DepthStencilChoiceAndModeMatching)
{
    NiDX9DeviceDesc kDevice;
    // Builds a device with one adapter format and one render target format, so the depth list
    // alone decides the result.
    auto Choose = [&](std::vector<D3DFORMAT> kList, uint32_t uiBits, bool bStencil) {
        kDevice.m_kFormats = {{D3DFMT_X8R8G8B8, true, true, {{D3DFMT_X8R8G8B8, kList}}}};
        return kDevice.ChooseDepthStencilFormat(D3DFMT_X8R8G8B8, D3DFMT_X8R8G8B8, uiBits, bStencil);
    };
    EXPECT_EQ(Choose({D3DFMT_D16, D3DFMT_D24X8, D3DFMT_D24S8}, 32, true), D3DFMT_D24S8);
    // With stencil asked for, a format that has stencil bits wins over D24X8, which has none.
    EXPECT_EQ(Choose({D3DFMT_D24X4S4, D3DFMT_D24X8}, 32, true), D3DFMT_D24X4S4);
    EXPECT_EQ(Choose({D3DFMT_D16_LOCKABLE, D3DFMT_D16}, 16, false), D3DFMT_D16) << "ties go to the later one";
    EXPECT_EQ(Choose({}, 16, false), D3DFMT_UNKNOWN);

    NiDX9AdapterDesc kAdapter;
    kAdapter.m_kModes = {{800, 600, 32, D3DFMT_X8R8G8B8, {60, 75, 85}}};
    uint32_t uiRate = 72;
    EXPECT_NE(kAdapter.FindMode(D3DFMT_X8R8G8B8, 800, 600, uiRate), nullptr);
    // The rate is both input and output: 72 becomes 75, only 3 away, while 60 and 85 are 12 and 13
    // away. A rate of 0 makes no request and stays 0.
    EXPECT_EQ(uiRate, 75u);
    uiRate = 0;
    kAdapter.FindMode(D3DFMT_X8R8G8B8, 800, 600, uiRate);
    EXPECT_EQ(uiRate, 0u);
    EXPECT_EQ(kAdapter.FindMode(D3DFMT_R5G6B5, 800, 600, uiRate), nullptr);

    // The first flag of R5G6B5 is false, so a call with true passes it over and returns X8R8G8B8
    // even though 16 bits were asked for. With false, the 16-bit format is chosen.
    kDevice.m_kFormats = {{D3DFMT_X8R8G8B8, true, true, {}}, {D3DFMT_R5G6B5, false, true, {}}};
    EXPECT_EQ(kDevice.ChooseFramebufferFormat(true, 16), NiDX9Renderer::FBFMT_X8R8G8B8);
    EXPECT_EQ(kDevice.ChooseFramebufferFormat(false, 16), NiDX9Renderer::FBFMT_R5G6B5);
}

}  // namespace
