// The interface drawn before the world frames begin: twice, so that its quad
// atlas is built and drawn from, into a back buffer cleared again and never
// shown.

#include <gtest/gtest.h>

#include <string>

#include "engine/dx9/renderer/ni_dx9_renderer.h"
#include "game/play/update/interface_warm_up.h"
#include "game/render/setup/render_hooks.h"
#include "game/render/setup/render_setup.h"
#include "platform/d3d9/caps_profiles.h"
#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/recording/recording_factory.h"

namespace {

CallLog* g_log = nullptr;

// Stands in for the interface: marks its draws in the device's log.
void DrawInterfaceMark() { g_log->Add("interface"); }

class InterfaceWarmUp : public ::testing::Test {
protected:
    InterfaceWarmUp() {
        NiDX9Renderer::ReleaseDirect3D();
        UseRecordingDirect3D(CapsShaderModel2(), &log, {});
        NiDX9Renderer::LibraryStartup();
        started = InitRender(640, 480, 0) == 1;
        g_log = &log;
        RenderHooks hooks;
        hooks.drawInterface = DrawInterfaceMark;
        SetRenderHooks(hooks);
        log.Clear();
    }
    ~InterfaceWarmUp() override {
        SetRenderHooks({});
        g_log = nullptr;
        DestroySceneRoot();
        DestroyRenderer();
        NiDX9Renderer::ReleaseDirect3D();
        SetDirect3DMaker({});
        NiDX9Renderer::LibraryStartup();
    }

    CallLog log;
    bool started = false;
};

TEST_F(InterfaceWarmUp, TheInterfaceIsDrawnTwiceOverAClearedBufferThatIsNeverShown) {
    ASSERT_TRUE(started);
    WarmUpInterfaceDraws();
    int draws = 0, clearsAfterLastDraw = 0;
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.rfind("Present(", 0), std::string::npos) << "the warm-up showed a frame";
        if (line == "interface") {
            ++draws;
            clearsAfterLastDraw = 0;
        } else if (line.rfind("Clear(", 0) == 0) {
            ++clearsAfterLastDraw;
        }
    }
    EXPECT_EQ(draws, 2);
    EXPECT_GT(clearsAfterLastDraw, 0) << "the interface's pixels are left for the first frame";
}

TEST_F(InterfaceWarmUp, NothingIsDrawnWithoutAnInterface) {
    ASSERT_TRUE(started);
    SetRenderHooks({});
    WarmUpInterfaceDraws();
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
