#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/render/image/ni_pixel_data.h"
#include "tests/ui/framework/draw/overlay_fixture.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/icon_table.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/draw/ui_texture.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/templates/template_records.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/widgets/gauges/status_bar.h"
#include "ui/framework/widgets/icons/icon.h"

namespace {

// An opaque RGBA picture of one colour.
UIImageElement* Solid(uint32_t uiWidth, uint32_t uiHeight, std::array<uint8_t, 3> kColour)
{
    auto* pkImage = new UIImageElement(1, uiWidth, uiHeight);
    for (uint32_t y = 0; y < uiHeight; ++y)
        for (uint32_t x = 0; x < uiWidth; ++x) {
            uint8_t* pucPixel = pkImage->PixelAt(x, y);
            // The engine's 32-bit layout keeps blue first.
            pucPixel[0] = kColour[2];
            pucPixel[1] = kColour[1];
            pucPixel[2] = kColour[0];
            pucPixel[3] = 255;
        }
    return pkImage;
}

// A status bar and an icon drawn through the overlay, read back pixel by
// pixel.
class GaugePixelTest : public OverlayFixture {
protected:
    template <class Draw>
    void Frame(Draw&& kDraw)
    {
        m_spRenderer->SetBackgroundColor(0.0f, 0.0f, 0.0f);
        m_spRenderer->BeginFrame();
        m_spRenderer->ClearBuffer(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
        m_spRenderer->EndFrame();
        m_pkOverlay->BeginDraw();
        kDraw(m_pkOverlay);
        m_pkOverlay->EndDraw();
    }

    // The frame as letters (r, g, b, w, . for black), for failure messages.
    std::string Picture()
    {
        std::string kText;
        for (int y = 0; y < kSide; y += 2) {
            for (int x = 0; x < kSide; ++x) {
                const std::array<int, 3> c = Pixel(x, y);
                kText += c[0] > 128 && c[1] > 128 ? 'w' : c[0] > 60 ? 'r' : c[1] > 60 ? 'g' : c[2] > 60 ? 'b' : '.';
            }
            kText += '\n';
        }
        return kText;
    }

    // A pixel (row 0 at the top) as (r, g, b) bytes.
    std::array<int, 3> Pixel(int iX, int iY)
    {
        ObjectRef<NiPixelData> spPixels = m_spRenderer->ReadPixels(nullptr);
        const uint8_t* pucPixel = spPixels->GetPixels() + (iY * kSide + iX) * 4;
        return {pucPixel[2], pucPixel[1], pucPixel[0]};
    }

};

void AddBarTemplates(UITemplateStore& kStore)
{
    kStore.AddTexture("blue", UITexture::CreateFromPixels(ObjectRef<UIImageElement>(Solid(16, 16, {0, 0, 255}))->GetPixels()));
    kStore.AddTexture("green", UITexture::CreateFromPixels(ObjectRef<UIImageElement>(Solid(16, 16, {0, 255, 0}))->GetPixels()));
    for (const char* pcName : {"blue", "green"}) {
        auto spImage = std::make_unique<HorizontalResizeImageTemplate>();
        spImage->height = 8;
        spImage->leftWidth = spImage->repeatWidth = spImage->rightWidth = 2;
        CopyName32(spImage->textureName, pcName);
        kStore.AddTemplate<HorizontalResizeImageTemplate>(pcName, std::move(spImage));
    }
    auto spBar = std::make_unique<StatusBarTemplate>();
    CopyName32(spBar->backgroundHResizeTemplate, "blue");
    CopyName32(spBar->foregroundHResizeTemplate, "green");
    spBar->height = 8;
    spBar->foregroundOffset = {2, 0};
    kStore.AddTemplate<StatusBarTemplate>("bar", std::move(spBar));
}

TEST_F(GaugePixelTest, StatusBarFillCoversItsShareOfTheInnerWidth)
{
    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    AddBarTemplates(kStore);
    ProgressValue kValue{true, 100.0f, 50.0f};
    auto spBar = kFactory.CreateStatusBar("bar", 1, {4, 10}, 44, 0, &kValue);
    spBar->SetScreenOrigin({0, 0});
    spBar->Update();
    Frame([&](UIOverlay* pkOverlay) { spBar->DrawIfVisible(pkOverlay); });
    // The bar spans x 4..47, y 10..17; the fill 20 pixels from x 6. The
    // overlay's screen matrix puts x half a pixel right of a pixel centre and y
    // half a pixel above one, so the bar's columns show one to the right
    // (5..48) and its rows where they are. Rows are sampled away from the
    // bar's top and bottom edges.
    const std::array<int, 3> kBlue{0, 0, 255};
    const std::array<int, 3> kGreen{0, 255, 0};
    const std::array<int, 3> kBlack{0, 0, 0};
    SCOPED_TRACE(Picture());
    EXPECT_EQ(Pixel(6, 12), kBlue);
    EXPECT_EQ(Pixel(7, 12), kGreen);
    EXPECT_EQ(Pixel(26, 15), kGreen);
    EXPECT_EQ(Pixel(27, 12), kBlue);
    EXPECT_EQ(Pixel(48, 12), kBlue);
    EXPECT_EQ(Pixel(49, 12), kBlack);
    EXPECT_EQ(Pixel(21, 18), kBlack);

    kValue.Set(-1.0f);
    spBar->Update();
    Frame([&](UIOverlay* pkOverlay) { spBar->DrawIfVisible(pkOverlay); });
    EXPECT_EQ(Pixel(11, 12), kBlack) << "a negative value hides the bar";
}

TEST_F(GaugePixelTest, IconShowsItsSheetCellAndItsPressedLook)
{
    UITemplateStore kStore;
    TemplateWidgetFactory kFactory{kStore};
    // Sheet 0's small picture: cell 3 red, every other cell white.
    UIImageElement* pkSheet = Solid(160, 160, {255, 255, 255});
    ObjectRef<UIImageElement> spRed = Solid(16, 16, {255, 0, 0});
    for (uint32_t y = 0; y < 16; ++y)
        for (uint32_t x = 0; x < 16; ++x)
            std::copy_n(spRed->PixelAt(x, y), 4, pkSheet->PixelAt(48 + x, y));
    kStore.AddCanvas("spl1_s", pkSheet);
    IconTable kTable(kStore);
    auto spTemplate = std::make_unique<IconTemplate>();
    spTemplate->size = {16, 16};
    kStore.AddTemplate<IconTemplate>("icon", std::move(spTemplate));
    ProgressValue kState{false, 1.0f, 0.0f};
    auto spIcon = kFactory.CreateIcon("icon", 1, {8, 8}, 3, "", nullptr, IconBindings{nullptr, nullptr, &kState}, true,
                                    0, -1);
    spIcon->SetScreenOrigin({0, 0});
    Frame([&](UIOverlay* pkOverlay) { spIcon->DrawIfVisible(pkOverlay); });
    SCOPED_TRACE(Picture());
    EXPECT_EQ(Pixel(9, 8), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(24, 20), (std::array<int, 3>{255, 0, 0}));
    EXPECT_EQ(Pixel(25, 24), (std::array<int, 3>{0, 0, 0}));

    // Pressed: one pixel down and right, dimmed to 0.4.
    kState.Set(1.0f);
    spIcon->Update();
    Frame([&](UIOverlay* pkOverlay) { spIcon->DrawIfVisible(pkOverlay); });
    EXPECT_EQ(Pixel(9, 8), (std::array<int, 3>{0, 0, 0}));
    const std::array<int, 3> kDim = Pixel(25, 20);
    EXPECT_NEAR(kDim[0], 102, 2);
    EXPECT_EQ(kDim[1], 0);
}

}  // namespace
