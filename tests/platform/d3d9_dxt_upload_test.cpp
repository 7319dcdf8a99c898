/*
 * Compares the device's decoding of compressed textures with that of the squish library. For each
 * format, the same random blocks go through squish into an expected RGBA image and into a texture
 * drawn over the back buffer. Colour and alpha are drawn and compared separately, texel by texel,
 * within a small tolerance.
 */
#include <squish.h>

#include <random>
#include <vector>

#include "tests/platform/d3d9_gl_fixture.h"

namespace {

// Compressed textures read back through the OpenGL device against the
// decoder of the squish library: random blocks of each DXT format, drawn one
// texel per pixel with point sampling, colour and alpha in two draws.
TEST_F(GLDeviceTest, CompressedBlocksDecodeAsTheReferenceDecoderDoes) {
    struct Case {
        const char* name;
        D3DFORMAT format;
        int squishFlag;
        UINT blockBytes;
    };
    const Case cases[] = {
        {"DXT1", D3DFMT_DXT1, squish::kDxt1, 8},
        {"DXT3", D3DFMT_DXT3, squish::kDxt3, 16},
        {"DXT5", D3DFMT_DXT5, squish::kDxt5, 16},
    };
    // A fixed seed gives the same blocks on each run, so a failure can be repeated.
    std::mt19937 random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // DXT formats store blocks of 4 by 4 texels, hence the division by 4 in both directions.
        const UINT blocks = (kSize / 4) * (kSize / 4);
        std::vector<BYTE> data(blocks * c.blockBytes);
        for (BYTE& byte : data) byte = static_cast<BYTE>(random());
        std::vector<BYTE> expected(kSize * kSize * 4);
        squish::DecompressImage(expected.data(), kSize, kSize, data.data(), c.squishFlag);

        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(device->CreateTexture(kSize, kSize, 1, 0, c.format, D3DPOOL_MANAGED, &texture, nullptr), D3D_OK);
        D3DLOCKED_RECT locked;
        ASSERT_EQ(texture->LockRect(0, &locked, nullptr, 0), D3D_OK);
        const UINT rowBytes = (kSize / 4) * c.blockBytes;
        // Copies one row of blocks at a time, because the locked pitch may be larger than
        // rowBytes. A row here covers four texel rows.
        for (UINT row = 0; row < kSize / 4; ++row)
            std::memcpy(static_cast<BYTE*>(locked.pBits) + row * locked.Pitch, data.data() + row * rowBytes, rowBytes);
        texture->UnlockRect(0);
        device->SetTexture(0, texture);
        device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
        device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
        device->SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_SELECTARG1);
        for (const bool alpha : {false, true}) {
            SCOPED_TRACE(alpha ? "alpha" : "colour");
            // Alpha replication copies alpha into red, green and blue, so that it can be read from
            // the drawn colour.
            device->SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE | (alpha ? D3DTA_ALPHAREPLICATE : 0));
            // Pixel centres lie on whole coordinates: shifted by half a pixel, each samples its texel's centre.
            DrawScreenRect(-0.5f, -0.5f, kSize - 0.5f, kSize - 0.5f, 0xFFFFFFFF);
            const std::vector<D3DCOLOR> drawn = BackBufferPixels();
            int mismatches = 0;
            for (UINT y = 0; y < kSize; ++y) {
                for (UINT x = 0; x < kSize; ++x) {
                    const BYTE* e = &expected[(y * kSize + x) * 4];
                    // squish writes its bytes in the order red, green, blue, alpha, so e[3] is the
                    // alpha.
                    const D3DCOLOR want = alpha ? D3DCOLOR_XRGB(e[3], e[3], e[3]) : D3DCOLOR_XRGB(e[0], e[1], e[2]);
                    // Decoders may round the interpolated colours differently, hence the tolerance
                    // of 4.
                    const auto near = ColorNear(drawn[y * kSize + x], want, 4);
                    // Counts each mismatch but prints just the first four, which keeps a broken
                    // format from flooding the log.
                    if (!near && mismatches++ < 4) ADD_FAILURE() << "texel " << x << "," << y << ": " << near.message();
                }
            }
            EXPECT_EQ(mismatches, 0);
        }
        device->SetTexture(0, nullptr);
        texture->Release();
    }
}

}  // namespace
