/*
 * Draws small known scenes through a Direct3D 9 device that works on OpenGL, then reads single
 * pixels back and compares them with the colours that Direct3D's rules give. A test sets state on
 * the fixture's device, draws with DrawScreenRect, DrawFullScreen or its own buffers, and hands
 * Pixel's result to ColorNear, where a last argument of 0 asks for an exact match. Within a test
 * the draws build up in one back buffer and state stays in force until it is changed or the device
 * is reset, so the order of calls matters. Textures and buffers are unbound before they are
 * released. The shader program test calls LinkProgram directly instead of drawing.
 */
#include "tests/platform/d3d9_gl_fixture.h"

#include <array>

#include "platform/d3d9/gl/gl_program.h"
#include "platform/d3d9/resources/texture.h"

namespace {

// A rectangle's left and top edges are inside it and its right and bottom edges are outside: {8,
// 4, 16, 12} fills columns 8 to 15 and rows 4 to 11. The four checks sit on both sides of those
// edges. GL counts rows from the bottom, so a rectangle passed on unflipped would miss Pixel(8,
// 4).
TEST_F(GLDeviceTest, ClearsTheViewportAndRectangles) {
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(10, 20, 30), 1.0f, 0);
    EXPECT_TRUE(ColorNear(Pixel(0, 0), D3DCOLOR_XRGB(10, 20, 30), 0));
    const D3DRECT rect = {8, 4, 16, 12};
    device->Clear(1, &rect, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 0, 0), 1.0f, 0);
    EXPECT_TRUE(ColorNear(Pixel(8, 4), D3DCOLOR_XRGB(255, 0, 0), 0)) << "rows count from the top";
    EXPECT_TRUE(ColorNear(Pixel(15, 11), D3DCOLOR_XRGB(255, 0, 0), 0));
    EXPECT_TRUE(ColorNear(Pixel(16, 11), D3DCOLOR_XRGB(10, 20, 30), 0));
    EXPECT_TRUE(ColorNear(Pixel(8, 12), D3DCOLOR_XRGB(10, 20, 30), 0));
}

// Direct3D 9 puts pixel centres on whole coordinates and GL puts them on halves, so a missing
// half-pixel shift shows up as a row or column gained or lost at an edge. The rectangle from (10,
// 20) to (30, 40) must fill pixels 10 to 29 across and 20 to 39 down. The black checks rely on the
// target being black before the draw, as nothing is cleared here.
TEST_F(GLDeviceTest, ScreenSpaceRectanglesCoverWholePixels) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    DrawScreenRect(10, 20, 30, 40, D3DCOLOR_XRGB(0, 255, 0));
    EXPECT_TRUE(ColorNear(Pixel(10, 20), D3DCOLOR_XRGB(0, 255, 0), 0));
    EXPECT_TRUE(ColorNear(Pixel(29, 39), D3DCOLOR_XRGB(0, 255, 0), 0));
    EXPECT_TRUE(ColorNear(Pixel(30, 39), 0xFF000000, 0));
    EXPECT_TRUE(ColorNear(Pixel(29, 40), 0xFF000000, 0));
    EXPECT_TRUE(ColorNear(Pixel(9, 20), 0xFF000000, 0));
}

// GL's y axis points up while the screen's points down, so turning the picture over also reverses
// the winding of its triangles. The device has to allow for that when it maps the cull mode; if it
// did not, the CCW and CW cases would swap results.
TEST_F(GLDeviceTest, CullModesFollowScreenWinding) {
    struct Vertex {
        float x, y, z, rhw;
        D3DCOLOR c;
    };
    // Clockwise on screen (y grows downwards).
    const Vertex clockwise[3] = {{0, 0, 0.5f, 1, 0xFFFFFFFF}, {64, 0, 0.5f, 1, 0xFFFFFFFF}, {0, 64, 0.5f, 1, 0xFFFFFFFF}};
    // XYZRHW marks the positions as already in screen space, so no matrix can change the winding
    // under test. The format matches Vertex: four floats, then the colour.
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    struct Case {
        DWORD cull;
        bool drawn;
    };
    // The cull mode names the winding that is thrown away, so CCW keeps this clockwise triangle
    // and CW drops it.
    for (const Case c : {Case{D3DCULL_NONE, true}, Case{D3DCULL_CCW, true}, Case{D3DCULL_CW, false}}) {
        // Without a clear in each round, the white left by an earlier case would pass for a
        // triangle drawn in this one.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        device->SetRenderState(D3DRS_CULLMODE, c.cull);
        device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, 1, clockwise, sizeof(Vertex));
        // Pixel (8, 8) lies well inside the triangle, whose long edge runs where x + y = 64.
        EXPECT_EQ(Pixel(8, 8) == 0xFFFFFFFF, c.drawn) << "cull mode " << c.cull;
    }
}

// The base vertex has to be added to the index for both streams. Indices 0 to 3 with base 4 must
// read positions 4 to 7 and colours 4 to 7. Colours 0 to 3 are red and 4 to 7 blue, so a blue quad
// shows that the colour stream moved along with the positions.
TEST_F(GLDeviceTest, BuffersStreamsAndIndexedDraws) {
    // Positions in stream 0, colours in stream 1, drawn with a base vertex.
    IDirect3DVertexBuffer9* positions = nullptr;
    IDirect3DVertexBuffer9* colors = nullptr;
    IDirect3DIndexBuffer9* indices = nullptr;
    // Eight vertices of 16 bytes, although only the last four are filled in; the draw must not
    // reach the first four.
    ASSERT_EQ(device->CreateVertexBuffer(8 * 16, D3DUSAGE_WRITEONLY, 0, D3DPOOL_MANAGED, &positions, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateVertexBuffer(8 * 4, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT, &colors, nullptr), D3D_OK);
    ASSERT_EQ(device->CreateIndexBuffer(6 * 2, D3DUSAGE_WRITEONLY, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr), D3D_OK);
    float* p = nullptr;
    positions->Lock(0, 0, reinterpret_cast<void**>(&p), 0);
    const float quad[4][4] = {{0, 0, 0.5f, 1}, {32, 0, 0.5f, 1}, {0, 32, 0.5f, 1}, {32, 32, 0.5f, 1}};
    // One vertex is four floats, so vertex 4 starts at float 16. The last copy, for i = 3, starts
    // at float 28 and ends exactly at the end of the 128-byte buffer.
    for (int i = 0; i < 4; ++i) std::memcpy(p + 16 + i * 4, quad[i], 16);  // vertices 4-7
    positions->Unlock();
    D3DCOLOR* c = nullptr;
    colors->Lock(0, 0, reinterpret_cast<void**>(&c), D3DLOCK_DISCARD);
    for (int i = 0; i < 8; ++i) c[i] = i < 4 ? D3DCOLOR_XRGB(255, 0, 0) : D3DCOLOR_XRGB(0, 0, 255);
    colors->Unlock();
    WORD* idx = nullptr;
    indices->Lock(0, 0, reinterpret_cast<void**>(&idx), 0);
    // The two triangles share the edge between vertices 1 and 2 and together cover the square from
    // (0, 0) to (32, 32).
    const WORD list[6] = {0, 1, 2, 2, 1, 3};
    std::memcpy(idx, list, sizeof list);
    indices->Unlock();
    // The declaration ties each input to a stream: the transformed position comes from stream 0
    // and the colour from stream 1, both at offset 0. The strides given to SetStreamSource, 16 and
    // 4, must agree with these types.
    const D3DVERTEXELEMENT9 elements[] = {{0, 0, D3DDECLTYPE_FLOAT4, 0, D3DDECLUSAGE_POSITIONT, 0},
                                          {1, 0, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0}, D3DDECL_END()};
    IDirect3DVertexDeclaration9* declaration = nullptr;
    ASSERT_EQ(device->CreateVertexDeclaration(elements, &declaration), D3D_OK);
    device->SetVertexDeclaration(declaration);
    device->SetStreamSource(0, positions, 0, 16);
    device->SetStreamSource(1, colors, 0, 4);
    device->SetIndices(indices);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // The arguments are base vertex 4, lowest index 0, four vertices, first index 0 and two
    // triangles. The lowest index is counted before the base vertex is added, so it stays 0.
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 4, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(16, 16), D3DCOLOR_XRGB(0, 0, 255), 0));
    EXPECT_TRUE(ColorNear(Pixel(40, 16), 0xFF000000, 0));
    // The streams, the indices and the declaration are taken off the device first, so that it no
    // longer refers to them when the test gives up its own references.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetStreamSource(1, nullptr, 0, 0);
    device->SetIndices(nullptr);
    device->SetVertexDeclaration(nullptr);
    declaration->Release();
    positions->Release();
    colors->Release();
    indices->Release();
}

