#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/gl/gl_factory.h"
#include "platform/window/video_system.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"
#include "tests/platform/virtual_display_run.h"

namespace {

constexpr const char* kChildVariable = "D3D9_DEVICE_WINDOW_CHILD";

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProc(hwnd, message, wParam, lParam);
}

// A window of the window layer on the dummy display.
class DeviceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        WNDCLASS windowClass;
        windowClass.lpfnWndProc = PlainProc;
        windowClass.lpszClassName = "DeviceWindowTest";
        RegisterClass(windowClass);
        hwnd_ = CreateWindowEx(0, "DeviceWindowTest", "device", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr);
        ASSERT_NE(hwnd_, nullptr);
        ASSERT_NE(GetDisplayWindow(hwnd_), nullptr);
    }
    void TearDown() override {
        DestroyWindow(hwnd_);
        UnregisterClass("DeviceWindowTest");
        StopVideo();
    }
    HWND hwnd_ = nullptr;
};

}  // namespace

TEST_F(DeviceWindowTest, AWindowsHandleResolvesToItsDisplayWindow) {
    EXPECT_EQ(ResolveDeviceWindow(hwnd_), GetDisplayWindow(hwnd_));
}

TEST_F(DeviceWindowTest, AnUnknownHandleResolvesToNoWindow) {
    DestroyWindow(hwnd_);
    EXPECT_EQ(ResolveDeviceWindow(hwnd_), nullptr);
}

TEST_F(DeviceWindowTest, ADeviceOnADisplayWithoutOpenGLIsHeadless) {
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp;
    pp.Windowed = 1;
    pp.hDeviceWindow = hwnd_;
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 48;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, hwnd_, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
}

// On a display with OpenGL a device made for a window of the window layer
// draws into it: its back buffer takes the window's size.
TEST(DeviceWindowOnScreenTest, ADeviceDrawsIntoItsWindowsDisplayWindow) {
    if (!std::getenv(kChildVariable)) {
        if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
        EXPECT_EQ(RunUnderVirtualDisplay(kChildVariable, "DeviceWindowOnScreenTest.*"), 0)
            << "the run inside the virtual X server failed";
        return;
    }
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = "DeviceWindowOnScreenTest";
    RegisterClass(windowClass);
    HWND hwnd = CreateWindowEx(0, "DeviceWindowOnScreenTest", "device", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr);
    ASSERT_NE(hwnd, nullptr);
    ASSERT_NE(ResolveDeviceWindow(hwnd), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp;
    pp.Windowed = 1;
    pp.hDeviceWindow = hwnd;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device), D3D_OK);
    EXPECT_EQ(pp.BackBufferWidth, 64u) << "the window's size";
    EXPECT_EQ(pp.BackBufferHeight, 48u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    DestroyWindow(hwnd);
    UnregisterClass("DeviceWindowOnScreenTest");
    StopVideo();
}
