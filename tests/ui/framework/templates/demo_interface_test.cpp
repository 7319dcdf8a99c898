/*
 * Checks the built demo interface from the outside: font widths against FreeType, and two windows
 * by their layout and their answers to clicks. The suite builds the files once, while each test
 * installs an image loader and loads the files into a store of its own. Text reaches a window
 * through the recording host's store: a test sets the text, creates the window, marks the text
 * changed and calls UpdateFlash before it looks at the controls.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "../core/recording_host.h"
#include "../support/demo_interface.h"
#include "engine/render/image/convert/ni_image_converter.h"
#include "engine/render/image/ni_image_loader.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/templates/ui_template_store.h"
#include "ui/framework/text/text_measure.h"
#include "ui/framework/text/ui_font.h"
#include "ui/framework/widgets/button.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/text/text_area.h"

namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// The demo installation's interface, made by the content pipeline into a
// scratch folder and loaded into a store as the interface manager loads it.
struct DemoInterface : ::testing::Test {
    static void SetUpTestSuite()
    {
        s_pkDemo = std::make_unique<BuiltDemoInterface>();
    }
    static void TearDownTestSuite()
    {
        s_pkDemo.reset();
    }

    void SetUp() override
    {
        // A failed build ends SetUp here and the test body is not run; TearDown still is.
        ASSERT_TRUE(s_pkDemo->built);
        NiImageLoader::SetCurrent(new NiImageConverter);
        LoadDemoInterface(kStore, s_pkDemo->folder);
    }

    void TearDown() override { NiImageLoader::ReleaseCurrent(); }

    static inline std::unique_ptr<BuiltDemoInterface> s_pkDemo;
    UITemplateStore kStore;
};

// The advance of a character at a pixel size, rounded to whole pixels, read
// from FreeType directly.
int FreeTypeAdvance(FT_Face pkFace, char32_t ch)
{
    // -1 marks a glyph that could not be loaded; a real advance is at least 1.
    if (FT_Load_Char(pkFace, ch, FT_LOAD_DEFAULT) != 0)
        return -1;
    // linearHoriAdvance is 16.16 fixed point, so dividing by 65536 gives pixels: 367002 is about
    // 5.6 and rounds to 6.
    return std::max(1, static_cast<int>(std::lround(pkFace->glyph->linearHoriAdvance / 65536.0)));
}

TEST_F(DemoInterface, BitmapFontWidthsMatchFreeTypeAdvances)
{
    FT_Library pkLibrary = nullptr;
    ASSERT_EQ(FT_Init_FreeType(&pkLibrary), 0);
    FT_Face pkFace = nullptr;
    ASSERT_EQ(FT_New_Face(pkLibrary, kDejaVu, 0, &pkFace), 0);
    for (const auto& [pcName, iSize] : {std::pair{"arial9", 9}, std::pair{"arial11", 11}, std::pair{"arial14", 14}}) {
        UIFont* pkFont = kStore.FindFont(pcName);
        ASSERT_NE(pkFont, nullptr) << pcName << "\n" << s_pkDemo->folder.Log();
        FT_Set_Pixel_Sizes(pkFace, 0, iSize);
        // Size metrics are in 26.6 fixed point and the descender is negative: an ascender of 832
        // and a descender of -192 give 13 + 3 + 1 = 17.
        EXPECT_EQ(pkFont->GetHeight(), static_cast<int>(pkFace->size->metrics.ascender / 64 - pkFace->size->metrics.descender / 64) + 1)
            << pcName;
        int iTextWidth = 0;
        for (char32_t ch : std::u32string(U"AWim.!~\u00e9\u00ff0Q")) {
            const int iAdvance = FreeTypeAdvance(pkFace, ch);
            // One pixel of difference is allowed per character, but the sum below uses the font's
            // own widths and must match exactly.
            EXPECT_NEAR(pkFont->GetCharWidth(static_cast<char16_t>(ch)), iAdvance, 1) << pcName << " " << static_cast<int>(ch);
            iTextWidth += pkFont->GetCharWidth(static_cast<char16_t>(ch));
        }
        EXPECT_EQ(MeasureTextWidth(u"AWim.!~\u00e9\u00ff0Q", *pkFont, 0), iTextWidth);
    }
    FT_Done_Face(pkFace);
    FT_Done_FreeType(pkLibrary);
    // The default font and the name resize_font both lead to the same object as arial11.
    EXPECT_EQ(kStore.GetDefaultFont(), kStore.FindFont("arial11"));
    EXPECT_EQ(kStore.FindFont("resize_font"), kStore.FindFont("arial11"));
}

TEST_F(DemoInterface, DemoWindowIsBuiltAndAnswersTheMouse)
{
    RecordingHost kHost;
    kHost.store.AddText("info_text")->text = "Welcome";
    UIEventQueue kQueue;
    SetUIEventQueue(&kQueue);
    std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kStore).CreateWindow("demo");
    ASSERT_NE(spWindow, nullptr);
    EXPECT_STREQ(spWindow->GetDefinition().name.c_str(), "demo");
    EXPECT_EQ(spWindow->GetWindowId(), 5);
    // Two labels, two buttons, four resize handles and the close button.
    EXPECT_EQ(spWindow->GetChildren().size(), 9u);
    spWindow->SetPosition({100, 100});
    spWindow->SetVisible(true);
    // Setting the flag by hand lets the next UpdateFlash carry the text to the label.
    kHost.store.FindText("info_text")->changed = true;
    spWindow->UpdateFlash();
    Label* pkInfo = ControlCast::AsLabel(spWindow->FindControlById(1001));
    ASSERT_NE(pkInfo, nullptr);
    EXPECT_EQ(pkInfo->GetNarrowText(), "Welcome");
    EXPECT_GT(pkInfo->GetLaidOutWidth(), 20);
    Button* pkCancel = ControlCast::AsButton(spWindow->FindControlById(1003));
    ASSERT_NE(pkCancel, nullptr);
    ASSERT_NE(pkCancel->GetLabel(), nullptr);
    // A 320 by 200 window less an 80 by 20 button and a margin of 10 gives (230, 170); the click
    // below lands 10 pixels inside it.
    EXPECT_EQ(pkCancel->GetPosition(), (UIPoint{320 - 80 - 10, 200 - 20 - 10}));
    // The cancel button's event is carried out at once, so nothing waits.
    EXPECT_TRUE(spWindow->OnLeftButtonDown({100 + 240, 100 + 180}));
    spWindow->OnButtonUp({100 + 240, 100 + 180});
    EXPECT_EQ(kQueue.GetCount(), 0u);
    // Growing the window keeps the button at its offset from the corner.
    spWindow->SetSize({400, 260});
    EXPECT_EQ(pkCancel->GetPosition(), (UIPoint{400 - 80 - 10, 260 - 20 - 10}));
    // The close button is 16 wide and 2 from the right edge, so it starts at 400 - 16 - 2 = 382;
    // the press 3 pixels in hides the window without a release.
    EXPECT_TRUE(spWindow->OnLeftButtonDown({100 + 400 - 16 - 2 + 3, 100 + 5}));
    EXPECT_FALSE(spWindow->IsVisible());
    SetUIEventQueue(nullptr);
}

TEST_F(DemoInterface, InteractWindowShowsLinkedText)
{
    RecordingHost kHost;
    kHost.store.AddText("interact_text")->text = "Speak to the [smith] about [the old sword].";
    std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kStore).CreateWindow("interact");
    ASSERT_NE(spWindow, nullptr);
    EXPECT_EQ(spWindow->GetWindowId(), 3);
    spWindow->SetPosition({100, 100});
    spWindow->SetVisible(true);
    kHost.store.FindText("interact_text")->changed = true;
    spWindow->UpdateFlash();
    TextArea* pkArea = ControlCast::AsTextArea(spWindow->FindControlById(1000));
    ASSERT_NE(pkArea, nullptr);
    // Square brackets mark the links and are not part of the link text.
    ASSERT_EQ(pkArea->GetLinkCount(), 2);
    EXPECT_EQ(*pkArea->GetLinkText(0), "smith");
    EXPECT_EQ(*pkArea->GetLinkText(1), "the old sword");
    // The first link starts after "Speak to the " on the first row, which
    // sits at the text offset inside the area.
    UIFont* pkFont = kStore.FindFont("arial11");
    ASSERT_NE(pkFont, nullptr);
    const int iLinkX = MeasureTextWidth(u"Speak to the ", *pkFont, 0);
    const TextAreaLine& kRow = *pkArea->GetRows()[0];
    ASSERT_EQ(kRow.GetLinkButtons().size(), 2u);
    EXPECT_EQ(kRow.GetLinkButtons()[0]->GetPosition().x, iLinkX);
    // Window 100, area 8, text offset 4 and 3 more to land inside the link; y comes to 115.
    EXPECT_TRUE(spWindow->OnLeftButtonDown({100 + 8 + 4 + iLinkX + 3, 100 + 8 + 4 + 3}));
    // No release has been sent, and the clicked link still reads -1.
    EXPECT_EQ(pkArea->GetClickedLink(), -1);
}

}  // namespace