// Works in three steps on one picture: an ordinary depth test, a strict test with and without a
// depth bias, and a stencil mask. Later steps rely on the colours and depths that earlier ones
// left, so the draws cannot be reordered.
TEST_F(GLDeviceTest, DepthAndStencilTests) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    // This draw lays down red and depth 0.3 everywhere. Under LESSEQUAL the next draw at 0.6 fails
    // against it and the one at 0.1 passes, so the left half stays red and the right half turns
    // blue.
    DrawScreenRect(0, 0, 64, 64, D3DCOLOR_XRGB(255, 0, 0), 0.3f);
    DrawScreenRect(0, 0, 32, 64, D3DCOLOR_XRGB(0, 255, 0), 0.6f);  // behind: hidden
    DrawScreenRect(32, 0, 64, 64, D3DCOLOR_XRGB(0, 0, 255), 0.1f);  // in front
    EXPECT_TRUE(ColorNear(Pixel(16, 16), D3DCOLOR_XRGB(255, 0, 0), 0));
    EXPECT_TRUE(ColorNear(Pixel(48, 16), D3DCOLOR_XRGB(0, 0, 255), 0));

    // Coplanar geometry fails a strict test unless a depth bias pulls it forwards.
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESS);
    // The depth stored in this corner is still 0.3, because the green draw at 0.6 was rejected
    // there. With LESS, 0.3 against 0.3 fails and the red stays.
    DrawScreenRect(0, 32, 16, 64, D3DCOLOR_XRGB(255, 255, 255), 0.3f);
    EXPECT_TRUE(ColorNear(Pixel(8, 48), D3DCOLOR_XRGB(255, 0, 0), 0)) << "no bias";
    const float bias = -0.001f;
    DWORD bits;
    // D3DRS_DEPTHBIAS takes a float's bit pattern inside a DWORD, so the bits are copied; a
    // numeric conversion would lose the fraction.
    std::memcpy(&bits, &bias, 4);
    device->SetRenderState(D3DRS_DEPTHBIAS, bits);
    // The same rectangle is now tested at about 0.299, which is less than the stored 0.3, so it
    // passes.
    DrawScreenRect(0, 32, 16, 64, D3DCOLOR_XRGB(255, 255, 255), 0.3f);
    EXPECT_TRUE(ColorNear(Pixel(8, 48), D3DCOLOR_XRGB(255, 255, 255), 0)) << "with bias";
    device->SetRenderState(D3DRS_DEPTHBIAS, 0);

    // With the depth test off, only the stencil test decides what the next two draws change.
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetRenderState(D3DRS_STENCILENABLE, 1);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILREF, 1);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    // With colour writes off, this rectangle leaves its mark only in the stencil: REPLACE stores
    // the reference value 1 in the 16 by 16 corner.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    DrawScreenRect(0, 0, 16, 16, 0xFFFFFFFF);
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);
    // The test now passes only where the stencil holds 1, and KEEP leaves the mask as it is. The
    // full-screen draw therefore turns (8, 8) yellow, while (20, 8), outside the mask, keeps the
    // red of the first draw.
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    DrawFullScreen(D3DCOLOR_XRGB(255, 255, 0));
    EXPECT_TRUE(ColorNear(Pixel(8, 8), D3DCOLOR_XRGB(255, 255, 0), 0));
    EXPECT_TRUE(ColorNear(Pixel(20, 8), D3DCOLOR_XRGB(255, 0, 0), 0));
}

// A clear writes depth and stencil whatever the masks, but the draws after it
// keep the write masks they had before it.
TEST_F(GLDeviceTest, DepthAndStencilWriteMasksOutlastClears) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_TRUE);
    device->SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    // Depth is tested but not written from here on, which is the mask the clear below has to leave
    // in force.
    device->SetRenderState(D3DRS_ZWRITEENABLE, 0);
    // Drawing once before the clear makes sure the write mask has already been put to use. The
    // clear must then lift it for itself and the next draw must find it back in place.
    DrawScreenRect(0, 0, 16, 16, D3DCOLOR_XRGB(255, 0, 0), 0.2f);
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0, 1.0f, 0);
    DrawScreenRect(0, 0, 16, 16, D3DCOLOR_XRGB(255, 0, 0), 0.2f);
    // Depth is 1.0 after the clear, and the red draw at 0.2 must not have changed it. Green at 0.5
    // then passes; had red written its depth, 0.5 would fail against 0.2 and the pixel would stay
    // red.
    DrawScreenRect(0, 0, 16, 16, D3DCOLOR_XRGB(0, 255, 0), 0.5f);
    EXPECT_TRUE(ColorNear(Pixel(8, 8), D3DCOLOR_XRGB(0, 255, 0), 0)) << "depth written after a clear";
    // Depth writes go back on and the test goes off, so the stencil half below does not depend on
    // depth.
    device->SetRenderState(D3DRS_ZWRITEENABLE, 1);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);

    device->SetRenderState(D3DRS_STENCILENABLE, 1);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_ALWAYS);
    device->SetRenderState(D3DRS_STENCILREF, 1);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_REPLACE);
    // A stencil write mask of 0 lets no bit through, so REPLACE with reference 1 changes nothing
    // in the draws before and after the clear.
    device->SetRenderState(D3DRS_STENCILWRITEMASK, 0);
    DrawScreenRect(16, 0, 32, 16, D3DCOLOR_XRGB(255, 0, 0));
    // Sets the stencil to 0 even though the draws' mask forbids writing.
    device->Clear(0, nullptr, D3DCLEAR_TARGET | D3DCLEAR_STENCIL, 0, 1.0f, 0);
    DrawScreenRect(16, 0, 32, 16, D3DCOLOR_XRGB(255, 0, 0));
    device->SetRenderState(D3DRS_STENCILWRITEMASK, 0xFF);
    // The last draw passes only where the stencil is still 0. If the draw after the clear had
    // written its 1, green would be rejected and the pixel would stay red.
    device->SetRenderState(D3DRS_STENCILREF, 0);
    device->SetRenderState(D3DRS_STENCILFUNC, D3DCMP_EQUAL);
    device->SetRenderState(D3DRS_STENCILPASS, D3DSTENCILOP_KEEP);
    DrawScreenRect(16, 0, 32, 16, D3DCOLOR_XRGB(0, 255, 0));
    EXPECT_TRUE(ColorNear(Pixel(24, 8), D3DCOLOR_XRGB(0, 255, 0), 0)) << "stencil written after a clear";
}

