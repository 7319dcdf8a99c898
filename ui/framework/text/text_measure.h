#pragma once

#include <string_view>

class UIFont;

// The sum of the font's character widths plus the spacing between every two
// characters.
int MeasureTextWidth(std::u16string_view kText, UIFont& kFont, int iSpacing);

// How many characters of the text start a line of the given width: a line
// feed ends the line and is counted; when the width is reached the line ends
// after the last blank seen (not counted; a blank at position 0 does not
// count), else before the character that reached it. Also ends at the count
// limit. Without the blank rule for code page 932.
int FitTextToWidth(std::u16string_view kText, UIFont& kFont, int iWidth, int iSpacing, int iCountLimit,
                   bool bBlankRule = true);

// The same rule on a byte text, each byte looked up as a character.
int FitTextToWidthNarrow(std::string_view kText, UIFont& kFont, int iWidth, int iSpacing, int iCountLimit);
