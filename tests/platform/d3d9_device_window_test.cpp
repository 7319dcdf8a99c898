#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/gl/gl_factory.h"
#include "platform/window/video_system.h"
#include "platform/window/window.h"
#include "platform/window/window_class.h"

namespace {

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