// Each case draws its own 8 by 8 square over the blue (0, 0, 200) laid down once at the start, so
// no case blends with the result of another.
TEST_F(GLDeviceTest, AlphaTestAndBlending) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // Alpha has to come from the vertex colour as well as the colour itself, since both the blend
    // factors and the alpha test work on it.
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 200), 1.0f, 0);
    struct Case {
        const char* name;
        DWORD blend, src, dst, test, func, ref;
        D3DCOLOR drawn, expected;
    };
    // With alpha 128 the source weighs 128/255, about 0.502: red becomes 255 * 0.502 = 128 and
    // blue 200 * 0.498 = 99.6, rounded to 100. Modulating gives blue 128 * 200 / 255 = 100.4,
    // again 100, while red and green are multiplied by the target's 0. The two alpha test cases
    // use alpha 128 against reference 128, the one value where GREATER and GREATEREQUAL differ.
    const Case cases[] = {
        {"src alpha blend", 1, D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA, 0, D3DCMP_ALWAYS, 0,
         D3DCOLOR_ARGB(128, 255, 0, 0), D3DCOLOR_XRGB(128, 0, 100)},
        {"additive", 1, D3DBLEND_ONE, D3DBLEND_ONE, 0, D3DCMP_ALWAYS, 0, D3DCOLOR_ARGB(255, 0, 100, 0),
         D3DCOLOR_XRGB(0, 100, 200)},
        {"modulate with destination", 1, D3DBLEND_DESTCOLOR, D3DBLEND_ZERO, 0, D3DCMP_ALWAYS, 0,
         D3DCOLOR_ARGB(255, 255, 255, 128), D3DCOLOR_XRGB(0, 0, 100)},
        {"alpha test rejects", 0, D3DBLEND_ONE, D3DBLEND_ZERO, 1, D3DCMP_GREATER, 128, D3DCOLOR_ARGB(128, 255, 255, 255),
         D3DCOLOR_XRGB(0, 0, 200)},
        {"alpha test passes", 0, D3DBLEND_ONE, D3DBLEND_ZERO, 1, D3DCMP_GREATEREQUAL, 128,
         D3DCOLOR_ARGB(128, 255, 255, 255), D3DCOLOR_XRGB(255, 255, 255)},
    };
    float x = 0;
    for (const Case& c : cases) {
        device->SetRenderState(D3DRS_ALPHABLENDENABLE, c.blend);
        device->SetRenderState(D3DRS_SRCBLEND, c.src);
        device->SetRenderState(D3DRS_DESTBLEND, c.dst);
        device->SetRenderState(D3DRS_ALPHATESTENABLE, c.test);
        device->SetRenderState(D3DRS_ALPHAFUNC, c.func);
        device->SetRenderState(D3DRS_ALPHAREF, c.ref);
        DrawScreenRect(x, 0, x + 8, 8, c.drawn);
        // Reads near the middle of the square. ColorNear's default tolerance is used here because
        // blending rounds.
        EXPECT_TRUE(ColorNear(Pixel(static_cast<UINT>(x) + 4, 4), c.expected)) << c.name;
        x += 8;
    }
}

// 8-bit texels keep their channels in GL, and X8R8G8B8 ones are opaque
// whatever their unused byte holds.
TEST_F(GLDeviceTest, EightBitTexelsKeepTheirChannels) {
    struct Case {
        D3DFORMAT format;
        D3DCOLOR texel, expected;
    };
    // The values 250, 120 and 10 differ so that swapped channels show. In the second case red
    // becomes 250 * 128 / 255 = 125 and the blue behind it 200 * 127 / 255 = 100. In the third the
    // unused byte is 0: read as alpha it would make the texel vanish and leave the background, so
    // getting the texel's own colour shows that it counts as opaque.
    const Case cases[] = {
        {D3DFMT_A8R8G8B8, D3DCOLOR_ARGB(255, 250, 120, 10), D3DCOLOR_XRGB(250, 120, 10)},
        {D3DFMT_A8R8G8B8, D3DCOLOR_ARGB(128, 250, 0, 0), D3DCOLOR_XRGB(125, 0, 100)},
        {D3DFMT_X8R8G8B8, D3DCOLOR_ARGB(0, 250, 120, 10), D3DCOLOR_XRGB(250, 120, 10)},
    };
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 200), 1.0f, 0);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    // Blending by source alpha makes the texture's alpha visible in the colour that is read back.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_SRCALPHA);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_INVSRCALPHA);
    float x = 0;
    for (const Case& c : cases) {
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        texture->LockRect(0, &locked, nullptr, 0);
        for (UINT y = 0; y < 4; ++y) {
            // Rows are found through Pitch, which may be larger than the four texels of a row.
            auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + y * locked.Pitch);
            for (UINT column = 0; column < 4; ++column) row[column] = c.texel;
        }
        texture->UnlockRect(0);
        device->SetTexture(0, texture);
        // The stage is left at its default of multiplying texture and vertex colour, so white
        // vertices let the texel through unchanged.
        DrawScreenRect(x, 0, x + 8, 8, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(static_cast<UINT>(x) + 4, 4), c.expected)) << "format " << c.format;
        device->SetTexture(0, nullptr);
        texture->Release();
        x += 8;
    }
}

