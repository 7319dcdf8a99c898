#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/grid_panel.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/small/quantity_chooser_window.h"
#include "ui/windows/trade/money_selector_window.h"
#include "ui/windows/trade/trade_window.h"
#include "ui/windows/window_registry.h"

namespace {

// The font definitions file of the demo's skin set, which the demo
// installation of these tests does not hold: the tests write their own.
constexpr const char* kFontFile = "data/uifontnerewyn.dat";

struct Skin {
    const char* file;
    int32_t width;
    int32_t height;
};

// The skin pictures of the windows below, made here so that the labels'
// places lie inside them whatever the installation holds.
constexpr Skin kSkins[] = {{"data/leftbot.bmp", 128, 96},
                           {"data/minipet.bmp", 128, 128},
                           {"data/trade.bmp", 384, 320},
                           {"data/consignment.bmp", 336, 448},
                           {"data/options.bmp", 320, 420}};

// A 24-bit BMP of one colour.
void WriteSkin(const Skin& kSkin)
{
    const int32_t iStride = (kSkin.width * 3 + 3) & ~3;
    const int32_t iBits = iStride * kSkin.height;
    std::string kFile(54 + iBits, '\0');
    auto kPut = [&](size_t uiAt, uint32_t uiValue, int iBytes) {
        for (int i = 0; i < iBytes; ++i)
            kFile[uiAt + i] = static_cast<char>(uiValue >> (8 * i));
    };
    kFile[0] = 'B';
    kFile[1] = 'M';
    kPut(2, 54 + iBits, 4);
    kPut(10, 54, 4);
    kPut(14, 40, 4);
    kPut(18, kSkin.width, 4);
    kPut(22, kSkin.height, 4);
    kPut(26, 1, 2);
    kPut(28, 24, 2);
    kPut(34, iBits, 4);
    for (int32_t y = 0; y < kSkin.height; ++y)
        for (int32_t x = 0; x < kSkin.width; ++x)
            kPut(54 + y * iStride + x * 3, 0x22'2C'34, 3);
    std::ofstream(kSkin.file, std::ios::binary) << kFile;
}

struct Box {
    uint32_t left;
    uint32_t top;
    uint32_t right;
    uint32_t bottom;
};

// Pixels of the box whose colour differs from the skin's: the texts drawn
// over it.
int InkIn(GridPanel& kPanel, const Box& kBox)
{
    int iInk = 0;
    for (uint32_t y = kBox.top; y < kBox.bottom && y < kPanel.picture->GetHeight(); ++y)
        for (uint32_t x = kBox.left; x < kBox.right && x < kPanel.picture->GetWidth(); ++x) {
            const uint8_t* pucDrawn = kPanel.picture->PixelAt(x, y);
            const uint8_t* pucSkin = kPanel.source->PixelAt(x, y);
            iInk += pucDrawn[0] != pucSkin[0] || pucDrawn[1] != pucSkin[1] || pucDrawn[2] != pucSkin[2];
        }
    return iInk;
}

struct Label {
    const char* what;
    int window;
    Box box;
    // Gives the panel something to show and has it drawn.
    std::function<void(GridPanel&)> show;
};

void Redraw(GridPanel& kPanel)
{
    kPanel.redraw = true;
    kPanel.Draw();
}

// Where the windows put a label, each in its window's font.
const Label kLabels[] = {
    {"alpha window's \"Alpha:\"", kWindowAlpha, {35, 7, 70, 20}, Redraw},
    {"alpha window's value", kWindowAlpha, {55, 27, 77, 40}, Redraw},
    {"money selector's title", kWindowMoneySelector, {10, 4, 118, 17}, Redraw},
    {"money selector's platinum", kWindowMoneySelector, {6, 61, 30, 74}, Redraw},
    {"quantity chooser's title", kWindowAmountChooser, {35, 14, 90, 27},
     [](GridPanel& kPanel) { dynamic_cast<QuantityChooserWindow&>(kPanel).SetTitle("Split"); kPanel.Draw(); }},
    {"quantity chooser's value", kWindowAmountChooser, {55, 32, 77, 45}, Redraw},
    {"trade window's partner copper", kWindowTrade, {6, 225, 32, 238}, Redraw},
    {"market results' price header", kWindowMarketResults, {64, 28, 120, 41}, Redraw},
    {"player merchant's title", kWindowPlayerMerchant, {110, 4, 226, 17}, Redraw},
    {"house options' title", kWindowHousingIntOptions, {90, 4, 230, 17}, Redraw},
    {"house options' first carpet tab", kWindowHousingIntOptions, {40, 42, 150, 55}, Redraw},
    {"house options' first carpet choice", kWindowHousingIntOptions, {176, 42, 340, 55}, Redraw},
};

class CodeBuiltTexts : public DemoInstallationTest {
protected:
    void SetUp() override
    {
        DemoInstallationTest::SetUp();
        for (const Skin& kSkin : kSkins)
            WriteSkin(kSkin);
    }

