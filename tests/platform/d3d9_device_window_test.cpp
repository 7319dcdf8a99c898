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

// A 64x48 pop-up window of a class of its own.
HWND CreatePlainWindow(const char* className) {
    WNDCLASS windowClass;
    windowClass.lpfnWndProc = PlainProc;
    windowClass.lpszClassName = className;
    RegisterClass(windowClass);
    return CreateWindowEx(0, className, "device", WS_POPUP, 0, 0, 64, 48, nullptr, nullptr);
}

// A windowed X8R8G8B8 device drawing into the window; the parameters come back
// as the device took them.
HRESULT CreateWindowDevice(IDirect3D9* d3d, HWND hwnd, D3DPRESENT_PARAMETERS* pp, IDirect3DDevice9** device) {
    pp->Windowed = 1;
    pp->hDeviceWindow = hwnd;
    pp->BackBufferFormat = D3DFMT_X8R8G8B8;
    return d3d->CreateDevice(0, D3DDEVTYPE_HAL, hwnd, D3DCREATE_HARDWARE_VERTEXPROCESSING, pp, device);
}

// A window of the window layer on the dummy display.
class DeviceWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        hwnd_ = CreatePlainWindow("DeviceWindowTest");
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
    pp.BackBufferWidth = 64;
    pp.BackBufferHeight = 48;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(CreateWindowDevice(d3d, hwnd_, &pp, &device), D3D_OK);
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
    HWND hwnd = CreatePlainWindow("DeviceWindowOnScreenTest");
    ASSERT_NE(hwnd, nullptr);
    ASSERT_NE(ResolveDeviceWindow(hwnd), nullptr);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    ASSERT_NE(d3d, nullptr);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(CreateWindowDevice(d3d, hwnd, &pp, &device), D3D_OK);
    EXPECT_EQ(pp.BackBufferWidth, 64u) << "the window's size";
    EXPECT_EQ(pp.BackBufferHeight, 48u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    DestroyWindow(hwnd);
    UnregisterClass("DeviceWindowOnScreenTest");
    StopVideo();
}
