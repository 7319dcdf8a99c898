/*
 * Checks the lookup functions for vertex layouts and pixel formats against sizes worked out by
 * hand, without a device. Vertex layouts are tried in both descriptions, FVF codes and element
 * declarations. The format test covers row pitch, surface size, mip levels and the lookup of an
 * unknown format.
 */
#include <gtest/gtest.h>

#include "platform/d3d9/format_info.h"
#include "platform/d3d9/vertex_layout.h"

namespace {

TEST(D3D9VertexLayoutTest, FvfCodesGiveElementsAndSizes) {
    struct Case {
        DWORD fvf;
        UINT size;
        size_t elements;
    };
    // XYZB3 is a position plus three weights, 24 bytes in two elements. With LASTBETA_UBYTE4 the
    // last of four betas becomes an element of packed indices: 12 + 12 + 4 = 28 bytes in three
    // elements.
    const Case cases[] = {
        {D3DFVF_XYZ, 12, 1},
        {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, 28, 3},
        {D3DFVF_XYZ | D3DFVF_NORMAL | D3DFVF_DIFFUSE | D3DFVF_TEX2, 44, 5},
        {D3DFVF_XYZB3 | D3DFVF_NORMAL | D3DFVF_TEX1, 44, 4},
        {D3DFVF_XYZ | D3DFVF_TEX1 | D3DFVF_TEXCOORDSIZE3(0), 24, 2},
        {D3DFVF_XYZB4 | D3DFVF_LASTBETA_UBYTE4, 12 + 12 + 4, 3},
        {D3DFVF_XYZ | D3DFVF_DIFFUSE | D3DFVF_SPECULAR | D3DFVF_TEX8, 12 + 8 + 64, 11},
        {0, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FVFVertexSize(c.fvf), c.size) << std::hex << c.fvf;
        EXPECT_EQ(ElementsFromFVF(c.fvf).size(), c.elements) << std::hex << c.fvf;
    }
    const auto blended = ElementsFromFVF(D3DFVF_XYZB3 | D3DFVF_NORMAL);
    ASSERT_EQ(blended.size(), 3u);
    EXPECT_EQ(blended[1].Usage, D3DDECLUSAGE_BLENDWEIGHT);
    EXPECT_EQ(blended[1].Type, D3DDECLTYPE_FLOAT3);
    EXPECT_EQ(blended[2].Offset, 24);
}

TEST(D3D9VertexLayoutTest, DeclarationTypeSizes) {
    const UINT sizes[] = {4, 8, 12, 16, 4, 4, 4, 8, 4, 4, 8, 4, 8, 4, 4, 4, 8};
    for (BYTE type = 0; type < 17; ++type) EXPECT_EQ(DeclTypeSize(type), sizes[type]) << int(type);
    EXPECT_EQ(DeclTypeSize(D3DDECLTYPE_UNUSED), 0u);
}

TEST(D3D9VertexLayoutTest, DeclarationsNeedAnEndMarker) {
    std::vector<D3DVERTEXELEMENT9> out;
    const D3DVERTEXELEMENT9 good[] = {{0, 0, D3DDECLTYPE_FLOAT3, 0, D3DDECLUSAGE_POSITION, 0},
                                      {1, 0, D3DDECLTYPE_D3DCOLOR, 0, D3DDECLUSAGE_COLOR, 0}, D3DDECL_END()};
    EXPECT_TRUE(ReadDeclaration(good, &out));
    EXPECT_EQ(out.size(), 2u);
    const D3DVERTEXELEMENT9 badType[] = {{0, 0, 40, 0, 0, 0}, D3DDECL_END()};
    EXPECT_FALSE(ReadDeclaration(badType, &out));
    // One element more than the longest declaration and no end marker, so the scan has to stop at
    // the limit.
    std::vector<D3DVERTEXELEMENT9> endless(MAXD3DDECLLENGTH + 1, good[0]);
    EXPECT_FALSE(ReadDeclaration(endless.data(), &out));
}

TEST(D3D9FormatInfoTest, PitchesOfPlainAndCompressedFormats) {
    EXPECT_EQ(FormatPitch(D3DFMT_A8R8G8B8, 10), 40u);
    EXPECT_EQ(FormatPitch(D3DFMT_R5G6B5, 10), 20u);
    // Compressed formats count in blocks of 4 by 4 texels: width 10 takes 3 blocks of 8 bytes, and
    // a 1 by 1 surface still takes a whole block of 16.
    EXPECT_EQ(FormatPitch(D3DFMT_DXT1, 10), 24u);
    EXPECT_EQ(FormatSurfaceBytes(D3DFMT_DXT5, 1, 1), 16u);
    EXPECT_EQ(FormatSurfaceBytes(D3DFMT_DXT3, 8, 8), 64u);
    // The longer side decides: 256 halves down to 1 in 9 levels.
    EXPECT_EQ(FullMipLevelCount(256, 16), 9u);
    EXPECT_TRUE(IsDepthFormat(D3DFMT_D24X4S4));
    EXPECT_EQ(FindFormatInfo(static_cast<D3DFORMAT>(999)), nullptr);
}

}  // namespace