    void TearDown() override
    {
        manager.reset();
        std::filesystem::remove(kFontFile);
    }

    void WriteFontFile()
    {
        std::ofstream kOut(kFontFile);
        for (int iSlot : {0, 1})
            kOut << "[font0" << iSlot << "]\ntype=gdi\nheight=11\n";
    }

    void MakeManager()
    {
        RegisterGameWindows();
        manager = std::make_unique<InterfaceManager>(InterfaceCreateParams{});
    }

    // The ink over the label's box once its window's panel is drawn; -1
    // without the panel.
    int InkOf(const Label& kLabel)
    {
        UILayer* pkLayer = manager->GetLayer(kLabel.window);
        if (!pkLayer || pkLayer->GetChildren().empty())
            return -1;
        GridPanel& kPanel = *pkLayer->GetChildren().front();
        kLabel.show(kPanel);
        return InkIn(kPanel, kLabel.box);
    }

    std::unique_ptr<InterfaceManager> manager;
};

TEST_F(CodeBuiltTexts, PanelsDrawTheirLabelsWithTheSkinsPixelFonts)
{
    WriteFontFile();
    MakeManager();
    for (const Label& kLabel : kLabels)
        EXPECT_GT(InkOf(kLabel), 4) << kLabel.what;
}

TEST_F(CodeBuiltTexts, WithoutTheFontFileThePanelsShowNoTexts)
{
    // The built-in bitmap fonts' files are not installed either.
    MakeManager();
    for (const Label& kLabel : kLabels)
        EXPECT_EQ(InkOf(kLabel), 0) << kLabel.what;
}

TEST_F(CodeBuiltTexts, ButtonPicturesComeFromTheInterfacesButtonSheet)
{
    MakeManager();
    auto* pkSelector = dynamic_cast<MoneySelectorWindow*>(manager->GetWindowByIndex(kWindowMoneySelector));
    auto* pkTrade = dynamic_cast<TradeWindow*>(manager->GetWindowByIndex(kWindowTrade));
    ASSERT_NE(pkSelector, nullptr);
    ASSERT_NE(pkTrade, nullptr);
    EXPECT_EQ(pkSelector->GetCells().Size(), 10u) << "eight arrows and two buttons";
    EXPECT_EQ(pkTrade->GetCells().Size(), 2u) << "accept and cancel";
    // The pictures move with their window.
    auto* pkAccept = dynamic_cast<ListCellImage*>(pkTrade->GetCells().At(0));
    ASSERT_NE(pkAccept, nullptr);
    const int iLeft = pkAccept->GetLeft() - pkTrade->originX;
    pkTrade->SetOrigin(pkTrade->originX + 40, pkTrade->originY + 30);
    EXPECT_EQ(pkAccept->GetLeft() - pkTrade->originX, iLeft);
    EXPECT_EQ(iLeft, 162);
}

}  // namespace
