/*
 * Runs the render set-up through its whole life on a recording Direct3D device: start, second
 * start, frame clearing, a served screenshot and teardown. A test picks the device with UseDevice,
 * sets hook answers or settings files, calls Start, and then reads the state in Rendering(), the
 * hook record and the device's call log. UseDevice has to come before Start, since it replaces
 * Direct3D and empties the log. Tests that start several times in a loop destroy the scene and
 * then the renderer at the end of each round.
 */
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
#include "game/render/scene/view_values.h"
#include "game/render/setup/frame_render.h"
#include "game/render/shaders/material/material_shaders.h"
#include "game/render/sorting/brenmor_accumulator.h"
#include "game/world/terrain/scene_roots.h"
#include "tests/game/render/render_fixture.h"

namespace {

D3DCAPS9 WBufferCaps() {
    D3DCAPS9 caps = CapsShaderModel2();
    // Only this one capability is added, so a result that differs from plain CapsShaderModel2
    // comes from W-buffer support alone.
    caps.RasterCaps |= D3DPRASTERCAPS_WBUFFER;
    return caps;
}

TEST_F(RenderSetupTest, StartsRendererSceneAndCameraWithTheSceneDefaults) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    ASSERT_TRUE(Rendering().renderer);
    EXPECT_EQ(Rendering().renderer->GetAccumulator(), Rendering().accumulator.Get());
    EXPECT_EQ(Hooks().adapterReports, 1);
    EXPECT_NE(Hooks().debugLog.find("Got new NiD3DRender: "), std::string::npos);
    // A black first frame is cleared and shown at once.
    EXPECT_EQ(log_.Count("Clear"), 1u);
    EXPECT_EQ(log_.Count("Present"), 1u);
    ASSERT_TRUE(Rendering().scene);
    // FindProperty looks a property up by type number, so the cast is right only because ZBUFFER
    // is the type asked for.
    auto* depth = static_cast<NiZBufferProperty*>(Rendering().scene->FindProperty(NiProperty::ZBUFFER));
    ASSERT_NE(depth, nullptr);
    EXPECT_TRUE(depth->GetZBufferTest());
    EXPECT_TRUE(depth->GetZBufferWrite());
    EXPECT_EQ(Rendering().scene->FindProperty(NiProperty::FOG), Rendering().fogProperty.Get());
    EXPECT_FALSE(Rendering().fogProperty->GetFog());
    EXPECT_EQ(Rendering().vertexColorProperty->m_eSource, NiVertexColorProperty::SOURCE_EMISSIVE);
    EXPECT_FLOAT_EQ(Rendering().materialProperty->GetEmittance().r, 0.0625f);
    EXPECT_FLOAT_EQ(Rendering().materialProperty->GetDiffuseColor().g, 1.0f);
    ASSERT_NE(Rendering().activeCamera, nullptr);
    EXPECT_EQ(Rendering().activeCamera, Rendering().camera.Get());
    EXPECT_EQ(Rendering().camera->GetRenderer(), Rendering().renderer.Get());
    EXPECT_STREQ(Rendering().camera->GetName(), "Primary Camera");
}

TEST_F(RenderSetupTest, RendererSettingsAreReadAndTheDeviceIsTheSameWhateverTheyHold) {
    // The fixture makes its temporary folder the user folder, so this file is the one the set-up
    // reads. It has to exist before Start.
    folder_.Write("user.dat", "[main]\nmonitor=2\nzbuffer=16\npure=0\n");
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    // Reading the values back first proves that the file was found; otherwise adapter 0 below
    // could just be the result of defaults.
    EXPECT_EQ(ReadRendererSettings().monitor, 2);
    EXPECT_EQ(ReadRendererSettings().zbuffer, 16);
    EXPECT_EQ(ReadRendererSettings().pure, 0);
    // The first adapter, the hardware device, whatever the settings hold.
    EXPECT_EQ(Rendering().renderer->GetAdapter(), 0u);
    EXPECT_EQ(Rendering().renderer->GetDevType(), D3DDEVTYPE_HAL);
}

TEST_F(RenderSetupTest, WindowedSettingChoosesTheFullscreenFlag) {
    for (int windowed : {0, 1}) {
        UseDevice(CapsShaderModel2());
        // The windowedMode hook returns this value at the time it is called, so it must be set
        // before Start.
        Hooks().windowed = windowed;
        ASSERT_EQ(Start(1024, 768), 1);
        EXPECT_EQ(Rendering().renderer->GetPresentParams().Windowed, windowed) << "windowed " << windowed;
        // Start keeps a renderer that already exists, so without this teardown the second round
        // would still see the first round's present parameters.
        DestroySceneRoot();
        DestroyRenderer();
    }
}