// A lock of a rectangle has the next draw take only that rectangle of a
// texture the device holds: texels changed outside it behind the device's
// back still show as they were, those inside show as written.
TEST_F(GLDeviceTest, LockedRectanglesAloneAreTakenAgain) {
    // Each texel is drawn as a 4 by 4 block of pixels, which gives every texel a middle pixel to
    // read, away from its neighbours.
    constexpr UINT kTexels = 8, kScale = 4;
    // Red and green tell the texel's place and blue tells which write it came from: 100 for the
    // first fill, 200 for the change made without a lock, 250 for the locked rectangle and 50 for
    // the last fill. The largest product, 7 * 30 = 210, still fits a byte.
    const auto texelColor = [](UINT x, UINT y, BYTE blue) {
        return D3DCOLOR_XRGB(static_cast<BYTE>(x * 30), static_cast<BYTE>(y * 30), blue);
    };
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(kTexels, kTexels, 1, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &texture, nullptr),
              D3D_OK);
    // Locks the given rectangle, or the whole level when it is null, and writes its texels. The
    // pointer from LockRect is to the rectangle's own first texel, so rows and columns are counted
    // from area.top and area.left, while the colour uses the place in the full texture.
    const auto fill = [&](const RECT* rect, BYTE blue) {
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, rect, 0), D3D_OK);
        const RECT all{0, 0, kTexels, kTexels};
        const RECT& area = rect ? *rect : all;
        for (long y = area.top; y < area.bottom; ++y) {
            auto* row = reinterpret_cast<D3DCOLOR*>(static_cast<BYTE*>(locked.pBits) + (y - area.top) * locked.Pitch);
            for (long x = area.left; x < area.right; ++x)
                row[x - area.left] = texelColor(static_cast<UINT>(x), static_cast<UINT>(y), blue);
        }
        texture->UnlockRect(0);
    };
    fill(nullptr, 100);
    device->SetRenderState(D3DRS_ZENABLE, D3DZB_FALSE);
    device->SetTexture(0, texture);
    // This draw makes the device take the whole texture with blue 100, the state that later draws
    // must still show outside the locked rectangle.
    DrawScreenRect(0, 0, kTexels * kScale, kTexels * kScale, 0xFFFFFFFF);

    // Every texel changed in memory, without a lock: the device is not told.
    BaseTexture* held = AsBaseTexture(texture);
    // The surface behind the interface is needed because its bytes can be written without going
    // through LockRect.
    ASSERT_NE(held, nullptr);
    Surface* level = held->SurfaceAt(0, 0);
    for (UINT y = 0; y < kTexels; ++y)
        for (UINT x = 0; x < kTexels; ++x) {
            const D3DCOLOR changed = texelColor(x, y, 200);
            // The offset is y * Pitch + x * 4, four bytes to a texel. No lock takes place, so
            // nothing marks these texels as changed.
            std::memcpy(level->Bytes().data() + y * level->Pitch() + x * 4, &changed, 4);
        }
    // Columns 2 to 4 and rows 3 to 6, twelve texels in all. The sides differ, so left and top or
    // right and bottom cannot be mixed up unnoticed.
    const RECT rect{2, 3, 5, 7};
    fill(&rect, 250);
    // The dirty rectangle is looked at before the next draw, while it still describes the lock
    // just made.
    ASSERT_NE(held->DirtyRect(), nullptr);
    EXPECT_EQ(held->DirtyRect()->left, 2);
    EXPECT_EQ(held->DirtyRect()->bottom, 7);
    DrawScreenRect(0, 0, kTexels * kScale, kTexels * kScale, 0xFFFFFFFF);
    for (UINT y = 0; y < kTexels; ++y)
        for (UINT x = 0; x < kTexels; ++x) {
            const bool inside = static_cast<long>(x) >= rect.left && static_cast<long>(x) < rect.right &&
                                static_cast<long>(y) >= rect.top && static_cast<long>(y) < rect.bottom;
            // Reads the middle of the block: texel 5 is read at pixel 5 * 4 + 2 = 22. Outside the
            // rectangle blue must still be 100; a value of 200 there would mean that the draw took
            // more of the texture than was locked.
            EXPECT_TRUE(ColorNear(Pixel(x * kScale + kScale / 2, y * kScale + kScale / 2),
                                  texelColor(x, y, inside ? 250 : 100)))
                << "texel " << x << ", " << y;
        }
    // A lock of the whole has the whole taken again.
    fill(nullptr, 50);
    EXPECT_EQ(held->DirtyRect()->right, static_cast<long>(kTexels));
    DrawScreenRect(0, 0, kTexels * kScale, kTexels * kScale, 0xFFFFFFFF);
    // Texel (0, 0) lies outside the earlier rectangle, so blue 50 here shows that the dirty area
    // really grew to the whole texture.
    EXPECT_TRUE(ColorNear(Pixel(kScale / 2, kScale / 2), texelColor(0, 0, 50)));
    device->SetTexture(0, nullptr);
    texture->Release();
}

// Rendering into a texture and then sampling it must keep the picture the right way up. The target
// gets a red top and a blue bottom, so a picture turned over between GL's rows and Direct3D's
// would swap the two final checks.
TEST_F(GLDeviceTest, RenderTargetTexturesCanBeSampled) {
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(16, 16, 1, D3DUSAGE_RENDERTARGET, D3DFMT_A8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr), D3D_OK);
    IDirect3DSurface9* surface = nullptr;
    IDirect3DSurface9* back = nullptr;
    target->GetSurfaceLevel(0, &surface);
    device->GetRenderTarget(0, &back);
    // Setting a render target also resets the viewport to the target's full size, so the first
    // clear covers all 16 by 16 pixels.
    device->SetRenderTarget(0, surface);
    // No depth surface is bound again in this test, so the final draw is not depth tested either.
    device->SetDepthStencilSurface(nullptr);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 255), 1.0f, 0);
    const D3DRECT top = {0, 0, 16, 8};
    device->Clear(1, &top, D3DCLEAR_TARGET, D3DCOLOR_XRGB(255, 0, 0), 1.0f, 0);
    // The back buffer returns before the texture is bound, so the texture is never drawn to and
    // sampled at once.
    device->SetRenderTarget(0, back);
    device->SetTexture(0, target);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    DrawFullScreen(0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(32, 8), D3DCOLOR_XRGB(255, 0, 0))) << "the top half of the target";
    EXPECT_TRUE(ColorNear(Pixel(32, 56), D3DCOLOR_XRGB(0, 0, 255)));
    device->SetTexture(0, nullptr);
    surface->Release();
    back->Release();
    target->Release();
}

// A DXT1 level of 4 by 4 texels is a single block of 8 bytes, so one copy fills all of it. The
// first two bytes are little-endian: E0 07 reads as 0x07E0, where the six green bits are set and
// no others.
TEST_F(GLDeviceTest, CompressedTexturesUploadAsBlocks) {
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(device->CreateTexture(4, 4, 1, 0, D3DFMT_DXT1, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    // One block: colour 0 pure green (565), colour 1 black, every index 0.
    const BYTE block[8] = {0xE0, 0x07, 0x00, 0x00, 0, 0, 0, 0};
    std::memcpy(locked.pBits, block, 8);
    texture->UnlockRect(0);
    device->SetTexture(0, texture);
    // SELECTARG1 shows the texture's colour alone, as the stage's first argument is the texture by
    // default.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    DrawFullScreen(0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(20, 20), D3DCOLOR_XRGB(0, 255, 0)));
    device->SetTexture(0, nullptr);
    texture->Release();
}

// Pixels copied from system memory must arrive in place and unchanged in both kinds of
// destination, the back buffer and a level of a target texture. The colour (1, 2, 3) has three
// different values, so an exact comparison also catches swapped channels.
TEST_F(GLDeviceTest, UpdateSurfaceWritesIntoTheBackBuffer) {
    IDirect3DSurface9* source = nullptr;
    ASSERT_EQ(device->CreateOffscreenPlainSurface(4, 4, D3DFMT_X8R8G8B8, D3DPOOL_SYSTEMMEM, &source, nullptr), D3D_OK);
    D3DLOCKED_RECT locked;
    source->LockRect(&locked, nullptr, 0);
    for (int i = 0; i < 16; ++i) static_cast<D3DCOLOR*>(locked.pBits)[i] = D3DCOLOR_XRGB(1, 2, 3);
    source->UnlockRect();
    IDirect3DSurface9* back = nullptr;
    device->GetRenderTarget(0, &back);
    // A null source rectangle means the whole 4 by 4 surface, so it lands on columns 10 to 13 and
    // rows 12 to 15. The checks read two opposite corners and then the first pixel beyond the
    // right edge.
    const POINT at = {10, 12};
    ASSERT_EQ(device->UpdateSurface(source, nullptr, back, &at), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(10, 12), D3DCOLOR_XRGB(1, 2, 3), 0));
    EXPECT_TRUE(ColorNear(Pixel(13, 15), D3DCOLOR_XRGB(1, 2, 3), 0));
    EXPECT_TRUE(ColorNear(Pixel(14, 15), 0xFF000000, 0));
    // A level of a target texture takes the pixels too.
    IDirect3DTexture9* target = nullptr;
    ASSERT_EQ(device->CreateTexture(8, 8, 1, D3DUSAGE_RENDERTARGET, D3DFMT_X8R8G8B8, D3DPOOL_DEFAULT, &target, nullptr), D3D_OK);
    IDirect3DSurface9* level = nullptr;
    target->GetSurfaceLevel(0, &level);
    device->SetRenderTarget(0, level);
    // The level is cleared to black first so that the part the update does not touch has a known
    // colour.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 0), 1.0f, 0);
    const POINT corner = {0, 0};
    // The update fills only the upper left quarter of the 8 by 8 level. Stretched over the screen,
    // that quarter holds (4, 4) while (60, 60) lies in the black rest, so rows stored the wrong
    // way up would be noticed.
    ASSERT_EQ(device->UpdateSurface(source, nullptr, level, &corner), D3D_OK);
    device->SetRenderTarget(0, back);
    device->SetTexture(0, target);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    DrawFullScreen(0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(1, 2, 3), 0)) << "the updated corner of the target texture";
    EXPECT_TRUE(ColorNear(Pixel(60, 60), 0xFF000000, 0));
    device->SetTexture(0, nullptr);
    level->Release();
    target->Release();
    back->Release();
    source->Release();
}

