/*
 * Converts a typed name to 16-bit units and applies the script rules of code page 932 or 949 to
 * them. Each rule set first rejects foreign characters, then mixed scripts, then short names, so
 * the first failing test decides the result.
 */
#include "ui/pregame/creation/name_script.h"

#include "util/text/code_page.h"

namespace {

constexpr int kMaxUnits = 63;

bool IsLatinLetter(char16_t c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

bool IsJapanese(char16_t c) {
    return (c >= 0x3040 && c <= 0x309F) || (c >= 0x30A0 && c <= 0x30FF) || (c >= 0x4E00 && c <= 0x9FAF);
}

int CheckJapanese(const char16_t* text, int length) {
    int japanese = 0;
    int latin = 0;
    for (int i = 0; i < length; ++i) {
        if (IsJapanese(text[i])) ++japanese;
        else if (IsLatinLetter(text[i])) ++latin;
        else return 2;
    }
    // One Japanese character or one or two Latin letters are too few. An empty name passes here,
    // while CheckKorean returns 3 for it.
    if (japanese > 0 && latin > 0) return 1;
    if (japanese > 0 && japanese < 2) return 3;
    if (latin > 0 && latin < 3) return 3;
    return 0;
}

int CheckKorean(const char16_t* text, int length) {
    int korean = 0;
    int latin = 0;
    for (int i = 0; i < length; ++i) {
        const char16_t c = text[i];
        if (!(c >= 0xAC00 && c <= 0xD7A3) && !IsLatinLetter(c)) return 2;
        // The test above leaves only Hangul syllables and Latin letters, so anything under 0x80 is
        // Latin.
        if (c < 0x80) ++latin;
        else ++korean;
    }
    if (korean > 0 && latin > 0) return 1;
    if (korean == 0 && latin < 3) return 3;
    if (length < 2) return 3;
    return 0;
}

}  // namespace

int CheckNameScript(const char* name, int codePage, bool multibyte) {
    if (!multibyte || name == nullptr || (codePage != 932 && codePage != 949)) return 0;
    char16_t text[kMaxUnits + 1] = {};
    const int length = CodePageToWide(text, kMaxUnits + 1, name, -1);
    // Bounds the scan to 0-63 units even if the conversion returns a negative or larger length.
    const int units = length > kMaxUnits ? kMaxUnits : (length < 0 ? 0 : length);
    int end = 0;
    while (end < units && text[end] != 0) ++end;
    return codePage == 932 ? CheckJapanese(text, end) : CheckKorean(text, end);
}
