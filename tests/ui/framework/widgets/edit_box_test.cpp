/*
 * Checks how an edit box breaks a bound text into lines and colours them. The fixture registers a
 * template, binds a text and a colour from the data store, and the tests change those values and
 * call Update. Results are read from the box's line labels, down to the colour of the first glyph.
 */
#include <gtest/gtest.h>

#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/text/color_text_block.h"
#include "ui/framework/widgets/text/edit_box.h"

namespace {

// Lines of the 8-pixel font 12 apart inside a 4-pixel margin: a box 100 by
// 44 wraps at 92 pixels (11 characters) and shows 3 lines.
struct EditFixture : ::testing::Test {
    EditFixture()
    {
        auto spEdit = std::make_unique<EditBoxTemplate>();
        CopyName32(spEdit->fontName, "font");
        CopyName32(spEdit->backgroundTemplate, "frame");
        spEdit->colorNormal = TemplateColor{0.0f, 1.0f, 0.0f, 1.0f};
        spEdit->textOffset = UIPoint{4, 4};
        spEdit->linePadding = 2;
        kParts.store.AddTemplate<EditBoxTemplate>("edit", std::move(spEdit));
        pkText = kData.AddText("typed");
        pkColor = kData.AddColor("ink");
        spBox = kParts.factory.CreateEditBox("edit", 3, 100, 44, UIPoint{0, 0}, 64, &kWindow, pkText, 0, pkColor);
    }

    std::u16string Line(int i) const { return spBox->GetLine(i)->GetText(); }
    // Stands in for a change of the bound text. The flag is cleared after the update so that a
    // later Update, such as one for a new colour, does not lay out the text again and bring back
    // the template's colour.
    void Type(const char* pcText)
    {
        pkText->text = pcText;
        pkText->changed = true;
        spBox->Update();
        pkText->changed = false;
    }
    NiRGBA FirstGlyphColor(int iLine) const
    {
        return spBox->GetLine(iLine)->GetBlock()->GetQuads()->GetColors()[0];
    }

    WidgetStore kParts;
    RecordingWindow kWindow;
    InterfaceDataStore kData;
    DataStoreText* pkText = nullptr;
    DataStoreColor* pkColor = nullptr;
    std::unique_ptr<EditBox> spBox;
};

TEST_F(EditFixture, WrapsAtBlanksAndShowsTheFirstLines)
{
    EXPECT_EQ(spBox->GetVisibleLines(), 3);
    Type("aaaa bbbb cccc dddd eeee ffff gggg");
    EXPECT_EQ(spBox->GetTotalLines(), 4);
    EXPECT_EQ(Line(0), u"aaaa bbbb");
    EXPECT_EQ(Line(1), u"cccc dddd");
    EXPECT_EQ(Line(2), u"eeee ffff");
    // The text has 34 characters; the capacity is one more, yet 0 for an empty text.
    EXPECT_EQ(spBox->GetCapacity(), 35);
}

TEST_F(EditFixture, NewlinesStartLinesAndLeadingBlanksAreDropped)
{
    Type("ab\n   cd");
    EXPECT_EQ(spBox->GetTotalLines(), 2);
    EXPECT_EQ(Line(0), u"ab\n");
    EXPECT_EQ(Line(1), u"cd");
    EXPECT_EQ(Line(2), u"");
    // Blanks only make no line, and no endless loop.
    Type("    ");
    EXPECT_EQ(Line(0), u"");
    Type("");
    EXPECT_EQ(spBox->GetCapacity(), 0);
    EXPECT_EQ(Line(0), u"");
}

TEST_F(EditFixture, BoundColourRecoloursUntilTheNextText)
{
    Type("ab cd");
    EXPECT_FLOAT_EQ(FirstGlyphColor(0).g, 1.0f);
    *pkColor = DataStoreColor{1.0f, 0.0f, 0.0f, 1.0f, true, 0};
    spBox->Update();
    pkColor->changed = false;
    EXPECT_FLOAT_EQ(FirstGlyphColor(0).r, 1.0f);
    EXPECT_FLOAT_EQ(FirstGlyphColor(0).g, 0.0f);
    Type("ef gh");
    EXPECT_FLOAT_EQ(FirstGlyphColor(0).r, 0.0f);
    EXPECT_FLOAT_EQ(FirstGlyphColor(0).g, 1.0f);
}

TEST_F(EditFixture, ResizingAddsLinesAndNeverTakesPresses)
{
    Type("aaaa bbbb cccc dddd eeee ffff gggg");
    spBox->SetSize(UISize{100, 56});
    EXPECT_EQ(spBox->GetVisibleLines(), 4);
    // (56 - 8) / 12 = 4 lines now fit, and the new one gets its text without another Update.
    EXPECT_EQ(Line(3), u"gggg");
    EXPECT_FALSE(spBox->DispatchLeftButtonDown(UIPoint{10, 6}));
}

}  // namespace