// After the reset the back buffer is 32 by 16, and Pixel(31, 15) is its last pixel. The depth
// clear must be refused because no depth surface is bound any more, and the device must still be
// able to present.
TEST_F(GLDeviceTest, ResetResizesTheBackBuffer) {
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = 32;
    pp.BackBufferHeight = 16;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(9, 9, 9), 1.0f, 0);
    EXPECT_EQ(device->Clear(0, nullptr, D3DCLEAR_ZBUFFER, 0, 1.0f, 0), D3DERR_INVALIDCALL) << "no depth buffer now";
    EXPECT_TRUE(ColorNear(Pixel(31, 15), D3DCOLOR_XRGB(9, 9, 9), 0));
    EXPECT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
}


// The device sends GL only what changed since its last draw; each case draws
// twice in a row with something changed between, or after a clear, a reset or
// a switch of program, and the second draw must see the change.
TEST_F(GLDeviceTest, DrawsSeeEveryChangeSinceTheLastDraw) {
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_SELECTARG2);
    DrawScreenRect(0, 0, 8, 8, D3DCOLOR_XRGB(200, 0, 0));
    // Blending that keeps the destination, then off again.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    // The factors ZERO and ONE drop the source and keep the target, so the green draw must leave
    // the red there. With blending off again, the same green must replace it.
    device->SetRenderState(D3DRS_SRCBLEND, D3DBLEND_ZERO);
    device->SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    DrawScreenRect(0, 0, 8, 8, D3DCOLOR_XRGB(0, 200, 0));
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(200, 0, 0), 0)) << "blending turned on";
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 0);
    DrawScreenRect(0, 0, 8, 8, D3DCOLOR_XRGB(0, 200, 0));
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(0, 200, 0), 0)) << "blending turned off";

    // A clear writes every channel, but draws after it keep the write mask.
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0);
    // This draw puts the empty write mask to use before the clear, which then has to write all
    // channels and give the mask back. If it stayed lifted, the next draw would turn the grey into
    // blue.
    DrawScreenRect(0, 0, 8, 8, D3DCOLOR_XRGB(0, 0, 200));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(50, 50, 50), 1.0f, 0);
    DrawScreenRect(0, 0, 8, 8, D3DCOLOR_XRGB(0, 0, 200));
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(50, 50, 50), 0)) << "write mask after a clear";
    device->SetRenderState(D3DRS_COLORWRITEENABLE, 0xF);

    // Uniforms belong to each program: the texture factor changes while
    // another program is in use, then its own program comes back.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TFACTOR);
    // Selecting the first argument makes the texture factor the colour of the draw, whatever the
    // vertex colour is.
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_XRGB(10, 20, 30));
    DrawScreenRect(8, 0, 16, 8, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(12, 4), D3DCOLOR_XRGB(10, 20, 30), 1));
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // The factor changes while the draw in use does not read it. The draw after the switch back
    // must still pick up (90, 80, 70), not the (10, 20, 30) its program was last given.
    device->SetRenderState(D3DRS_TEXTUREFACTOR, D3DCOLOR_XRGB(90, 80, 70));
    DrawScreenRect(8, 0, 16, 8, D3DCOLOR_XRGB(1, 2, 3));
    EXPECT_TRUE(ColorNear(Pixel(12, 4), D3DCOLOR_XRGB(1, 2, 3), 0)) << "program switched";
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
    DrawScreenRect(8, 0, 16, 8, 0xFFFFFFFF);
    EXPECT_TRUE(ColorNear(Pixel(12, 4), D3DCOLOR_XRGB(90, 80, 70), 1)) << "program switched back";

    // Textures alternate at one stage, each read back between draws.
    IDirect3DTexture9* textures[2] = {SolidTexture(D3DCOLOR_XRGB(255, 255, 0)), SolidTexture(D3DCOLOR_XRGB(0, 255, 255))};
    // The stage still selects its first argument, so the square now takes the colour of the bound
    // texture.
    device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    for (int i = 0; i < 4; ++i) {
        // Even rounds bind the yellow texture and odd rounds the cyan one. Reading a pixel in
        // every round puts a read-back between the draws, which must not disturb the texture that
        // the next draw uses.
        device->SetTexture(0, textures[i & 1]);
        DrawScreenRect(16, 0, 24, 8, 0xFFFFFFFF);
        EXPECT_TRUE(ColorNear(Pixel(20, 4), i & 1 ? D3DCOLOR_XRGB(0, 255, 255) : D3DCOLOR_XRGB(255, 255, 0), 0)) << i;
    }
    device->SetTexture(0, nullptr);
    for (IDirect3DTexture9* texture : textures) texture->Release();

    // After a reset the defaults hold again, whatever was sent before it.
    device->SetRenderState(D3DRS_ALPHABLENDENABLE, 1);
    DrawScreenRect(24, 0, 32, 8, D3DCOLOR_XRGB(0, 200, 0));
    D3DPRESENT_PARAMETERS pp;
    pp.BackBufferWidth = kSize;
    pp.BackBufferHeight = kSize;
    pp.BackBufferFormat = D3DFMT_X8R8G8B8;
    pp.Windowed = 1;
    pp.Flags = D3DPRESENTFLAG_LOCKABLE_BACKBUFFER;
    ASSERT_EQ(device->Reset(&pp), D3D_OK);
    device->Clear(0, nullptr, D3DCLEAR_TARGET, D3DCOLOR_XRGB(0, 0, 100), 1.0f, 0);
    // The reset brought back the defaults, which are lighting on, counter-clockwise culling and a
    // modulating first stage, so the states this draw counts on are set again.
    device->SetRenderState(D3DRS_LIGHTING, 0);
    device->SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // Had the old blending survived the reset, the square would keep the cleared blue. With
    // blending off the alpha of 0 has no effect and red is written in full.
    DrawScreenRect(24, 0, 32, 8, D3DCOLOR_ARGB(0, 200, 0, 0));
    EXPECT_TRUE(ColorNear(Pixel(28, 4), D3DCOLOR_XRGB(200, 0, 0), 0)) << "blending is off after a reset";
}

