/*
 * Draws scroll arrows into small in-memory images and checks single pixels against the skin pixels
 * they must come from. The skin's pixel values encode their own coordinates, so a wrong source
 * offset shows up as a wrong value. The skin host is declared before any arrows and counts image
 * loads, which shows how long the shared skin lives. Clickable regions are compared as whole rows
 * of numbers read back from the panel.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"
#include "ui/framework/core/hot_region_panel.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/widgets/scroll_arrows.h"

namespace {

using Image = ObjectRef<UIImageElement>;

// Copies the three pixel bytes the same way the skin is written, so the result compares directly
// with SkinValue; the fourth byte stays zero from the initialiser.
uint32_t PixelOf(UIImageElement& kImage, int x, int y)
{
    uint32_t uiValue = 0;
    std::memcpy(&uiValue, kImage.PixelAt(static_cast<uint32_t>(x), static_cast<uint32_t>(y)), 3);
    return uiValue;
}

// A 16 by 40 24-bit skin whose every pixel tells where it came from; pixel
// (0, 0) is the colour key and is never copied.
uint32_t SkinValue(int x, int y) { return 0x400000u | static_cast<uint32_t>(x) << 8 | static_cast<uint32_t>(y + 1); }

// A host that hands out the skin image and the skin settings, counting loads.
class SkinHost : public RecordingHost {
public:
    ObjectRef<UIImageElement> LoadInterfaceImage(int iImage) override
    {
        loads.push_back(iImage);
        Image spSkin = new UIImageElement(0, 16, 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 16; ++x) {
                const uint32_t uiValue = x == 0 && y == 0 ? 0xFF00FFu : SkinValue(x, y);
                std::memcpy(spSkin->PixelAt(x, y), &uiValue, 3);
            }
        return spSkin;
    }
    // Answers just the three "inv" keys and gives 0 otherwise. On a 400-pixel-wide target the
    // offset 12 puts the arrows at x 388, and height 200 from y 30 ends at 230.
    int GetSkinSetting(const char* pcSection, const char* pcKey) override
    {
        const std::string kKey = std::string(pcSection) + "." + pcKey;
        return kKey == "inv.ScrollOffset" ? 12 : kKey == "inv.ScrollTop" ? 30 : kKey == "inv.ScrollHeight" ? 200 : 0;
    }

    std::vector<int> loads;
};

TEST(ScrollArrows, DrawsArrowsAndTheThumbOnlyAboveFortyPixels)
{
    SkinHost kHost;
    struct Case {
        int height;
        bool thumbDrawn;
    };
    for (const Case& c : {Case{40, false}, Case{41, true}}) {
        Image spTarget = new UIImageElement(0, 64, 80);
        ScrollArrows kArrows;
        kArrows.Init(spTarget, nullptr, 10, 5, c.height, true, 0);
        // Up arrow at (10, 5) from rows 0 to 16; down arrow at the bottom
        // from rows 24 to 40; the thumb at half the height from rows 0 to 8.
        EXPECT_EQ(PixelOf(*spTarget, 10 + 3, 5 + 2), SkinValue(3, 2));
        EXPECT_EQ(PixelOf(*spTarget, 10, 5), 0u) << "the key pixel is not copied";
        EXPECT_EQ(PixelOf(*spTarget, 10 + 3, 5 + c.height - 16 + 2), SkinValue(3, 26));
        // 40 / 2 and 41 / 2 are both 20, so both heights probe row 26. It lies below the up arrow
        // (rows 5 to 21) and above the down arrow (from 29 or 30).
        const int iThumbRow = 5 + c.height / 2 + 1;
        EXPECT_EQ(PixelOf(*spTarget, 10 + 3, iThumbRow), c.thumbDrawn ? SkinValue(3, 1) : 0u) << c.height;

        // Pressed parts come from the right half (the pressed thumb from
        // rows 8 to 16).
        kArrows.upPressed = 1;
        kArrows.thumbPressed = 1;
        kArrows.Draw();
        EXPECT_EQ(PixelOf(*spTarget, 10 + 3, 5 + 2), SkinValue(8 + 3, 2));
        if (c.thumbDrawn) {
            // The pressed thumb keeps its column and moves 8 rows down the skin (1 + 8 = 9), while
            // a pressed arrow moves 8 columns right.
            EXPECT_EQ(PixelOf(*spTarget, 10 + 3, iThumbRow), SkinValue(3, 9));
        }
        // Taking the press also clears the flags, hence the second call returns false.
        EXPECT_TRUE(kArrows.TakePressed());
        EXPECT_EQ(kArrows.upPressed + kArrows.thumbPressed, 0);
        EXPECT_FALSE(kArrows.TakePressed());
    }
    EXPECT_EQ(kHost.loads, (std::vector<int>{ScrollArrows::kSkinImage, ScrollArrows::kSkinImage}))
        << "each run's arrows loaded the skin once and released it at the end";
}

TEST(ScrollArrows, RegionsAndSkinPlacement)
{
    SkinHost kHost;
    Image spTarget = new UIImageElement(0, 400, 300);
    HotRegionPanel kPanel(spTarget, 0);
    {
        // Both arrows must die at the end of this scope, or the third one below would reuse the
        // loaded skin.
        ScrollArrows kFirst;
        kFirst.Init(spTarget, &kPanel, 100, 20, 51, true, 2);
        ScrollArrows kSecond;
        kSecond.CreateFromSkin(spTarget, nullptr, "inv");
        kSecond.AddRegionsTo(kPanel);
        EXPECT_EQ(kHost.loads.size(), 1u) << "the skin image is shared";
    }
    struct Expected {
        int x0, x1, y0, y1, id, kind;
    };
    // Height 51 halves to 25: up covers 20 to 45, down 71 - 25 = 46 to 71, and the thumb 16 rows
    // from 45. The panel is read after the arrows are gone, so it keeps its regions.
    const Expected kRegions[] = {
        {100, 108, 20, 45, ScrollArrows::kUpId, 3008},
        {100, 108, 46, 71, ScrollArrows::kDownId, 3008},
        {100, 108, 45, 61, ScrollArrows::kThumbId, 3008},
        {388, 396, 30, 130, ScrollArrows::kUpId, 3006},
        {388, 396, 130, 230, ScrollArrows::kDownId, 3006},
    };
    ASSERT_EQ(kPanel.GetRegions().size(), std::size(kRegions));
    for (size_t i = 0; i < std::size(kRegions); ++i) {
        const HotRegion& r = kPanel.GetRegions()[i];
        const Expected& e = kRegions[i];
        EXPECT_EQ((std::vector<int>{r.x0, r.x1, r.y0, r.y1, r.cellId, r.cellType, r.extra}),
                  (std::vector<int>{e.x0, e.x1, e.y0, e.y1, e.id, e.kind, 0}))
            << i;
    }
    // A new arrow after the last was destroyed loads the skin again.
    ScrollArrows kThird;
    kThird.Init(spTarget, nullptr, 0, 0, 20, false, 0);
    EXPECT_EQ(kHost.loads.size(), 2u);
}

TEST(ScrollArrows, WithoutASkinNothingIsDrawn)
{
    Image spTarget = new UIImageElement(0, 32, 64);
    ScrollArrows kArrows;
    // Height 50 would include a thumb, and column 5 lies inside the arrows' strip from x 4, so a
    // stray draw would be seen.
    kArrows.Init(spTarget, nullptr, 4, 4, 50, true, 0);
    for (int y = 0; y < 64; ++y)
        EXPECT_EQ(PixelOf(*spTarget, 5, y), 0u) << y;
}

}  // namespace