TEST_F(RenderSetupTest, SecondStartKeepsTheRendererAndRebuildsTheScene) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    NiDX9Renderer* renderer = Rendering().renderer;
    // Holding a reference keeps the old root alive, so the new root cannot be given the same
    // address and the comparison below stays meaningful.
    ObjectRef<NiNode> firstScene = Rendering().scene;
    DestroySceneRoot();
    EXPECT_FALSE(Rendering().scene);
    EXPECT_EQ(Rendering().activeCamera, nullptr);
    // Only the scene was destroyed, so the renderer is still there to be recreated at the new size
    // before the second start.
    ASSERT_TRUE(RecreateRenderer(128, 96));
    ASSERT_EQ(Start(128, 96), 1);
    EXPECT_EQ(Rendering().renderer.Get(), renderer);
    EXPECT_NE(Rendering().scene.Get(), firstScene.Get());
    EXPECT_EQ(Rendering().renderer->GetAccumulator(), Rendering().accumulator.Get());
    // Still one report after two starts: keeping the renderer does not report the adapter again.
    EXPECT_EQ(Hooks().adapterReports, 1);
    EXPECT_EQ(Rendering().renderer->GetPresentParams().BackBufferWidth, 128u);
}

// The scene goes first, in a set order, while the renderer stays: the
// scene-wide properties are taken off the root (the depth property stays on
// it), the root is released before the debug text overlay, the camera after
// it, cut from the renderer; the renderer and its sorter go last.
TEST_F(RenderSetupTest, TeardownReleasesTheSceneInOrderThenTheRenderer) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    // Starts from the hooks already installed, so the fixture's own recording goes on working with
    // one hook added.
    RenderHooks hooks = GetRenderHooks();
    // Runs while the teardown is under way and notes what Rendering() still holds at that moment.
    // With the root gone and the camera still there it writes "-,camera,".
    hooks.destroyDebugText = [] {
        Hooks().teardown += Rendering().scene ? "scene," : "-,";
        Hooks().teardown += Rendering().camera ? "camera," : "-,";
    };
    SetRenderHooks(hooks);
    // These references keep the objects alive through the teardown, so that the state it leaves
    // them in can be checked afterwards.
    const ObjectRef<NiNode> scene = Rendering().scene;
    const ObjectRef<NiCamera> camera = Rendering().camera;
    const ObjectRef<NiDX9Renderer> renderer = Rendering().renderer;

    DestroySceneRoot();
    EXPECT_EQ(Hooks().teardown, "-,camera,") << "the overlay goes between the root and the camera";
    for (int type : {NiProperty::FOG, NiProperty::MATERIAL, NiProperty::SHADE, NiProperty::SPECULAR,
                     NiProperty::VERTEX_COLOR, NiProperty::WIREFRAME})
        EXPECT_EQ(scene->FindProperty(type), nullptr) << "property " << type;
    EXPECT_NE(scene->FindProperty(NiProperty::ZBUFFER), nullptr);
    EXPECT_FALSE(Rendering().fogProperty || Rendering().materialProperty || Rendering().shadeProperty ||
                 Rendering().specularProperty || Rendering().vertexColorProperty || Rendering().wireframeProperty);
    EXPECT_FALSE(Rendering().scene || Rendering().camera || Rendering().cameraNode);
    EXPECT_EQ(Rendering().activeCamera, nullptr);
    EXPECT_EQ(camera->GetRenderer(), nullptr);
    EXPECT_EQ(Rendering().renderer.Get(), renderer.Get());
    EXPECT_TRUE(Rendering().accumulator);

    DestroyRenderer();
    // The local reference still holds the renderer, so this checks that Rendering() has let go of
    // it, not that the object is destroyed.
    EXPECT_FALSE(Rendering().renderer || Rendering().accumulator);
}