// Draws that follow without any state call still see what changed in the
// contents of the bound texture and vertex buffer, and where a plain draw starts.
TEST_F(GLDeviceTest, DrawsWithoutStateCallsSeeChangedContents) {
    // Two quads as strips: the first over x 0..8, the second over x 8..16.
    auto fill = [](IDirect3DVertexBuffer9* buffer, float shift) {
        ScreenVertex* v = nullptr;
        ASSERT_EQ(buffer->Lock(0, 0, reinterpret_cast<void**>(&v), 0), D3D_OK);
        for (int quad = 0; quad < 2; ++quad) {
            const float x = shift + 8.0f * static_cast<float>(quad);
            v[quad * 4 + 0] = {x, 0, 0.5f, 1, 0xFFFFFFFF, 0, 0};
            v[quad * 4 + 1] = {x + 8, 0, 0.5f, 1, 0xFFFFFFFF, 1, 0};
            v[quad * 4 + 2] = {x, 8, 0.5f, 1, 0xFFFFFFFF, 0, 1};
            v[quad * 4 + 3] = {x + 8, 8, 0.5f, 1, 0xFFFFFFFF, 1, 1};
        }
        buffer->Unlock();
    };
    IDirect3DVertexBuffer9* vertices = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(8 * sizeof(ScreenVertex), 0, 0, D3DPOOL_MANAGED, &vertices, nullptr), D3D_OK);
    fill(vertices, 0.0f);
    IDirect3DIndexBuffer9* indices = nullptr;
    ASSERT_EQ(device->CreateIndexBuffer(4 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &indices, nullptr), D3D_OK);
    WORD* index = nullptr;
    indices->Lock(0, 0, reinterpret_cast<void**>(&index), 0);
    for (WORD i = 0; i < 4; ++i) index[i] = i;
    indices->Unlock();
    IDirect3DTexture9* texture = SolidTexture(D3DCOLOR_XRGB(200, 0, 0));
    // The format matches ScreenVertex: position with rhw, colour and one pair of texture
    // coordinates. The vertices are white, so the default modulating stage shows the texture's
    // colour.
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    device->SetStreamSource(0, vertices, 0, sizeof(ScreenVertex));
    device->SetIndices(indices);
    device->SetTexture(0, texture);

    // All state is in place now. From here to the clean-up only contents and draw arguments
    // change, so the device cannot rely on a state call to tell it that something is new.
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(200, 0, 0), 0)) << "first draw";

    D3DLOCKED_RECT locked;
    texture->LockRect(0, &locked, nullptr, 0);
    // Rewrites the texture while it stays bound; only the lock and unlock tell the device about
    // it.
    for (int i = 0; i < 16; ++i) static_cast<D3DCOLOR*>(locked.pBits)[i] = D3DCOLOR_XRGB(0, 200, 0);
    texture->UnlockRect(0);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(4, 4), D3DCOLOR_XRGB(0, 200, 0), 0)) << "texels written since the last draw";

    // The same buffer now holds the quads 16 pixels further right. Green at x = 20 can only come
    // from the new vertices, as nothing was drawn there before.
    fill(vertices, 16.0f);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(20, 4), D3DCOLOR_XRGB(0, 200, 0), 0)) << "vertices written since the last draw";
    EXPECT_TRUE(ColorNear(Pixel(28, 4), 0xFF000000u, 0)) << "the second quad is not drawn yet";

    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2), D3D_OK);
    // Two plain draws in a row differ only in their first vertex. If the second kept starting at
    // vertex 0, x = 28 would stay black.
    ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(28, 4), D3DCOLOR_XRGB(0, 200, 0), 0)) << "a plain draw from another vertex";
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    // The indexed draw must count from vertex 0 again. If the start at vertex 4 lingered, the quad
    // would appear at x = 28 instead of x = 20.
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(20, 4), D3DCOLOR_XRGB(0, 200, 0), 0)) << "indexed again after a plain draw";
    EXPECT_TRUE(ColorNear(Pixel(28, 4), 0xFF000000u, 0)) << "indexed again after a plain draw";

    device->SetTexture(0, nullptr);
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    texture->Release();
    indices->Release();
    vertices->Release();
}

