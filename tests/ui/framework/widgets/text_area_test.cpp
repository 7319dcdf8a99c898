/*
 * Runs whole text areas from text to drawn rows: wrapping, scrolling, link numbering, resizing and
 * text bound to a data store. Setting a text wraps it into lines, and a fixed set of row widgets
 * then shows the lines from the scroll position on, so the tests compare the rows' texts after
 * each step. Presses go in as window points and come back as click reports. The last test builds
 * the same control from a template file instead of calling the factory directly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/ui/framework/core/recording_host.h"
#include "tests/ui/framework/support/template_folder.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/factory/template_widget_factory.h"
#include "ui/framework/factory/ui_window.h"
#include "ui/framework/widgets/invisible_button.h"
#include "ui/framework/widgets/resize_image.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/framework/widgets/vertical_scrollbar.h"

namespace {

// Notes which link the area reports while the window handles its click.
class LinkWindow : public RecordingWindow {
public:
    // Reads the link during the callback because the area resets it to -1 once the press is
    // handled. The cast holds as long as text areas are the sole controls that report to this
    // window.
    void OnControlClick(UIControl* pkControl) override
    {
        clickedLinks.push_back(static_cast<TextArea*>(pkControl)->GetClickedLink());
    }
    std::vector<int> clickedLinks;
};

// Text areas on the 8 by 10 font "font" (or the 8 by 14 "tall"), text
// offset 4, line padding 2, with the 16-pixel scroll bar "bar" and the frame
// "frame" as background.
struct AreaFixture : ::testing::Test {
    // The names "nobar", "noframe" and "nofont" are deliberately left unregistered, so the areas
    // built from them lack that part.
    AreaFixture()
    {
        auto spTall = std::make_unique<FixedFont>(8, 14);
        kParts.store.AddFont("tall", std::move(spTall));
        AddTemplate("area", "font", "bar", "frame");
        AddTemplate("tallarea", "tall", "bar", "frame");
        AddTemplate("bare", "font", "nobar", "noframe");
        AddTemplate("fontless", "nofont", "bar", "frame");
    }

    // Padding, offset and colours are the same for all templates, so row height is the font height
    // plus 2: 12 for "font" and 16 for "tall".
    void AddTemplate(const char* pcName, const char* pcFont, const char* pcBar, const char* pcBackground)
    {
        auto spArea = std::make_unique<TextAreaTemplate>();
        CopyName32(spArea->fontName, pcFont);
        CopyName32(spArea->scrollbarTemplate, pcBar);
        CopyName32(spArea->backgroundTemplate, pcBackground);
        spArea->colorNormal = {1.0f, 1.0f, 1.0f, 1.0f};
        spArea->colorActive = {1.0f, 1.0f, 0.0f, 1.0f};
        spArea->linePadding = 2;
        spArea->textOffset = UIPoint{4, 4};
        kParts.store.AddTemplate<TextAreaTemplate>(pcName, std::move(spArea));
    }

    // The area sits at (10, 20), so the presses in the tests add those to a point inside the area.
    // A missing template gives null.
    std::unique_ptr<TextArea> Make(const char* pcTemplate, int iWidth, int iHeight, bool bLinks = true,
                                   char cOpen = '[', DataStoreText* pkText = nullptr)
    {
        return kParts.factory.CreateTextArea(pcTemplate, 9, iWidth, iHeight, UIPoint{10, 20}, bLinks, &kWindow,
                                           pkText, 0, cOpen);
    }

    // The texts of the drawn rows.
    static std::vector<std::u16string> Shown(const TextArea& kArea)
    {
        // Stops at the visible line count, not at the number of rows, because rows left over from
        // a larger size remain in the list.
        std::vector<std::u16string> kTexts;
        for (int i = 0; i < kArea.GetVisibleLines(); ++i)
            kTexts.push_back(kArea.GetRows()[static_cast<size_t>(i)]->GetText());
        return kTexts;
    }

    // Areas made in a test are local to it and are destroyed before these members, so the window
    // they report to outlives them.
    TemplateFolder kFolder;
    WidgetStore kParts;
    LinkWindow kWindow;
};

TEST_F(AreaFixture, TwelveLinesInFiveRowsScrollToTheLastPage)
{
    // (100 - 2 x 4) / (14 + 2) = 5 rows.
    auto spArea = Make("tallarea", 200, 100);
    ASSERT_NE(spArea, nullptr);
    EXPECT_EQ(spArea->GetVisibleLines(), 5);
    ASSERT_EQ(spArea->GetRows().size(), 5u);
    EXPECT_EQ(spArea->GetRows()[3]->GetPosition(), (UIPoint{4, 4 + 3 * 16}));
    std::string kText;
    // The last line gets no newline, so the text has exactly 12 lines.
    for (int i = 0; i < 12; ++i)
        kText += "line " + std::to_string(i) + (i < 11 ? "\n" : "");
    spArea->SetText(kText.c_str());
    EXPECT_EQ(spArea->GetTotalLines(), 12);
    EXPECT_EQ(spArea->GetScrollbar()->GetCount(), 12);
    EXPECT_EQ(spArea->GetScrollbar()->GetPage(), 5);
    EXPECT_EQ(Shown(*spArea), (std::vector<std::u16string>{u"line 0", u"line 1", u"line 2", u"line 3", u"line 4"}));

    spArea->ScrollTo(-1);
    EXPECT_EQ(spArea->GetScrollTop(), 7);
    EXPECT_EQ(Shown(*spArea), (std::vector<std::u16string>{u"line 7", u"line 8", u"line 9", u"line 10", u"line 11"}));
    // A new text starts again at its top.
    spArea->SetText("short");
    EXPECT_EQ(spArea->GetScrollTop(), 0);
    EXPECT_EQ(Shown(*spArea), (std::vector<std::u16string>{u"short", u"", u"", u"", u""}));
}

TEST_F(AreaFixture, WrapsAtBlanksAndStripsThemFromLineStarts)
{
    // Usable width 80 - 2 x 4 - 16 = 56 pixels: a line breaks at the 7th
    // character, after the last blank that fits.
    struct Case {
        const char* text;
        std::vector<std::u16string> lines;
    };
    // A line must stay below 56 pixels. "one two" is 7 x 8 = 56, so it breaks at the blank;
    // "abcdefghij" has no blank and is cut after 6 characters (48). Leading blanks take no width,
    // so "indent" fits. An "i" is 4 wide: 13 take 52, a 14th would reach 56. An empty line between
    // newlines is kept.
    const Case kCases[] = {
        {"one two three", {u"one", u"two", u"three"}},
        {"   indent", {u"indent"}},
        {"abcdefghij", {u"abcdef", u"ghij"}},
        {"a\n\nb", {u"a", u"", u"b"}},
        {"iiiiiiiiiiiiiii", {u"iiiiiiiiiiiii", u"ii"}},
    };
    // (100 - 8) / 12 gives 7 rows, enough for the lines of each case to be read straight from the
    // rows.
    auto spArea = Make("area", 80, 100);
    for (const Case& kCase : kCases) {
        spArea->SetText(kCase.text);
        ASSERT_EQ(spArea->GetTotalLines(), static_cast<int>(kCase.lines.size())) << kCase.text;
        for (size_t i = 0; i < kCase.lines.size(); ++i)
            EXPECT_EQ(spArea->GetRows()[i]->GetText(), kCase.lines[i]) << kCase.text << " line " << i;
    }
}

TEST_F(AreaFixture, LinkBrokenOverLinesIsOneLinkWithBlanksRestored)
{
    auto spArea = Make("area", 80, 100);
    // Lines: "go to", "[the", "old", "mill]", "now".
    spArea->SetText("go to [the old mill] now");
    ASSERT_EQ(spArea->GetTotalLines(), 5);
    EXPECT_EQ(spArea->GetLinkCount(), 1);
    ASSERT_NE(spArea->GetLinkText(0), nullptr);
    // Wrapping drops the blanks at the breaks, so the link text has to put them back between its
    // pieces.
    EXPECT_EQ(*spArea->GetLinkText(0), "the old mill");
    EXPECT_EQ(spArea->GetLinkText(1), nullptr);
    EXPECT_EQ(spArea->GetLinkText(-1), nullptr);
    // All three pieces carry id 0, so a press on any of them names the same link.
    for (int iRow : {1, 2, 3}) {
        ASSERT_EQ(spArea->GetRows()[static_cast<size_t>(iRow)]->GetLinkButtons().size(), 1u) << iRow;
        EXPECT_EQ(spArea->GetRows()[static_cast<size_t>(iRow)]->GetLinkButtons()[0]->GetControlId(), 0);
    }
    EXPECT_TRUE(spArea->GetRows()[4]->GetLinkButtons().empty());

    // Row 2 sits at y 4 + 2 x 12; a press on its link reports link 0 while
    // the window handles it, and nothing afterwards.
    EXPECT_TRUE(spArea->DispatchLeftButtonDown(UIPoint{10 + 6, 20 + 30}));
    EXPECT_EQ(kWindow.clickedLinks, std::vector<int>{0});
    EXPECT_EQ(spArea->GetClickedLink(), -1);
    // Row 0 has no link.
    EXPECT_FALSE(spArea->DispatchLeftButtonDown(UIPoint{10 + 6, 20 + 6}));
    EXPECT_EQ(kWindow.clickedLinks.size(), 1u);
}

TEST_F(AreaFixture, LinksAboveTheViewStillCountTowardTheIndices)
{
    // 40 high: (40 - 8) / 12 = 2 rows.
    auto spArea = Make("area", 200, 40, true, '{');
    // With "{" as the opening character, square brackets are plain text and take no index.
    spArea->SetText("{first}\nplain\n[not a link]\nsee {second}");
    EXPECT_EQ(spArea->GetLinkCount(), 2);
    spArea->ScrollTo(2);
    EXPECT_EQ(Shown(*spArea), (std::vector<std::u16string>{u"[not a link]", u"see {second}"}));
    EXPECT_TRUE(spArea->GetRows()[0]->GetLinkButtons().empty());
    ASSERT_EQ(spArea->GetRows()[1]->GetLinkButtons().size(), 1u);
    // The first link has scrolled out of view but still holds index 0, so the visible one must be
    // 1 to match its stored text.
    EXPECT_EQ(spArea->GetRows()[1]->GetLinkButtons()[0]->GetControlId(), 1);
    EXPECT_EQ(*spArea->GetLinkText(1), "second");
}

TEST_F(AreaFixture, ScrollBarPressesScrollAndRelayout)
{
    auto spArea = Make("area", 200, 40);
    // Five lines in two rows leave room to scroll; one press on an arrow moves the view by one
    // line.
    spArea->SetText("a\nb\nc\nd\ne");
    EXPECT_EQ(spArea->GetTotalLines(), 5);
    // The down arrow is the bar's bottom 16 pixels, at x 200 - 16.
    EXPECT_TRUE(spArea->DispatchLeftButtonDown(UIPoint{10 + 190, 20 + 35}));
    EXPECT_EQ(spArea->GetScrollTop(), 1);
    EXPECT_EQ(Shown(*spArea), (std::vector<std::u16string>{u"b", u"c"}));
    // y 2 lies in the up arrow at the top of the bar, which takes the view back to the first line.
    EXPECT_TRUE(spArea->DispatchLeftButtonDown(UIPoint{10 + 190, 20 + 2}));
    EXPECT_EQ(Shown(*spArea), (std::vector<std::u16string>{u"a", u"b"}));
}

TEST_F(AreaFixture, ResizingAddsRowsKeepsThemAndRewrapsAtTheNewWidth)
{
    auto spArea = Make("area", 80, 40);
    spArea->SetText("one two three");
    EXPECT_EQ(spArea->GetTotalLines(), 3);
    // The new usable width is 200 - 8 - 16 = 176, and the 13 characters need 104, so the three
    // lines become one. The rows grow to (100 - 8) / 12 = 7.
    spArea->SetSize(UISize{200, 100});
    EXPECT_EQ(spArea->GetVisibleLines(), 7);
    EXPECT_EQ(spArea->GetRows().size(), 7u);
    EXPECT_EQ(spArea->GetTotalLines(), 1) << "the wider area wraps at its new width at once";
    EXPECT_EQ(spArea->GetScrollbar()->GetPosition(), (UIPoint{200 - 16, 0}));
    EXPECT_EQ(spArea->GetBackground()->GetSize(), (UISize{200, 100}));
    // Shrinking lowers the visible count to 2 but keeps all 7 rows, so code that walks the rows
    // must stop at the visible count.
    spArea->SetSize(UISize{200, 40});
    EXPECT_EQ(spArea->GetVisibleLines(), 2);
    EXPECT_EQ(spArea->GetRows().size(), 7u);
    // Repeated resizes keep the bar's own width.
    spArea->SetSize(UISize{120, 40});
    EXPECT_EQ(spArea->GetScrollbar()->GetWidth(), 16);
}

TEST_F(AreaFixture, MissingPartsAndEmptyTexts)
{
    auto spBare = Make("bare", 80, 40);
    ASSERT_NE(spBare, nullptr);
    EXPECT_EQ(spBare->GetScrollbar(), nullptr);
    EXPECT_EQ(spBare->GetBackground(), nullptr);
    spBare->SetText("a\nb\nc\nd");
    // Without a scroll bar the view stays at the top, even though four lines do not fit in two
    // rows.
    spBare->ScrollTo(-1);
    EXPECT_EQ(spBare->GetScrollTop(), 0);
    EXPECT_EQ(Shown(*spBare), (std::vector<std::u16string>{u"a", u"b"}));
    // An empty text has no lines at all, yet the rows must be blanked or they would go on showing
    // "a" and "b".
    spBare->SetText("");
    EXPECT_EQ(Shown(*spBare), (std::vector<std::u16string>{u"", u""}));
    EXPECT_EQ(spBare->GetTotalLines(), 0);

    // A missing font does not stop the area from being built; it has no rows, and setting a text
    // must cope with that.
    auto spFontless = Make("fontless", 80, 40);
    ASSERT_NE(spFontless, nullptr);
    spFontless->SetText("no font, no lines");
    EXPECT_EQ(spFontless->GetVisibleLines(), 0);
    EXPECT_TRUE(spFontless->GetRows().empty());

    // A width narrower than any character shows nothing rather than looping.
    auto spNarrow = Make("area", 20, 40);
    // 20 - 8 - 16 leaves -4 pixels, so no character can be placed and the wrapping has to give up.
    spNarrow->SetText("abc");
    EXPECT_EQ(spNarrow->GetTotalLines(), 0);

    EXPECT_EQ(Make("missing", 80, 40), nullptr);
    EXPECT_NE(kFolder.Log().find("ERROR:  unable to find text area template 'missing'!\n"), std::string::npos);
}

TEST_F(AreaFixture, BoundTextIsTakenWhenChanged)
{
    // Declared before the area because the area is handed its address, so the area is destroyed
    // first.
    DataStoreText kText;
    kText.text = "bound";
    auto spArea = Make("area", 200, 40, false, '[', &kText);
    // The changed flag is still false, so this update leaves the area's text empty; the flag, not
    // a difference in text, triggers the copy.
    spArea->Update();
    EXPECT_EQ(spArea->GetText(), "");
    kText.changed = true;
    spArea->Update();
    EXPECT_EQ(spArea->GetText(), "bound");
    EXPECT_EQ(Shown(*spArea)[0], u"bound");
}

TEST(TextAreaFactory, TemplateFileBuildsTextAreasAndLogsMissingOnes)
{
    RecordingHost kHost;
    // The text is added before the window is built, so that the name "quest" in the template can
    // be bound to it.
    kHost.store.AddText("quest")->text = "Find [the mill].";
    TemplateFolder kFolder;
    kFolder.Write("ui/uimain.xml", R"(<Root>
      <TextAreaTemplate><Name>story</Name><Font><Name>font</Name></Font>
        <LinePadding>2</LinePadding><TextOffset><X>4</X><Y>4</Y></TextOffset></TextAreaTemplate>
      <WindowTemplate><Name>test</Name><Width>300</Width><Height>200</Height>
        <TextAreaDef><Templatename>story</Templatename><Controlid>1</Controlid><Width>200</Width>
          <Height>100</Height><Adaptername>quest</Adaptername><Hashotspots>true</Hashotspots></TextAreaDef>
        <TextAreaDef><Templatename>gone</Templatename><Controlid>2</Controlid></TextAreaDef>
      </WindowTemplate></Root>)");
    // Both the template file and the font must be in the store before the window is created. The
    // store is declared ahead of the window and so outlives it.
    UITemplateStore kStore;
    kStore.LoadTemplateFile("uimain.xml", kFolder.Path("ui").c_str(), kFolder.Path("ui").c_str(), "", 1);
    kStore.AddFont("font", std::make_unique<FixedFont>(8, 10));
    // The factory is a temporary that is gone after this statement, while the window and its
    // controls are used further on.
    std::unique_ptr<UIWindow> spWindow = TemplateWidgetFactory(kStore).CreateWindow("test");
    ASSERT_NE(spWindow, nullptr);
    TextArea* pkArea = ControlCast::AsTextArea(spWindow->FindControlById(1));
    ASSERT_NE(pkArea, nullptr);
    EXPECT_EQ(pkArea->GetSize(), (UISize{200, 100}));
    // Building the window does not set the flag, so the test sets it by hand; the text and its
    // link are then taken over by the update.
    kHost.store.FindText("quest")->changed = true;
    pkArea->Update();
    ASSERT_EQ(pkArea->GetLinkCount(), 1);
    EXPECT_EQ(*pkArea->GetLinkText(0), "the mill");
    // A definition with an unknown template is skipped while the rest of the window is still
    // built. It leaves two log entries, one for the template and one for the control.
    EXPECT_EQ(spWindow->FindControlById(2), nullptr);
    EXPECT_EQ(ControlCast::AsTextArea(nullptr), nullptr);
    const std::string kLog = kFolder.Log();
    EXPECT_NE(kLog.find("ERROR:  unable to find text area template 'gone'!\n"), std::string::npos);
    EXPECT_NE(kLog.find("ERROR:  couldn't construct text area 'gone' for window -1!\n"), std::string::npos);
}

}  // namespace
