#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "ui/framework/text/font_width_table.h"
#include "ui/framework/text/pixel_font.h"

namespace {

// Every unit is 10 pixels wide, so fitting can be followed by hand; counts
// its measurements.
class TenPixelFont : public PixelFont {
public:
    void MeasureWide(const char16_t* pw, PixelTextSize& kSize) override
    {
        ++measures;
        kSize = {10 * static_cast<int>(std::char_traits<char16_t>::length(pw)), 12};
    }
    void MeasureNarrow(const char* pc, PixelTextSize& kSize) override
    {
        kSize = {10 * static_cast<int>(std::strlen(pc)), 12};
    }
    int DrawNarrow(int, int, int, const char*, UIImageElement*) override { return 0; }
    int DrawWide(int, int, int, const char16_t*, UIImageElement*) override { return 0; }
    int GetHeight() override { return 12; }
    int GetColorCount() override { return 1; }

    int measures = 0;
};

class Fitting : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto spFont = std::make_unique<TenPixelFont>();
        m_pkFont = spFont.get();
        m_kTable.GetFontSet().SetSlot(2, std::move(spFont));
    }

    FontWidthTable m_kTable;
    TenPixelFont* m_pkFont = nullptr;
};

TEST_F(Fitting, FitsTextsByWidth)
{
    const char* pcShort = "abc";
    EXPECT_EQ(FontWidthTable::FitText(pcShort, m_kTable, 2, 31, false), pcShort);
    EXPECT_EQ(FontWidthTable::FitText(nullptr, m_kTable, 2, 31, false), nullptr);
    EXPECT_EQ(FontWidthTable::FitText("", m_kTable, 2, 31, false), nullptr);
    struct Case {
        const char* text;
        int width;
        bool blank;
        const char* expected;
    };
    const Case akCases[] = {
        // Exactly the width is not "below" it, and is kept as it fits.
        {"abc", 30, false, "abc"},
        {"abcdef", 45, false, "abcd"},
        // Two words and two letters of the third fit: the blank stays last.
        {"one two three", 100, true, "one two "},
        {"one two three", 100, false, "one two th"},
        // No blank after the first unit: the cut stands.
        {"abcdefgh", 35, true, "abc"},
        // Not even one unit fits: that unit.
        {"wide", 5, false, "w"},
    };
    for (const Case& c : akCases)
        EXPECT_STREQ(FontWidthTable::FitText(c.text, m_kTable, 2, c.width, c.blank), c.expected) << c.text;
}

TEST_F(Fitting, LongTextsAreCutInLargeStepsFirst)
{
    const std::string kLong(900, 'x');
    EXPECT_EQ(std::strlen(FontWidthTable::FitText(kLong.c_str(), m_kTable, 2, 200, false)), 20u);
    EXPECT_LT(m_pkFont->measures, 15);
    // Texts beyond the buffer are cut to it before fitting.
    const std::string kHuge(5000, 'y');
    EXPECT_EQ(std::strlen(FontWidthTable::FitText(kHuge.c_str(), m_kTable, 2, 100, false)), 10u);
}

TEST_F(Fitting, EmptySlotsMeasureNothing)
{
    EXPECT_EQ(FontWidthTable::MeasureText(5, m_kTable, "abc"), 0);
    EXPECT_EQ(FontWidthTable::MeasureText(2, m_kTable, nullptr), 0);
    EXPECT_EQ(FontWidthTable::MeasureWideText(2, m_kTable, u"ab"), 20);
    EXPECT_EQ(FontWidthTable::GetFontHeight(m_kTable, 2), 12);
    EXPECT_EQ(FontWidthTable::GetFontHeight(m_kTable, 40), 0);
}

}  // namespace