// Shows what LinkProgram gives back on failure: a program named 0 and an error text. For a compile
// failure that text ends with a line break and the full source that failed, so the log can be read
// beside it.
TEST_F(GLDeviceTest, FailedProgramsReportTheirLog) {
    const std::string vertex = "#version 330 core\nvoid main() { gl_Position = vec4(0.0); }\n";
    const std::string fragment = "#version 330 core\nout vec4 color;\nvoid main() { color = vec4(1.0); }\n";
    // Assigning to an undeclared name fails in either kind of shader, so one source serves both
    // compile cases.
    const std::string broken = "#version 330 core\nvoid main() { undeclared = 1.0; }\n";
    // Compiles, but a fragment shader without main cannot be linked, which makes the failure come
    // from the link step.
    const std::string withoutMain = "#version 330 core\nout vec4 color;\n";
    struct Case {
        const char* name;
        std::string vertex, fragment;
        std::string source;  // the source a compile log ends with; empty for a link log
    };
    const Case cases[] = {
        {"vertex compile", broken, fragment, broken},
        {"fragment compile", vertex, broken, broken},
        {"link", vertex, withoutMain, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        GLProgram program = LinkProgram(c.vertex, c.fragment, &error);
        EXPECT_EQ(program.name, 0u);
        // The text must be longer than the source and its line break, so some log comes before
        // them. This is asserted because the subtraction below would wrap round on a shorter text.
        ASSERT_GT(error.size(), c.source.size() + 1);
        if (!c.source.empty()) {
            EXPECT_EQ(error.substr(error.size() - c.source.size() - 1), "\n" + c.source);
        }
    }
    std::string error;
    // The same two sources that served as the sound half of the failing pairs must link together
    // and leave the error text empty.
    GLProgram program = LinkProgram(vertex, fragment, &error);
    EXPECT_NE(program.name, 0u);
    EXPECT_EQ(error, "");
    DeleteProgram(&program);
}

// Each vertex buffer keeps its own inputs and index buffer between draws of
// other buffers, and an input one buffer fed falls back to its default for a
// buffer that does not feed it, however the draws alternate.
TEST_F(GLDeviceTest, DrawsAlternatingBuffersKeepEachOnesInputs) {
    // Position alone, with no colour. Drawing this layout makes the device fall back to the
    // default colour, white.
    struct PlainVertex {
        float x, y, z, rhw;
    };
    // Makes an 8 by 8 quad at the given x as a strip. Both layouts get a buffer sized for the
    // larger ScreenVertex; only the writing differs.
    auto quadBuffer = [&](float x, D3DCOLOR color, bool colored) {
        IDirect3DVertexBuffer9* buffer = nullptr;
        EXPECT_EQ(device->CreateVertexBuffer(4 * sizeof(ScreenVertex), 0, 0, D3DPOOL_MANAGED, &buffer, nullptr), D3D_OK);
        void* bytes = nullptr;
        buffer->Lock(0, 0, &bytes, 0);
        for (int i = 0; i < 4; ++i) {
            // Bit 0 of i picks the column and bit 1 the row: i = 2 gives (x, 8), the lower left
            // corner.
            const float vx = x + 8.0f * static_cast<float>(i & 1), vy = 8.0f * static_cast<float>(i >> 1);
            if (colored) static_cast<ScreenVertex*>(bytes)[i] = {vx, vy, 0.5f, 1, color, 0, 0};
            else static_cast<PlainVertex*>(bytes)[i] = {vx, vy, 0.5f, 1};
        }
        buffer->Unlock();
        return buffer;
    };
    auto indexBuffer = [&](const std::array<WORD, 4>& order) {
        IDirect3DIndexBuffer9* buffer = nullptr;
        EXPECT_EQ(device->CreateIndexBuffer(4 * sizeof(WORD), 0, D3DFMT_INDEX16, D3DPOOL_MANAGED, &buffer, nullptr),
                  D3D_OK);
        void* bytes = nullptr;
        buffer->Lock(0, 0, &bytes, 0);
        std::memcpy(bytes, order.data(), sizeof(WORD) * 4);
        buffer->Unlock();
        return buffer;
    };
    constexpr DWORD kColored = D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1;
    constexpr DWORD kPlain = D3DFVF_XYZRHW;
    IDirect3DVertexBuffer9* red = quadBuffer(0, D3DCOLOR_XRGB(200, 0, 0), true);
    IDirect3DVertexBuffer9* plain = quadBuffer(8, 0, false);
    // The second index buffer draws only the quad's first triangle (upper left half).
    IDirect3DIndexBuffer9* whole = indexBuffer({0, 1, 2, 3});
    // As a strip, 0, 1, 2, 2 gives the triangle 0, 1, 2 and then one with two equal corners, which
    // covers nothing. Pixels near the lower right corner therefore tell which index buffer a draw
    // used.
    IDirect3DIndexBuffer9* half = indexBuffer({0, 1, 2, 2});
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    // The stride follows the vertex format, so format, stream and indices change together for each
    // draw.
    auto draw = [&](IDirect3DVertexBuffer9* buffer, DWORD fvf, IDirect3DIndexBuffer9* indices) {
        device->SetFVF(fvf);
        device->SetStreamSource(0, buffer, 0, fvf == kColored ? sizeof(ScreenVertex) : sizeof(PlainVertex));
        device->SetIndices(indices);
        ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    };
    const D3DCOLOR black = 0xFF000000u, white = 0xFFFFFFFFu, redColor = D3DCOLOR_XRGB(200, 0, 0);
    for (int round = 0; round < 2; ++round) {
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        // The index buffers trade places in the second round. Pixels (7, 7) and (15, 7) lie in the
        // second triangles, so in round 0 the first is red and the second black, and in round 1
        // black and white. A vertex buffer that kept its index buffer from the round before would
        // fail here.
        draw(red, kColored, round == 0 ? whole : half);
        draw(plain, kPlain, round == 0 ? half : whole);
        EXPECT_TRUE(ColorNear(Pixel(1, 1), redColor, 0)) << round;
        EXPECT_TRUE(ColorNear(Pixel(7, 7), round == 0 ? redColor : black, 0)) << round;
        EXPECT_TRUE(ColorNear(Pixel(9, 1), white, 0)) << "default colour after a buffer that fed it, round " << round;
        EXPECT_TRUE(ColorNear(Pixel(15, 7), round == 0 ? black : white, 0)) << round;
    }
    // A user-pointer draw between two draws of the same buffer.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    draw(red, kColored, whole);
    // This draw feeds its vertices from memory in between. The red buffer must then get its own
    // inputs back, although the half draw that follows cannot change (7, 7), which stays red from
    // the first one.
    DrawScreenRect(16, 0, 24, 8, D3DCOLOR_XRGB(0, 0, 200));
    draw(red, kColored, half);
    EXPECT_TRUE(ColorNear(Pixel(20, 4), D3DCOLOR_XRGB(0, 0, 200), 0));
    EXPECT_TRUE(ColorNear(Pixel(7, 7), redColor, 0)) << "first draw of the buffer";
    // The colour buffer read without its colour: the default comes back for it too.
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    device->SetFVF(kPlain);
    // The stride stays that of ScreenVertex, so the positions are still found, but the format no
    // longer names the colour. The red in the buffer must be ignored and white used.
    device->SetStreamSource(0, red, 0, sizeof(ScreenVertex));
    device->SetIndices(whole);
    ASSERT_EQ(device->DrawIndexedPrimitive(D3DPT_TRIANGLESTRIP, 0, 0, 4, 0, 2), D3D_OK);
    EXPECT_TRUE(ColorNear(Pixel(7, 7), white, 0)) << "same buffer, declaration without colour";
    draw(red, kColored, whole);
    EXPECT_TRUE(ColorNear(Pixel(7, 7), redColor, 0)) << "same buffer, colour again";

    // The buffer of the bound array goes; a new one (that may get its name) draws on its own.
    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    red->Release();
    whole->Release();
    // The new quad stands at x 24..32, away from the old ones, and its colour differs from the
    // released buffer's, so inputs left over from that buffer would show.
    IDirect3DVertexBuffer9* green = quadBuffer(24, D3DCOLOR_XRGB(0, 200, 0), true);
    IDirect3DIndexBuffer9* again = indexBuffer({0, 1, 2, 3});
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    // Draws green, plain and green again, so that the new buffer is returned to after another has
    // been used. Pixel (31, 7) is the last one of its quad and needs both triangles.
    draw(green, kColored, again);
    draw(plain, kPlain, half);
    draw(green, kColored, again);
    EXPECT_TRUE(ColorNear(Pixel(31, 7), D3DCOLOR_XRGB(0, 200, 0), 0));
    EXPECT_TRUE(ColorNear(Pixel(9, 1), white, 0));

    device->SetStreamSource(0, nullptr, 0, 0);
    device->SetIndices(nullptr);
    green->Release();
    again->Release();
    plain->Release();
    half->Release();
}

}  // namespace

