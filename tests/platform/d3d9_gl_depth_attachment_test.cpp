// Draws that neither test nor write depth or stencil leave the depth surface
// detached, and whole clears of the surface made meanwhile wait for the next
// draw that needs it: what later draws see of colour, depth and stencil must
// not change.

#include "tests/platform/d3d9_gl_fixture.h"

namespace {

constexpr D3DCOLOR kRed = D3DCOLOR_XRGB(255, 0, 0);
constexpr D3DCOLOR kGreen = D3DCOLOR_XRGB(0, 255, 0);
constexpr D3DCOLOR kBlue = D3DCOLOR_XRGB(0, 0, 255);
constexpr D3DCOLOR kWhite = D3DCOLOR_XRGB(255, 255, 255);
constexpr D3DCOLOR kBlack = D3DCOLOR_XRGB(0, 0, 0);

class GLDepthAttachmentTest : public GLDeviceTest {
protected:
    void SetUp() override {
        GLDeviceTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    }

    void UseDepth(bool test, bool write, DWORD func = D3DCMP_LESSEQUAL) {
        device->SetRenderState(D3DRS_ZENABLE, test ? D3DZB_TRUE : D3DZB_FALSE);
        device->SetRenderState(D3DRS_ZWRITEENABLE, write ? 1 : 0);
        device->SetRenderState(D3DRS_ZFUNC, func);
    }

    // A draw that needs no depth surface, over a corner the checks do not read.
    void DrawWithoutDepth() {
        UseDepth(false, false);
        DrawScreenRect(60, 60, 64, 64, kRed);
    }
};

TEST_F(GLDepthAttachmentTest, DepthOutlastsDrawsThatDoNotUseIt) {
    UseDepth(true, true);
    DrawScreenRect(0, 0, 32, 64, kRed, 0.3f);
    UseDepth(false, false);
    DrawFullScreen(kGreen);
    UseDepth(true, true);
    DrawScreenRect(0, 0, 64, 64, kBlue, 0.5f);
    EXPECT_TRUE(ColorNear(Pixel(16, 16), kGreen, 0)) << "hidden by the depth written before";
    EXPECT_TRUE(ColorNear(Pixel(48, 16), kBlue, 0));
}

// Each case clears while the depth surface is detached, then draws white over
// everything with the depth test (or the stencil test) on.
TEST_F(GLDepthAttachmentTest, ClearsWhileDetachedReachTheNextDepthDraw) {
    const D3DRECT leftHalf = {0, 0, 32, 64};
    const D3DRECT whole = {-8, -8, 100, 100};
    struct Clear {
        const D3DRECT* rect;
        DWORD flags;
        float z;
        DWORD stencil;
    };
    struct Case {
        const char* name;
        std::vector<Clear> clears;
        bool stencilTest;
        D3DCOLOR left, right;
    };
    const Case cases[] = {
        {"whole depth clear", {{nullptr, D3DCLEAR_ZBUFFER, 0.2f, 0}}, false, kBlack, kBlack},
        {"whole by a rectangle", {{&whole, D3DCLEAR_ZBUFFER, 0.2f, 0}}, false, kBlack, kBlack},
        {"part of the surface", {{&leftHalf, D3DCLEAR_ZBUFFER, 0.2f, 0}}, false, kBlack, kWhite},
        {"the last whole clear wins",
         {{nullptr, D3DCLEAR_ZBUFFER, 0.2f, 0}, {nullptr, D3DCLEAR_ZBUFFER, 1.0f, 0}}, false, kWhite, kWhite},
        {"a part after a whole",
         {{nullptr, D3DCLEAR_ZBUFFER, 0.2f, 0}, {&leftHalf, D3DCLEAR_ZBUFFER, 1.0f, 0}}, false, kWhite, kBlack},
        {"with the colour", {{nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0.2f, 0}}, false, kBlack, kBlack},
        {"whole stencil clear", {{nullptr, D3DCLEAR_STENCIL, 1.0f, 1}}, true, kWhite, kWhite},
        {"stencil apart from depth",
         {{nullptr, D3DCLEAR_STENCIL, 1.0f, 1}, {nullptr, D3DCLEAR_ZBUFFER, 0.2f, 0}, {&leftHalf, D3DCLEAR_STENCIL, 1.0f, 0}},
         true, kBlack, kWhite},
    };
    for (const Case& c : cases) {
        UseDepth(true, true);
        device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER | D3DCLEAR_STENCIL, 0, 1.0f, 0);
        DrawWithoutDepth();
        for (const Clear& clear : c.clears)
            EXPECT_EQ(device->Clear(clear.rect ? 1 : 0, clear.rect, clear.flags, 0, clear.z, clear.stencil), D3D_OK);
        if (c.stencilTest) {
            UseDepth(false, false);
            device->SetRenderState(D3DRS_STENCILENABLE, 1);
            device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
            device->SetRenderState(D3DRS_STENCILREF, 1);
        } else {
            UseDepth(true, false, D3DCMP_LESS);
        }
        DrawScreenRect(0, 0, 64, 60, kWhite, 0.5f);
        device->SetRenderState(D3DRS_STENCILENABLE, 0);
        EXPECT_TRUE(ColorNear(Pixel(16, 16), c.left, 0)) << c.name;
        EXPECT_TRUE(ColorNear(Pixel(48, 16), c.right, 0)) << c.name;
    }
}

// Of many draws without depth, none is lost or reordered around a draw with
// depth among them.
TEST_F(GLDepthAttachmentTest, ManyDrawsWithoutDepthAddUp) {
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ONE);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    constexpr int kDraws = 75;
    for (int half = 0; half < 2; ++half) {
        UseDepth(false, false);
        for (int i = 0; i < kDraws; ++i) DrawScreenRect(0, 0, 32, 32, D3DCOLOR_XRGB(1, 1, 0));
        UseDepth(true, true);
        DrawScreenRect(0, 0, 32, 32, D3DCOLOR_XRGB(0, 0, 50 + 50 * half), 0.5f);
    }
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    EXPECT_TRUE(ColorNear(Pixel(16, 16), D3DCOLOR_XRGB(2 * kDraws, 2 * kDraws, 150), 0));
}

// A whole clear kept while rendering to the back buffer reaches all of the
// depth surface though the next draw needing it goes to a smaller target.
TEST_F(GLDepthAttachmentTest, KeptClearCoversTheSurfaceWhateverTheTarget) {
    UseDepth(true, true);
    DrawScreenRect(0, 0, 64, 64, kRed, 0.1f);
    DrawWithoutDepth();
    ASSERT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3D_OK);
    UseDepth(true, true);

    IDirect3DTexture9* small = nullptr;
    ASSERT_EQ(device->CreateTexture(32, 32, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &small, nullptr),
              D3D_OK);
    IDirect3DSurface9* smallSurface = nullptr;
    IDirect3DSurface9* back = nullptr;
    small->GetSurfaceLevel(0, &smallSurface);
    device->GetRenderTarget(0, &back);
    device->SetRenderTarget(0, smallSurface);
    DrawScreenRect(0, 0, 32, 32, kBlue, 0.5f);
    device->SetRenderTarget(0, back);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, kBlack, 1.0f, 0);
    DrawFullScreen(kWhite);
    EXPECT_TRUE(ColorNear(Pixel(8, 8), kWhite, 0)) << "depth 0.5 from the small target's draw";
    EXPECT_TRUE(ColorNear(Pixel(48, 48), kWhite, 0)) << "cleared beyond the small target";
    smallSurface->Release();
    back->Release();
    small->Release();
}

}  // namespace
