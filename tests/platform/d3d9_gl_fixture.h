/*
 * Sets up a rendering device for each test, clears it, and gives tests helpers that draw
 * pretransformed quads and lock the back buffer to read the result. SetUp creates the interface
 * and then the device, and TearDown releases them in reverse order. The drawing and reading
 * helpers share that device, so they work only after SetUp has succeeded. A typical test draws,
 * reads a pixel and passes it to the tolerance check at the end.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/d3d9.h"
#include "platform/d3d9/gl/gl_factory.h"
#include "platform/gl/gl_context.h"

// A headless OpenGL device with a 64x64 lockable back buffer and a D24S8 depth
// buffer, and helpers that draw small scenes and read pixels back.
class GLDeviceTest : public ::testing::Test {
protected:
    static constexpr UINT kSize = 64;

    void SetUp() override {
        std::string error;
        // The skip returns from SetUp at once and the test body does not run, but TearDown still
        // does, with both pointers null.
        if (!CreateHeadlessGLContext(&error)) GTEST_SKIP() << "no headless OpenGL 3.3 context: " << error;
        d3d = CreateOpenGLDirect3D();
        D3DPRESENT_PARAMETERS pp;
        pp.BackBufferWidth = kSize;
        pp.BackBufferHeight = kSize;
        pp.BackBufferFormat = D3DFMT_X8R8G8B8;
        pp.BackBufferCount = 1;
        pp.Windowed = 1;
        pp.EnableAutoDepthStencil = 1;
        pp.AutoDepthStencilFormat = D3DFMT_D24S8;
        // Pixel and BackBufferPixels lock the back buffer directly, which Direct3D 9 allows only
        // with this flag.
        pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
        ASSERT_EQ(d3d->CreateDevice(0, D3DDEVTYPE_HAL, nullptr, D3DCREATE_HARDWARE_VERTEXPROCESSING, &pp, &device),
                  D3D_OK);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
        device->SetRenderState(D3DRS_LIGHTING, 0);
        // With culling off, a quad is drawn whichever way its corners wind, for example when a
        // test swaps x1 and x2.
        device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    }

    void TearDown() override {
        // Both counts must reach zero, so a reference that a test leaves on either object shows up
        // as a failure here.
        if (device) {
            EXPECT_EQ(device->Release(), 0u);
        }
        if (d3d) {
            EXPECT_EQ(d3d->Release(), 0u);
        }
    }

    // Field order must match the FVF set in DrawScreenRect: position with rhw, then diffuse, then
    // one texture coordinate pair.
    struct ScreenVertex {
        float x, y, z, rhw;
        D3DCOLOR diffuse;
        float u, v;
    };

    // A screen-space rectangle with one colour and texture coordinates 0..1.
    void DrawScreenRect(float x1, float y1, float x2, float y2, D3DCOLOR color, float z = 0.5f) {
        // Corners run in strip order, so triangles 0-1-2 and 1-2-3 share a diagonal and cover the
        // rectangle.
        const ScreenVertex quad[4] = {{x1, y1, z, 1, color, 0, 0},
                                      {x2, y1, z, 1, color, 1, 0},
                                      {x1, y2, z, 1, color, 0, 1},
                                      {x2, y2, z, 1, color, 1, 1}};
        device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
        ASSERT_EQ(device->DrawPrimitiveUP(D3DPT_TRIANGLESTRIP, 2, quad, sizeof(ScreenVertex)), D3D_OK);
    }
    void DrawFullScreen(D3DCOLOR color) { DrawScreenRect(0, 0, kSize, kSize, color); }

    // A texture of one colour (A8R8G8B8, or the given format filled byte by byte).
    IDirect3DTexture9* SolidTexture(D3DCOLOR color, UINT size = 4) {
        // The caller owns the returned reference and must release it.
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(device->CreateTexture(size, size, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        for (UINT y = 0; y < size; ++y) {
            // Pitch counts bytes, so the row is found on a byte pointer before the cast to pixels.
            auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
            for (UINT x = 0; x < size; ++x) row[x] = color;
        }
        texture->UnlockRect(0);
        return texture;
    }

    // The back buffer's pixel as 0xAARRGGBB (alpha forced by the X8 format).
    D3DCOLOR Pixel(UINT x, UINT y) {
        IDirect3DSurface9* back = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        D3DLOCKED_RECT locked;
        D3DCOLOR value = 0;
        if (back->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            std::memcpy(&value, static_cast<BYTE*>(locked.pBits) + y * locked.Pitch + x * 4, 4);
            back->UnlockRect();
        }
        back->Release();
        // A failed lock leaves value at 0, so the result is then opaque black, 0xFF000000.
        return value | 0xFF000000u;
    }

    // Every pixel of the back buffer, rows top first, as 0xFFRRGGBB.
    std::vector<D3DCOLOR> BackBufferPixels() {
        std::vector<D3DCOLOR> pixels(kSize * kSize);
        IDirect3DSurface9* back = nullptr;
        device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, &back);
        D3DLOCKED_RECT locked;
        if (back->LockRect(&locked, nullptr, D3DLOCK_READONLY) == D3D_OK) {
            // Rows are copied singly because the pitch may exceed 256 bytes; the result is tightly
            // packed, with pixel (x, y) at y * 64 + x.
            for (UINT y = 0; y < kSize; ++y)
                std::memcpy(&pixels[y * kSize], static_cast<BYTE*>(locked.pBits) + y * locked.Pitch, kSize * 4);
            back->UnlockRect();
        }
        back->Release();
        for (D3DCOLOR& pixel : pixels) pixel |= 0xFF000000u;
        return pixels;
    }

    IDirect3D9* d3d = nullptr;
    IDirect3DDevice9* device = nullptr;
};

// Whether two colours agree within a tolerance per channel (0-255).
inline ::testing::AssertionResult ColorNear(D3DCOLOR actual, D3DCOLOR expected, int tolerance = 3) {
    // Shifts 0, 8 and 16 visit blue, green and red; alpha is not compared.
    for (int shift = 0; shift < 24; shift += 8) {
        const int a = static_cast<int>((actual >> shift) & 0xFF);
        const int e = static_cast<int>((expected >> shift) & 0xFF);
        // The limit is inclusive: with tolerance 3, 128 against 131 passes and 128 against 132
        // fails.
        if (a - e > tolerance || e - a > tolerance) {
            char text[96];
            std::snprintf(text, sizeof text, "got 0x%08X, expected 0x%08X (tolerance %d)", actual, expected, tolerance);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}