// The material shaders' white and grey textures and the environment map,
// made by the first shader initialised, go with the renderer: none is left
// to be freed after the device is gone.
TEST_F(RenderSetupTest, TeardownReleasesTheMaterialDefaultTextures) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    MaterialShader* body = GetMaterialShader("MaterialBody");
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(body->Initialize(Rendering().renderer));
    // Puts a texture into the global environment slot, so that there is a reference for the
    // teardown to drop.
    SetEnvironmentTexture(MaterialShader::GetWhiteTexture());
    // Both textures must exist at this point, or the null checks after the teardown would prove
    // nothing.
    ASSERT_NE(MaterialShader::GetWhiteTexture(), nullptr);
    ASSERT_NE(MaterialShader::GetGreyTexture(), nullptr);
    DestroySceneRoot();
    DestroyRenderer();
    EXPECT_EQ(MaterialShader::GetWhiteTexture(), nullptr);
    EXPECT_EQ(MaterialShader::GetGreyTexture(), nullptr);
    EXPECT_FALSE(gspEnvironmentTexture);
}

TEST_F(RenderSetupTest, WBufferIsRequestedUnlessTheAdapterQuirksForbidIt) {
    struct Case {
        D3DCAPS9 caps;
        // The one quirk number the hook answers yes to; -1 stands for an adapter without quirks.
        int quirk;
        bool expected;
    };
    // Quirks 3, 4 and 5 each turn the W-buffer off although the device offers it, while 6 shows
    // that the next number has no such effect. The second row has no quirk and fails on the
    // missing capability alone.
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
        // Assigning the whole set drops the quirk of the round before.
        Hooks().quirks = {c.quirk};
        ASSERT_EQ(Start(), 1);
        EXPECT_EQ(Rendering().renderer->GetRenderState()->GetUseWBuffer(), c.expected) << "quirk " << c.quirk;
        DestroySceneRoot();
        DestroyRenderer();
    }
}

TEST_F(RenderSetupTest, FailedCreationReportsAndReturnsZero) {
    DeviceFaults faults;
    faults.failCreateDevice = 100;
    UseDevice(CapsShaderModel2(), faults);
    // The failure message goes to the standard error stream, so capturing has to begin before
    // Start.
    testing::internal::CaptureStderr();
    EXPECT_EQ(Start(), 0);
    const std::string shown = testing::internal::GetCapturedStderr();
    EXPECT_NE(shown.find("Renderer Creation Failed!"), std::string::npos);
    // A failed start leaves neither a renderer nor a scene behind.
    EXPECT_FALSE(Rendering().renderer);
    EXPECT_FALSE(Rendering().scene);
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
    // Depth is cleared in every row. Colour is left alone only for the terrain and city worlds,
    // and the last two rows show that wireframe or the force argument brings the colour clear back
    // for terrain.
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
        Rendering().wireframeProperty->SetSwitch(c.wireframe);
        // Emptied each round, so the line found below comes from this ClearFrame and not from
        // Start or an earlier case.
        log_.Clear();
        ClearFrame(c.force);
        std::string clear;
        for (const std::string& line : log_.Lines())
            if (line.rfind("Clear(", 0) == 0) clear = line;
        unsigned count = 0, flags = 0;
        // The log line starts with the rectangle count and then the flags. If no clear was logged
        // the string is empty, sscanf does not return 2, and the test stops here.
        ASSERT_EQ(std::sscanf(clear.c_str(), "Clear(%u, %u,", &count, &flags), 2) << clear;
        EXPECT_EQ(flags, c.flags) << "world kind " << c.worldKind;
    }
    // WorldKind() refers to state that outlives the test, so it is set back for the tests that
    // follow.
    WorldKind() = kNoWorld;
}

TEST_F(RenderSetupTest, ScreenshotRequestIsServedOnce) {
    UseDevice(CapsShaderModel2());
    ASSERT_EQ(Start(), 1);
    Rendering().screenshotRequested = true;
    log_.Clear();
    RenderFrame(0);
    EXPECT_FALSE(Rendering().screenshotRequested);
    EXPECT_EQ(Hooks().interfaceDraws, 1);
    EXPECT_TRUE(std::filesystem::exists(folder_ / "sshot000.jpg"));
    EXPECT_EQ(log_.Count("Present"), 1u);
    // The hook adds a comma after each tag and writes "-" for a null one, so this reads as section
    // "rndr" being opened and then closed with null.
    EXPECT_EQ(Hooks().crashSections, "rndr,-,");
    // sshot000.jpg is taken by now, so a request served a second time would show up as
    // sshot001.jpg.
    RenderFrame(0);
    EXPECT_FALSE(std::filesystem::exists(folder_ / "sshot001.jpg"));
}

}  // namespace
