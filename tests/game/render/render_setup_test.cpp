#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/core/property/ni_fog_property.h"
#include "engine/core/property/ni_material_property.h"
#include "engine/core/property/ni_vertex_color_property.h"
#include "engine/core/property/ni_wireframe_property.h"
#include "engine/core/property/ni_z_buffer_property.h"
#include "engine/core/scene/ni_node.h"
#include "engine/dx9/render_state/ni_dx9_render_state.h"
#include "engine/render/camera/ni_camera.h"
#include "game/render/setup/frame_render.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "game/world/terrain/scene_roots.h"
#include "tests/game/render/render_fixture.h"

namespace {

D3DCAPS9 WBufferCaps() {
    D3DCAPS9 caps = CapsShaderModel2();
    caps.RasterCaps |= D3DPRASTERCAPS_WBUFFER;
    return caps;
}

TEST_F(RenderSetupTest, StartsRendererSceneAndCameraWithTheSceneDefaults) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    ASSERT_TRUE(gspRenderer);
    EXPECT_EQ(gspRenderer->GetAccumulator(), gspAccumulator.Get());
    EXPECT_EQ(Hooks().adapterReports, 1);
    EXPECT_NE(Hooks().debugLog.find("Got new NiD3DRender: "), std::string::npos);
    // A black first frame is cleared and shown at once.
    EXPECT_EQ(log_.Count("Clear"), 1u);
    EXPECT_EQ(log_.Count("Present"), 1u);
    ASSERT_TRUE(gspScene);
    auto* depth = static_cast<NiZBufferProperty*>(gspScene->FindProperty(NiProperty::ZBUFFER));
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(depth->GetZBufferTest());
    EXPECT_TRUE(depth->GetZBufferWrite());
    EXPECT_EQ(gspScene->FindProperty(NiProperty::FOG), gspFogProperty.Get());
    EXPECT_FALSE(gspFogProperty->GetFog());
    EXPECT_EQ(gspVertexColorProperty->m_eSource, NiVertexColorProperty::SOURCE_EMISSIVE);
    EXPECT_FLOAT_EQ(gspMaterialProperty->GetEmittance().r, 0.0625f);
    EXPECT_FLOAT_EQ(gspMaterialProperty->GetDiffuseColor().g, 1.0f);
    ASSERT_NE(gpActiveCamera, nullptr);
    EXPECT_EQ(gpActiveCamera, gspCamera.Get());
    EXPECT_EQ(gspCamera->GetRenderer(), gspRenderer.Get());
    EXPECT_STREQ(gspCamera->GetName(), "Primary Camera");
}

TEST_F(RenderSetupTest, RendererSettingsAreReadAndTheDeviceIsTheSameWhateverTheyHold) {
    folder_.Write("user.dat", "[main]\nmonitor=2\nzbuffer=16\npure=0\n");
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    EXPECT_EQ(ReadRendererSettings().monitor, 2);
    EXPECT_EQ(ReadRendererSettings().zbuffer, 16);
    EXPECT_EQ(ReadRendererSettings().pure, 0);
    // The first adapter, the hardware device, whatever the settings hold.
    EXPECT_EQ(gspRenderer->GetAdapter(), 0u);
    EXPECT_EQ(gspRenderer->GetDevType(), D3DDEVTYPE_HAL);
}

TEST_F(RenderSetupTest, WindowedSettingChoosesTheFullscreenFlag) {
    for (int windowed : {0, 1}) {
        UseDevice(CapsShaderModel2());
        Hooks().windowed = windowed;
        ASSERT_EQ(Start(1024, 768), 1);
        EXPECT_EQ(gspRenderer->GetPresentParams().Windowed, windowed) << "windowed " << windowed;
        DestroySceneRoot();
        DestroyRenderer();
    }
}

