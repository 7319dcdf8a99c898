/*
 * Measures text and finds line breaks by adding up character widths, with the spacing placed
 * between characters but not after the last. Wide and byte texts share one template for the
 * breaking rule.
 */
#include "ui/framework/text/text_measure.h"

#include <type_traits>

#include "ui/framework/text/ui_font.h"

int MeasureTextWidth(std::u16string_view kText, UIFont& kFont, int iSpacing)
{
    const GlyphMetrics kMetrics(kFont);
    int iWidth = 0;
    for (size_t i = 0; i < kText.size(); ++i)
        iWidth += kMetrics.Advance(kText[i]) + (i + 1 < kText.size() ? iSpacing : 0);
    return iWidth;
}

namespace {

template <class Char>
int FitUnits(std::basic_string_view<Char> kText, UIFont& kFont, int iWidth, int iSpacing, int iCountLimit,
             bool bBlankRule)
{
    int iLine = 0;
    int iLastBlank = -1;
    int iCount = 0;
    for (; iCount < static_cast<int>(kText.size()) && iCount < iCountLimit; ++iCount) {
        // Going through the unsigned type keeps byte 0xE9 at 0x00E9 where char is signed, instead
        // of 0xFFE9.
        const auto ch = static_cast<char16_t>(static_cast<std::make_unsigned_t<Char>>(kText[iCount]));
        if (ch == u'\n')
            return iCount + 1;
        if (ch == u' ' && iCount > 0)
            iLastBlank = iCount;
        iLine += kFont.GetCharWidth(ch) + (iCount > 0 ? iSpacing : 0);
        // Exactly filling the width already breaks. For "ab cd" at 10 per character, no spacing
        // and width 40, 'c' reaches 40: the result is 2 with the blank rule, 3 without. A first
        // character this wide gives 0.
        if (iLine >= iWidth)
            return bBlankRule && iLastBlank > 0 ? iLastBlank : iCount;
    }
    return iCount;
}

}  // namespace

int FitTextToWidth(std::u16string_view kText, UIFont& kFont, int iWidth, int iSpacing, int iCountLimit,
                   bool bBlankRule)
{
    return FitUnits(kText, kFont, iWidth, iSpacing, iCountLimit, bBlankRule);
}

int FitTextToWidthNarrow(std::string_view kText, UIFont& kFont, int iWidth, int iSpacing, int iCountLimit)
{
    return FitUnits(kText, kFont, iWidth, iSpacing, iCountLimit, true);
}
