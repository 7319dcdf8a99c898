/*
 * Checks the arithmetic of the vertical scroll bar: how item count and page size become a thumb
 * size, and how presses and drags become a top item. The fixture registers the part templates and
 * a bar template that names them, and the tests build a bar 132 pixels high. SetRange must come
 * before the mouse input, because the pixel positions used depend on the ratio and thumb it
 * produces.
 */
#include <gtest/gtest.h>

#include "engine/render/image/ni_pixel_data.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "engine/render/texture/ni_source_texture.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/vertical_scrollbar.h"

namespace {

// A store with arrow buttons of 16 by 16, a gutter and a thumb of 4-pixel
// ends on a 64 by 64 texture, and the scroll bar template "bar" of width 16.
struct ScrollbarFixture : ::testing::Test {
    ScrollbarFixture()
    {
        // Precaching is a static setting shared by the whole program, so it is off only while the
        // texture is created and then gets its former value back.
        const bool bPrecache = NiSourceTexture::GetPrecache();
        NiSourceTexture::SetPrecache(false);
        kStore.AddTexture("sheet", UITexture::CreateFromPixels(new NiPixelData(64, 64, NiPixelLayout::RGBA32, 1)));
        NiSourceTexture::SetPrecache(bPrecache);
        for (const char* pcName : {"up", "down"}) {
            auto spButton = std::make_unique<ButtonTemplate>();
            spButton->size = UIPoint{16, 16};
            kStore.AddTemplate<ButtonTemplate>(pcName, std::move(spButton));
        }
        for (const char* pcName : {"gutter", "thumb"}) {
            auto spImage = std::make_unique<VerticalResizeImageTemplate>();
            spImage->width = 16;
            spImage->topHeight = spImage->bottomHeight = 4;
            spImage->repeatHeight = 8;
            CopyName32(spImage->textureName, "sheet");
            kStore.AddTemplate<VerticalResizeImageTemplate>(pcName, std::move(spImage));
        }
        auto spBar = std::make_unique<VerticalScrollbarTemplate>();
        CopyName32(spBar->upButtonTemplate, "up");
        CopyName32(spBar->downButtonTemplate, "down");
        CopyName32(spBar->gutterVResizeTemplate, "gutter");
        CopyName32(spBar->thumbVResizeTemplate, "thumb");
        spBar->width = 16;
        spBar->activeZoneOffset = UIPoint{20, 20};
        kStore.AddTemplate<VerticalScrollbarTemplate>("bar", std::move(spBar));
    }

    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
};

TEST_F(ScrollbarFixture, RangeRaisesTheCountToThePage)
{
    std::unique_ptr<VerticalScrollbar> spBar = kFactory.CreateVerticalScrollbar("bar", 1, {0, 0}, 132);
    ASSERT_NE(spBar, nullptr);
    ASSERT_NE(spBar->GetThumb(), nullptr);
    // Five items do not fill a page of ten, so the count becomes 10. The last possible top is then
    // 10 - 10 = 0, and the press on the down button cannot scroll.
    spBar->SetRange(5, 10, 1);
    EXPECT_EQ(spBar->GetCount(), 10);
    spBar->OnLeftButtonDown({8, 120});
    EXPECT_EQ(spBar->GetTop(), 0);
    // Track 16 to 116: 100 pixels for 10 items.
    spBar->SetRange(50, 10, 1);
    // The ratio is pixels per item, 100 / 50 = 2, and the thumb covers one page: 10 items times 2
    // is 20 pixels.
    EXPECT_FLOAT_EQ(spBar->GetRatio(), 2.0f);
    EXPECT_EQ(spBar->GetThumb()->GetHeight(), 20);
    spBar->OnLeftButtonDown({8, 100});
    EXPECT_EQ(spBar->GetLastAction(), VerticalScrollbar::ACTION_PAGE_DOWN);
    EXPECT_EQ(spBar->GetTop(), 10);
    // The top goes 20, 30, 40. At 30 the thumb spans 76 to 96, so y 110 is still below it; at 40
    // it spans 96 to 116.
    for (int i = 0; i < 3; ++i)
        spBar->OnLeftButtonDown({8, 110});
    EXPECT_EQ(spBar->GetTop(), 40);
    // The thumb now covers the point: the next press grabs it instead.
    spBar->OnLeftButtonDown({8, 110});
    EXPECT_EQ(spBar->GetLastAction(), VerticalScrollbar::ACTION_THUMB);
    spBar->OnButtonUp({8, 110});
    EXPECT_EQ(spBar->GetTop(), 40);
    spBar->OnLeftButtonDown({8, 5});
    EXPECT_EQ(spBar->GetLastAction(), VerticalScrollbar::ACTION_UP);
    EXPECT_EQ(spBar->GetTop(), 39);
    EXPECT_EQ(kFactory.CreateVerticalScrollbar("missing", 1, {0, 0}, 100), nullptr);
}

TEST_F(ScrollbarFixture, ThumbDragOutsideTheZoneKeepsTheTop)
{
    std::unique_ptr<VerticalScrollbar> spBar = kFactory.CreateVerticalScrollbar("bar", 1, {0, 0}, 132);
    spBar->SetRange(50, 10, 1);
    const int iThumbY = spBar->GetThumb()->GetPosition().y;
    EXPECT_TRUE(spBar->OnLeftButtonDown({8, iThumbY + 2}));
    EXPECT_EQ(spBar->GetLastAction(), VerticalScrollbar::ACTION_THUMB);
    // The thumb follows the distance from the press, not the absolute position: 40 pixels at 2
    // pixels per item make top 20.
    spBar->OnMouseMove({8, iThumbY + 2 + 40});
    EXPECT_EQ(spBar->GetTop(), 20);
    // x 200 is far beyond the bar's width of 16 plus the zone offset of 20, so the top falls back
    // to 0, where the drag began. Releasing there keeps 0, while the second drag ends inside and
    // keeps 20.
    spBar->OnMouseMove({200, iThumbY + 2 + 40});
    EXPECT_EQ(spBar->GetTop(), 0);
    spBar->OnButtonUp({200, iThumbY + 2 + 40});
    EXPECT_EQ(spBar->GetTop(), 0);
    spBar->OnLeftButtonDown({8, iThumbY + 2});
    spBar->OnMouseMove({8, iThumbY + 2 + 40});
    spBar->OnButtonUp({8, iThumbY + 2 + 40});
    EXPECT_EQ(spBar->GetTop(), 20);
}

TEST_F(ScrollbarFixture, EmptyListsNeedNoDivisionByZero)
{
    std::unique_ptr<VerticalScrollbar> spBar = kFactory.CreateVerticalScrollbar("bar", 1, {0, 0}, 132);
    spBar->SetRange(0, 0, 0);
    // With no items there is nothing to divide the track by, so the ratio is 0, and the press,
    // move and release below must cope with it.
    EXPECT_EQ(spBar->GetRatio(), 0.0f);
    spBar->OnLeftButtonDown({8, 60});
    spBar->OnMouseMove({8, 70});
    spBar->OnButtonUp({8, 70});
    EXPECT_EQ(spBar->GetTop(), 0);
}

}  // namespace
