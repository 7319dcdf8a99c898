/*
 * Measures, draws and shortens texts with the fonts of a set, looked up by number on each call. A
 * number without a font draws nothing and measures 0. Fitting converts the text to wide units in
 * the table's own buffers, cuts units off its end, first by estimate and then singly, and converts
 * the rest back. Those buffers are shared by all fitting calls on a table, so a result must be
 * used or copied before the next one.
 */
#include "ui/framework/text/font_width_table.h"

#include <cstring>

#include "util/text/code_page.h"
#include "ui/framework/text/pixel_font.h"

namespace {

// Above this overshoot the fitting cuts many units at once.
constexpr int kCoarseOvershoot = 100;

}  // namespace

void FontWidthTable::Create(FontWidthTable& kTable, const char* pcFileName)
{
    LoadFontSet(kTable.m_kSet, pcFileName, FontSet::kDefaultStyle);
}

void FontWidthTable::Destroy(FontWidthTable& kTable) { kTable.m_kSet.ReleaseAll(); }

void FontWidthTable::DrawText(FontWidthTable& kTable, int iFont, int iX, int iY, int iColor, const char* pcText,
                              UIImageElement* pkTarget)
{
    PixelFont* pkFont = kTable.m_kSet.Get(iFont);
    if (pcText && pkFont)
        pkFont->DrawNarrow(iX, iY, iColor, pcText, pkTarget);
}

int FontWidthTable::MeasureText(int iFont, FontWidthTable& kTable, const char* pcText)
{
    PixelFont* pkFont = kTable.m_kSet.Get(iFont);
    if (!pcText || !pkFont)
        return 0;
    PixelTextSize kSize;
    pkFont->MeasureNarrow(pcText, kSize);
    return kSize.width;
}

int FontWidthTable::MeasureWideText(int iFont, FontWidthTable& kTable, const char16_t* pwText)
{
    PixelFont* pkFont = kTable.m_kSet.Get(iFont);
    if (!pwText || !pkFont)
        return 0;
    PixelTextSize kSize;
    pkFont->MeasureWide(pwText, kSize);
    return kSize.width;
}

int FontWidthTable::GetFontHeight(FontWidthTable& kTable, int iFont)
{
    PixelFont* pkFont = kTable.m_kSet.Get(iFont);
    return pkFont ? pkFont->GetHeight() : 0;
}

const char* FontWidthTable::FitText(const char* pcText, FontWidthTable& kTable, int iFont, int iMaxWidth,
                                    bool bCutAtBlank)
{
    if (!pcText || !*pcText)
        return nullptr;
    // An empty slot measures 0, so with a positive limit the text comes back unchanged.
    if (MeasureText(iFont, kTable, pcText) < iMaxWidth)
        return pcText;
    // The copy takes at most 999 bytes, and strncpy writes no terminator when it fills them, so
    // one is set by hand.
    std::strncpy(kTable.m_acNarrow, pcText, kBufferSize - 1);
    kTable.m_acNarrow[kBufferSize - 1] = '\0';
    int n = CodePageToWide(kTable.m_awWide, kBufferSize, kTable.m_acNarrow, -1);
    // The count is held within 0 to 999, so that the terminator stays inside the buffer.
    n = n < 0 ? 0 : n < kBufferSize ? n : kBufferSize - 1;
    kTable.m_awWide[n] = 0;
    int w = MeasureWideText(iFont, kTable, kTable.m_awWide);
    while (n > 1 && w - iMaxWidth > kCoarseOvershoot) {
        const int iAverage = w / n;
        // A font without widths cannot be fitted by estimate.
        if (iAverage <= 0)
            break;
        // Cuts about half the estimated excess, which lowers the risk of cutting too far when the
        // last characters are wide. At 100 units, 1000 wide, with a limit of 300, the average is
        // 10 and 700 / 20 + 1 = 36 units go. The added 1 makes each round shorten the text.
        const int iCut = (w - iMaxWidth) / (2 * iAverage) + 1;
        n = iCut < n ? n - iCut : 1;
        kTable.m_awWide[n] = 0;
        w = MeasureWideText(iFont, kTable, kTable.m_awWide);
    }
    // Stops at one unit, so a single character wider than the limit is still returned.
    while (w > iMaxWidth && n >= 2) {
        kTable.m_awWide[--n] = 0;
        w = MeasureWideText(iFont, kTable, kTable.m_awWide);
    }
    if (bCutAtBlank) {
        // The blank itself is kept: "ab cd" becomes "ab ". Index 0 is not tried, and without a
        // later blank the text stays as fitted.
        for (int i = n - 1; i >= 1; --i)
            if (kTable.m_awWide[i] == u' ') {
                kTable.m_awWide[i + 1] = 0;
                break;
            }
    }
    WideToCodePage(kTable.m_acNarrow, kBufferSize, kTable.m_awWide, -1);
    return kTable.m_acNarrow;
}
