#pragma once

#include "ui/framework/text/font_set.h"

class UIImageElement;

// The numbered pixel fonts of a skin set with the scratch text the fitting
// returns: the windows measure, draw and fit texts by font number 0 to 15.
class FontWidthTable {
public:
    static constexpr int kBufferSize = 1000;

    // Loads the set from the font definitions file.
    static void Create(FontWidthTable& kTable, const char* pcFileName);
    static void Destroy(FontWidthTable& kTable);
    // Nothing for a null text or an empty slot.
    static void DrawText(FontWidthTable& kTable, int iFont, int iX, int iY, int iColor, const char* pcText,
                         UIImageElement* pkTarget);
    // 0 for a null text or an empty slot.
    static int MeasureText(int iFont, FontWidthTable& kTable, const char* pcText);
    static int MeasureWideText(int iFont, FontWidthTable& kTable, const char16_t* pwText);
    static int GetFontHeight(FontWidthTable& kTable, int iFont);
    // Null for a null or empty text; the text itself when it is narrower than
    // the width; else a shortened copy in the table's buffer, valid until the
    // next call. With the blank flag the copy ends after its last blank.
    static const char* FitText(const char* pcText, FontWidthTable& kTable, int iFont, int iMaxWidth, bool bCutAtBlank);

    FontSet& GetFontSet() { return m_kSet; }

private:
    char m_acNarrow[kBufferSize] = {};
    char16_t m_awWide[kBufferSize] = {};
    FontSet m_kSet;
};
