/*
 * Checks pixel copies between palettized, RGB and RGBA images, and two helpers of UIImageElement.
 * Each test fills a source and a target with known bytes, runs one operation and then counts
 * changed bytes or compares the whole result. The last argument of BlitPixelData turns on the
 * colour key, whose meaning depends on the source: index 0 for palettized images, the top left
 * colour for RGB, and clear pixels for RGBA.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/object/object_ref.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

using Image = ObjectRef<UIImageElement>;

Image MakeImage(int iKind, int iWidth, int iHeight, uint8_t ucFill)
{
    Image spImage = new UIImageElement(iKind, iWidth, iHeight);
    const int iBytes = iKind == 0 ? 3 : iKind == 1 ? 4 : 1;
    // Fills the image as one block, which relies on its rows following each other without padding.
    std::memset(spImage->PixelAt(0, 0), ucFill, static_cast<size_t>(iWidth) * iHeight * iBytes);
    return spImage;
}

// The number of target bytes that differ from the fill value.
int Written(UIImageElement& kImage, int iBytes, uint8_t ucFill)
{
    // A copied byte equal to the fill value is not counted, so the tests pick source values that
    // differ from the target's fill.
    int iCount = 0;
    const uint8_t* puc = kImage.PixelAt(0, 0);
    for (uint32_t i = 0; i < kImage.GetWidth() * kImage.GetHeight() * iBytes; ++i)
        iCount += puc[i] != ucFill;
    return iCount;
}

TEST(Blit, ClipsToTheTargetOnEverySide)
{
    struct Case {
        int x, y;
        int written;
    };
    // A 10 by 10 palettized source of index 7 into a 100 by 50 target of 0.
    const Case akCases[] = {
        {0, 0, 100},   {95, 0, 50},  {100, 0, 0}, {500, 0, 0}, {0, 45, 50}, {0, 50, 0},
        {-3, 0, 70},   {0, -8, 20},  {-10, 0, 0}, {-4, -4, 36}, {-2147483647, 0, 0}, {0, -2147483647, 0},
    };
    // The written count is the visible part of the 10 by 10 source: at x 95 five columns remain,
    // giving 50; at -4,-4 a 6 by 6 piece remains, giving 36. The extreme negative positions check
    // that the clipping arithmetic does not wrap round.
    for (const Case& c : akCases) {
        Image spSource = MakeImage(NiPixelLayout::LAYOUT_PAL, 10, 10, 7);
        Image spTarget = MakeImage(NiPixelLayout::LAYOUT_PAL, 100, 50, 0);
        BlitPixelData(*spSource, *spTarget, c.x, c.y, 0, 0, 10, 10, false);
        EXPECT_EQ(Written(*spTarget, 1, 0), c.written) << c.x << "," << c.y;
    }
}

TEST(Blit, RefusesSourceRectanglesOutsideTheSource)
{
    // The values are left, top, right, bottom. In turn they are too wide, negative, reversed,
    // without width and without height. Such a rectangle is refused whole and not cut down to the
    // part that would fit.
    const int aiRects[][4] = {{0, 0, 11, 10}, {-1, 0, 5, 5}, {5, 0, 4, 5}, {0, 0, 0, 10}, {0, 3, 10, 3}};
    for (const auto& r : aiRects) {
        Image spSource = MakeImage(NiPixelLayout::LAYOUT_PAL, 10, 10, 7);
        Image spTarget = MakeImage(NiPixelLayout::LAYOUT_PAL, 20, 20, 0);
        BlitPixelData(*spSource, *spTarget, 0, 0, r[0], r[1], r[2], r[3], false);
        EXPECT_EQ(Written(*spTarget, 1, 0), 0) << r[0] << " " << r[1] << " " << r[2] << " " << r[3];
    }
}

TEST(Blit, PaletteIndexZeroIsTheKeyWhateverItsColour)
{
    Image spSource = MakeImage(NiPixelLayout::LAYOUT_PAL, 2, 1, 0);
    spSource->PixelAt(1, 0)[0] = 3;
    uint8_t* pucPalette = spSource->GetPaletteEntries();
    ASSERT_NE(pucPalette, nullptr);
    const uint8_t aucColor[4] = {10, 20, 30, 0};
    // Palette entries take 4 bytes each, so index 3 starts at byte 12.
    std::memcpy(pucPalette + 4 * 3, aucColor, 4);
    std::memcpy(pucPalette, aucColor, 4);  // the key index shares the colour

    Image spRgb = MakeImage(NiPixelLayout::LAYOUT_RGB, 2, 1, 99);
    BlitPixelData(*spSource, *spRgb, 0, 0, 0, 0, 2, 1, true);
    // The first pixel keeps its 99 although its colour equals that of the second: the key is
    // compared by index, before the palette is applied.
    const uint8_t aucRgb[6] = {99, 99, 99, 10, 20, 30};
    EXPECT_EQ(std::memcmp(spRgb->PixelAt(0, 0), aucRgb, 6), 0);

    Image spRgba = MakeImage(NiPixelLayout::LAYOUT_RGBA, 2, 1, 99);
    BlitPixelData(*spSource, *spRgba, 0, 0, 0, 0, 2, 1, false);
    // Without the key, index 0 is an ordinary colour. The alpha is written as 255 and not taken
    // from the palette entry, whose fourth byte is 0.
    const uint8_t aucRgba[8] = {10, 20, 30, 255, 10, 20, 30, 255};
    EXPECT_EQ(std::memcmp(spRgba->PixelAt(0, 0), aucRgba, 8), 0);

    Image spIndices = MakeImage(NiPixelLayout::LAYOUT_PAL, 2, 1, 9);
    // Between two palettized images the indices themselves are copied, with index 0 still skipped.
    BlitPixelData(*spSource, *spIndices, 0, 0, 0, 0, 2, 1, true);
    EXPECT_EQ(spIndices->PixelAt(0, 0)[0], 9);
    EXPECT_EQ(spIndices->PixelAt(1, 0)[0], 3);
}

TEST(Blit, KeyedRgbaCopyMakesPixelsOpaqueAndKeepsClearOnes)
{
    Image spSource = MakeImage(NiPixelLayout::LAYOUT_RGBA, 2, 1, 0);
    const uint8_t aucHalf[4] = {40, 50, 60, 128};
    std::memcpy(spSource->PixelAt(1, 0), aucHalf, 4);
    Image spTarget = MakeImage(NiPixelLayout::LAYOUT_RGBA, 2, 1, 200);
    BlitPixelData(*spSource, *spTarget, 0, 0, 0, 0, 2, 1, true);
    // The clear pixel is copied and replaces the 200s with zeros, unlike in the other keyed
    // copies, which leave the target alone. The half transparent one goes from alpha 128 to 255.
    const uint8_t aucExpected[8] = {0, 0, 0, 0, 40, 50, 60, 255};
    EXPECT_EQ(std::memcmp(spTarget->PixelAt(0, 0), aucExpected, 8), 0);
}

TEST(Blit, KeyedRgbSkipsTheTopLeftColour)
{
    Image spSource = MakeImage(NiPixelLayout::LAYOUT_RGB, 3, 1, 0);
    // The first pixel sets the key, and the third has the same colour, so both are skipped and
    // only the middle one is written, with full alpha.
    const uint8_t aucPixels[9] = {255, 0, 255, 1, 2, 3, 255, 0, 255};
    std::memcpy(spSource->PixelAt(0, 0), aucPixels, 9);
    Image spTarget = MakeImage(NiPixelLayout::LAYOUT_RGBA, 3, 1, 7);
    BlitPixelData(*spSource, *spTarget, 0, 0, 0, 0, 3, 1, true);
    const uint8_t aucExpected[12] = {7, 7, 7, 7, 1, 2, 3, 255, 7, 7, 7, 7};
    EXPECT_EQ(std::memcmp(spTarget->PixelAt(0, 0), aucExpected, 12), 0);
}

TEST(Blit, UnsupportedPairsLeaveTheTarget)
{
    Image spSource = MakeImage(NiPixelLayout::LAYOUT_RGBA, 4, 4, 5);
    Image spTarget = MakeImage(NiPixelLayout::LAYOUT_RGB, 4, 4, 0);
    // RGBA to RGB has no copy routine with or without the key, so both calls return with the
    // target untouched.
    BlitPixelData(*spSource, *spTarget, 0, 0, 0, 0, 4, 4, false);
    BlitPixelData(*spSource, *spTarget, 0, 0, 0, 0, 4, 4, true);
    EXPECT_EQ(Written(*spTarget, 3, 0), 0);
}

TEST(UIImageElement, ClearRectZerosTheRectangleOrTheWholeImage)
{
    Image spImage = MakeImage(NiPixelLayout::LAYOUT_RGB, 4, 3, 1);
    // Right and bottom are exclusive: columns 1 and 2 of row 1 are cleared, two pixels of 3 bytes,
    // which makes 6.
    spImage->ClearRect(1, 1, 3, 2);
    EXPECT_EQ(Written(*spImage, 3, 1), 6);
    EXPECT_EQ(spImage->PixelAt(1, 1)[0], 0);
    EXPECT_EQ(spImage->PixelAt(3, 1)[0], 1);
    // An all-zero rectangle means the whole image, not an empty area.
    spImage->ClearRect(0, 0, 0, 0);
    EXPECT_EQ(Written(*spImage, 3, 0), 0);
}

TEST(UIImageElement, CopyPaletteOnlyBetweenPalettizedImages)
{
    Image spFrom = MakeImage(NiPixelLayout::LAYOUT_PAL, 1, 1, 0);
    Image spTo = MakeImage(NiPixelLayout::LAYOUT_PAL, 1, 1, 0);
    // Uses the last of the 256 entries, so a copy that stopped early would be noticed.
    spFrom->GetPaletteEntries()[4 * 255 + 2] = 77;
    UIImageElement::CopyPalette(*spFrom, *spTo);
    EXPECT_EQ(spTo->GetPaletteEntries()[4 * 255 + 2], 77);
    Image spRgb = MakeImage(NiPixelLayout::LAYOUT_RGB, 1, 1, 0);
    UIImageElement::CopyPalette(*spFrom, *spRgb);
    EXPECT_EQ(spRgb->GetPaletteEntries(), nullptr);
}

}  // namespace