TEST_F(RenderSetupTest, SecondStartKeepsTheRendererAndRebuildsTheScene) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    NiDX9Renderer* renderer = gspRenderer;
    ObjectRef<NiNode> firstScene = gspScene;
    DestroySceneRoot();
    EXPECT_FALSE(gspScene);
    EXPECT_EQ(gpActiveCamera, nullptr);
    ASSERT_TRUE(RecreateRenderer(128, 96));
    ASSERT_EQ(Start(128, 96), 1);
    EXPECT_EQ(gspRenderer.Get(), renderer);
    EXPECT_NE(gspScene.Get(), firstScene.Get());
    EXPECT_EQ(gspRenderer->GetAccumulator(), gspAccumulator.Get());
    EXPECT_EQ(Hooks().adapterReports, 1);
    EXPECT_EQ(gspRenderer->GetPresentParams().BackBufferWidth, 128u);
}

TEST_F(RenderSetupTest, WBufferIsRequestedUnlessTheAdapterQuirksForbidIt) {
    struct Case {
        D3DCAPS9 caps;
        int quirk;
        bool expected;
    };
    const Case cases[] = {
        {WBufferCaps(), -1, true},
        {CapsShaderModel2(), -1, false},  // requested, not granted without support
        {WBufferCaps(), 3, false},
        {WBufferCaps(), 4, false},
        {WBufferCaps(), 5, false},
        {WBufferCaps(), 6, true},
    };
    for (const Case& c : cases) {
        UseDevice(c.caps);
        Hooks().quirks = {c.quirk};
        ASSERT_EQ(Start(), 1);
        EXPECT_EQ(gspRenderer->GetRenderState()->GetUseWBuffer(), c.expected) << "quirk " << c.quirk;
        DestroySceneRoot();
        DestroyRenderer();
    }
}

TEST_F(RenderSetupTest, FailedCreationReportsAndReturnsZero) {
    DeviceFaults faults;
    faults.failCreateDevice = 100;
    UseDevice(CapsShaderModel2(), faults);
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start(), 0);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Renderer Creation Failed!"), std::string::npos);
    EXPECT_FALSE(gspRenderer);
    EXPECT_FALSE(gspScene);
}

TEST_F(RenderSetupTest, ClearFrameClearsColourOnlyWhereTheSkyDoesNotCoverIt) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    struct Case {
        std::int32_t worldKind;
        bool wireframe;
        int force;
        DWORD flags;
    };
    const Case cases[] = {
        {kTerrainWorld, false, 0, D3DCLEAR_ZBUFFER},
        {kCityWorld, false, 0, D3DCLEAR_ZBUFFER},
        {kDungeonWorld, false, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER},
        {kSkyCityWorld, false, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER},
        {kTerrainWorld, true, 0, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER},
        {kTerrainWorld, false, 1, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER},
    };
    for (const Case& c : cases) {
        WorldKind() = c.worldKind;
        gspWireframeProperty->SetSwitch(c.wireframe);
        log_.Clear();
        ClearFrame(c.force);
        std::string clear;
        for (const std::string& line : log_.Lines())
            if (line.rfind("Clear(", 0) == 0) clear = line;
        unsigned count = 0, flags = 0;
        ASSERT_EQ(std::sscanf(clear.c_str(), "Clear(%u, %u,", &count, &flags), 2) << clear;
        EXPECT_EQ(flags, c.flags) << "world kind " << c.worldKind;
    }
    WorldKind() = kNoWorld;
}

TEST_F(RenderSetupTest, ScreenshotRequestIsServedOnce) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    gbScreenshotRequested = true;
    log_.Clear();
    RenderFrame(0);
    EXPECT_FALSE(gbScreenshotRequested);
    EXPECT_EQ(Hooks().interfaceDraws, 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "sshot000.jpg"));
    EXPECT_EQ(log_.Count("Present"), 1u);
    EXPECT_EQ(Hooks().crashSections, "rndr,-,");
    RenderFrame(0);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "sshot001.jpg"));
}

}  // namespace