// A ring of quads in one dynamic buffer: draws queued before a lock keep the
// vertices they were given, the locked range's new bytes reach the next draw,
// and a lock that keeps the contents changes nothing outside its range,
// whatever the lock's flags. A no-overwrite lock promises that no queued draw
// reads its range, so only the other locks have one queued on it.
TEST_F(GLDeviceTest, LockedRangesReachDrawsAndKeepTheRestOfTheBuffer) {
    // Fills four vertices of an 8 by 8 quad in strip order; v may point into the middle of a
    // locked buffer.
    auto quad = [](ScreenVertex* v, float x, float y, D3DCOLOR color) {
        v[0] = {x, y, 0.5f, 1, color, 0, 0};
        v[1] = {x + 8, y, 0.5f, 1, color, 1, 0};
        v[2] = {x, y + 8, 0.5f, 1, color, 0, 1};
        v[3] = {x + 8, y + 8, 0.5f, 1, color, 1, 1};
    };
    constexpr UINT kQuadBytes = 4 * sizeof(ScreenVertex);
    const D3DCOLOR red = D3DCOLOR_XRGB(200, 0, 0), green = D3DCOLOR_XRGB(0, 200, 0), blue = D3DCOLOR_XRGB(0, 0, 200),
                   yellow = D3DCOLOR_XRGB(200, 200, 0), black = 0xFF000000u;
    // The field noOverwrite says that the lock promises not to touch vertices still in use, so the
    // test must not queue a draw of the middle quad first. The field keepsContents says that bytes
    // outside the locked range are still defined afterwards.
    struct Case {
        DWORD flags;
        bool noOverwrite;
        bool keepsContents;
    };
    // When DISCARD and NOOVERWRITE come together, the discard is expected to win: a queued draw of
    // the range keeps its old vertices, and the old contents are not relied on later.
    const Case cases[] = {{0, false, true},
                          {D3DLOCK_NOOVERWRITE, true, true},
                          {D3DLOCK_NOOVERWRITE | D3DLOCK_NOSYSLOCK, true, true},
                          {D3DLOCK_DONOTWAIT, false, true},
                          {D3DLOCK_DISCARD, false, false},
                          {D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE, false, false}};
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    // A quad takes four vertices, so quad 2 starts at vertex 8.
    auto drawQuad = [&](UINT index) { ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4 * index, 2), D3D_OK); };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        IDirect3DVertexBuffer9* ring = nullptr;
        ASSERT_EQ(device->CreateVertexBuffer(3 * kQuadBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                             &ring, nullptr),
                  D3D_OK);
        ScreenVertex* v = nullptr;
        ASSERT_EQ(ring->Lock(0, 0, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), D3D_OK);
        quad(v, 0, 0, red);
        quad(v + 4, 8, 0, green);
        quad(v + 8, 16, 0, blue);
        ring->Unlock();
        device->SetStreamSource(0, ring, 0, sizeof(ScreenVertex));
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
        // The outer quads are queued first and no pixel is read before the lock, so these draws
        // may still be waiting when the buffer changes.
        drawQuad(0);
        drawQuad(2);
        if (!c.noOverwrite) drawQuad(1);

        // The middle quad rewritten a row lower, while the draws are queued.
        ASSERT_EQ(ring->Lock(kQuadBytes, kQuadBytes, reinterpret_cast<void**>(&v), c.flags), D3D_OK);
        quad(v, 8, 8, yellow);
        ring->Unlock();
        drawQuad(1);
        EXPECT_TRUE(ColorNear(Pixel(4, 4), red, 0)) << "queued draw before the locked range";
        EXPECT_TRUE(ColorNear(Pixel(20, 4), blue, 0)) << "queued draw after the locked range";
        // The old quad covered rows 0 to 7 and the new one covers rows 8 to 15, so the two do not
        // overlap. Green here means that the queued draw used the old vertices; for a no-overwrite
        // lock no such draw was made and the pixel is still the cleared black.
        EXPECT_TRUE(ColorNear(Pixel(12, 4), c.noOverwrite ? black : green, 0)) << "queued draw of the locked range";
        EXPECT_TRUE(ColorNear(Pixel(12, 12), yellow, 0)) << "draw of the locked range";

        // After a discard the outer quads have no defined contents, so only the other locks go on
        // to draw the whole buffer again.
        if (c.keepsContents) {
            device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
            for (UINT index = 0; index < 3; ++index) drawQuad(index);
            EXPECT_TRUE(ColorNear(Pixel(4, 4), red, 0)) << "before the locked range";
            EXPECT_TRUE(ColorNear(Pixel(20, 4), blue, 0)) << "after the locked range";
            EXPECT_TRUE(ColorNear(Pixel(12, 12), yellow, 0)) << "the locked range";
            EXPECT_TRUE(ColorNear(Pixel(12, 4), black, 0)) << "the old middle quad is gone";
        }
        device->SetStreamSource(0, nullptr, 0, 0);
        // With the stream unbound, a count of 0 shows that nothing else, neither the device nor a
        // draw it had queued, still holds the buffer.
        EXPECT_EQ(ring->Release(), 0u);
    }
}

// A dynamic buffer is uploaded only where its locks wrote: a first lock of a
// middle range, and a discard of another range later, each reach their draw
// at their own offset.
TEST_F(GLDeviceTest, DynamicBufferWrittenInPartsDrawsEachPart) {
    // One quad is the unit of every lock here. Quad 0 is never written and never drawn.
    constexpr UINT kQuadBytes = 4 * sizeof(ScreenVertex);
    const D3DCOLOR yellow = D3DCOLOR_XRGB(200, 200, 0), blue = D3DCOLOR_XRGB(0, 0, 200);
    auto quad = [](ScreenVertex* v, float x, D3DCOLOR color) {
        v[0] = {x, 0, 0.5f, 1, color, 0, 0};
        v[1] = {x + 8, 0, 0.5f, 1, color, 1, 0};
        v[2] = {x, 8, 0.5f, 1, color, 0, 1};
        v[3] = {x + 8, 8, 0.5f, 1, color, 1, 1};
    };
    device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG2);
    device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1);
    IDirect3DVertexBuffer9* ring = nullptr;
    ASSERT_EQ(device->CreateVertexBuffer(3 * kQuadBytes, D3DUSAGE_DYNAMIC | D3DUSAGE_WRITEONLY, 0, D3DPOOL_DEFAULT,
                                         &ring, nullptr),
              D3D_OK);
    // The buffer is bound before anything has been written to it, so both writes must reach a
    // buffer that is already in use as a stream.
    device->SetStreamSource(0, ring, 0, sizeof(ScreenVertex));
    device->Clear(0, nullptr, D3DCLEAR_TARGET, 0, 1.0f, 0);
    struct Write {
        UINT quad;
        float x;
        D3DCOLOR color;
    };
    // Quad 1 goes first, so the first bytes the buffer receives do not start at offset 0. Quad 2
    // then follows with a second discard and a different range.
    for (const Write& w : {Write{1, 8, yellow}, Write{2, 16, blue}}) {
        ScreenVertex* v = nullptr;
        // The lock's offset and the draw's first vertex must name the same place: quad 2 is locked
        // at byte 2 * kQuadBytes and drawn from vertex 8. Bytes uploaded at the start of the
        // buffer instead would leave the square black.
        ASSERT_EQ(ring->Lock(w.quad * kQuadBytes, kQuadBytes, reinterpret_cast<void**>(&v), D3DLOCK_DISCARD), D3D_OK);
        quad(v, w.x, w.color);
        ring->Unlock();
        ASSERT_EQ(device->DrawPrimitive(D3DPT_TRIANGLESTRIP, 4 * w.quad, 2), D3D_OK);
        // The quads stand side by side, so the second check at x = 20 cannot be met by what the
        // first draw left at x = 12.
        EXPECT_TRUE(ColorNear(Pixel(static_cast<int>(w.x) + 4, 4), w.color, 0)) << "quad " << w.quad;
    }
    device->SetStreamSource(0, nullptr, 0, 0);
    EXPECT_EQ(ring->Release(), 0u);
}
