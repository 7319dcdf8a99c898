/*
 * Paints the left half of a 64 by 48 window red over a blue clear and checks one pixel of each
 * half. The single test plays two roles: without the environment variable it starts itself again
 * by name under a virtual X server and expects exit code 0, and with the variable set it does the
 * drawing.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "tests/platform/virtual_display_run.h"
#include "tests/platform/window_device.h"

namespace {

constexpr const char* kChildVariable = "D3D9_ONSCREEN_CHILD";

// Opens an SDL2 window, makes a device on it, draws, presents and reads the
// back buffer. Runs inside the virtual X server started by the test below.
void DrawInWindow() {
    WindowDevice on;
    ASSERT_NO_FATAL_FAILURE(on.OpenWindow());
    ASSERT_NO_FATAL_FAILURE(on.CreateDevice(D3DPRESENTFLAG_LOCKABLE_BACKBUFFER));
    IDirect3DDevice9* device = on.device;
    EXPECT_EQ(on.present.BackBufferWidth, 64u) << "the window's size";
    EXPECT_EQ(on.present.BackBufferHeight, 48u);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 255), 1.0f, 0);
    device->BeginScene();
    struct Vertex {
        float x, y, z, rhw;
        D3DCOLOR c;
    };
    const Vertex quad[4] = {{0, 0, 0.5f, 1, 0xFFFF0000}, {32, 0, 0.5f, 1, 0xFFFF0000}, {0, 48, 0.5f, 1, 0xFFFF0000},
                            {32, 48, 0.5f, 1, 0xFFFF0000}};
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    // No texture is bound, so the stage passes on its second argument, which by default is the
    // vertex colour in stage 0.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(Vertex)), D3D_OK);
    device->EndScene();
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    IDirect3DSurface9* back = nullptr;
    device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
    D3DLOCKED_RECT locked;
    ASSERT_EQ(back->LockRect(&locked, nullptr, D3DLOCK_READONLY), D3D_OK);
    D3DCOLOR left = 0, right = 0;
    // Row 20 at four bytes a pixel: column 8 lies inside the quad, which ends at x = 32, and
    // column 48 lies outside it.
    std::memcpy(&left, static_cast<BYTE*>(locked.pBits) + 20 * locked.Pitch + 8 * 4, 4);
    std::memcpy(&right, static_cast<BYTE*>(locked.pBits) + 20 * locked.Pitch + 48 * 4, 4);
    back->UnlockRect();
    back->Release();
    EXPECT_EQ(left & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(right & 0xFFFFFF, 0x0000FFu);
    // The back buffer is released before this, and the device before its factory, so both counts
    // can reach zero.
    EXPECT_EQ(device->Release(), 0u);
    EXPECT_EQ(on.d3d->Release(), 0u);
    SetDeviceWindowResolver({});
    SDL_DestroyWindow(on.window);
    SDL_Quit();
}

TEST(D3D9OnScreenTest, DrawsPresentsAndReadsBackInAWindow) {
    if (std::getenv(kChildVariable)) {
        DrawInWindow();
        return;
    }
    if (!HaveVirtualDisplay()) GTEST_SKIP() << "xvfb-run is not installed";
    EXPECT_EQ(RunUnderVirtualDisplay(kChildVariable, "D3D9OnScreenTest.DrawsPresentsAndReadsBackInAWindow"), 0)
        << "the run inside the virtual X server failed";
}

}  // namespace
