#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>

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

namespace {

// Runs the on-screen tests of this program inside the virtual X server; true
// when the caller is that run and does the test's work.
bool InVirtualDisplay() { return std::getenv(kChildVariable) != nullptr; }

// The colour of one pixel of the virtual screen as the X server shows it,
// read with ImageMagick's import; -1 when it cannot be read.
long ScreenPixel(int x, int y) {
    const std::string command = "import -silent -window root -crop 1x1+" + std::to_string(x) + "+" +
                                std::to_string(y) + " -depth 8 rgb:- | od -An -tx1";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return -1;
    unsigned r = 0, g = 0, b = 0;
    const int read = std::fscanf(pipe, "%x %x %x", &r, &g, &b);
    pclose(pipe);
    return read == 3 ? static_cast<long>((r << 16) | (g << 8) | b) : -1;
}

}  // namespace

// The window may go first: the device then draws nothing, reports itself lost
// and is released without touching the context it lost.
TEST(DeviceWindowOnScreenTest, ADeviceOutlivesItsWindow) {
    if (!InVirtualDisplay()) GTEST_SKIP() << "runs inside ADeviceDrawsIntoItsWindowsDisplayWindow's virtual display";
    HWND hwnd = CreatePlainWindow("DeviceOutlivesWindow");
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(CreateWindowDevice(d3d, hwnd, &pp, &device), D3D_OK);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    const float triangle[] = {0, 0, 0.5f, 1, 32, 0, 0.5f, 1, 0, 32, 0.5f, 1};
    device->SetFVF(D3DFVF_XYZRHW);
    device->SetTexture(0, texture);
    device->BeginScene();
    EXPECT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, triangle, 16), D3D_OK);
    device->EndScene();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);

    DestroyWindow(hwnd);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0), D3D_OK);
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3DERR_DEVICELOST);
    EXPECT_EQ(device->TestCooperativeLevel(), D3DERR_DEVICELOST);
    device->SetTexture(0, nullptr);
    EXPECT_EQ(texture->Release(), 0u);
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    UnregisterClass("DeviceOutlivesWindow");
    StopVideo();
}

// What a device presents is what the X server shows in the window.
TEST(DeviceWindowOnScreenTest, APresentedClearShowsOnTheScreen) {
    if (!InVirtualDisplay()) GTEST_SKIP() << "runs inside ADeviceDrawsIntoItsWindowsDisplayWindow's virtual display";
    HWND hwnd = CreatePlainWindow("PresentedClear");
    ShowWindow(hwnd, SW_SHOW);
    IDirect3D9* d3d = Direct3DCreate9(D3D_SDK_VERSION);
    D3DPRESENT_PARAMETERS pp;
    IDirect3DDevice9* device = nullptr;
    ASSERT_EQ(CreateWindowDevice(d3d, hwnd, &pp, &device), D3D_OK);
    const D3DRECT left = {0, 0, 32, 48};
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0x20, 0x80, 0xC0), 1.0f, 0);
    device->Clear(1, &left, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0xF0, 0x40, 0x10), 1.0f, 0);
    ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    EXPECT_EQ(ScreenPixel(8, 8), 0xF04010) << "top left";
    EXPECT_EQ(ScreenPixel(48, 40), 0x2080C0) << "bottom right";
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(d3d->Release(), 0u);
    DestroyWindow(hwnd);
    UnregisterClass("PresentedClear");
    StopVideo();
}
