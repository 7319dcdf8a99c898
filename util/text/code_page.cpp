/*
 * Holds the client's code page choice and converts 8-bit text to and from UTF-16 by it.
 * LoadCodePageSettings fills the globals that the conversions and the input-method query read, so
 * it has to run before them. With MultibyteEnabled set, text goes through the platform converter
 * and either fits whole or yields 0; otherwise plain byte copies run, which cut the text instead.
 */
#include "util/text/code_page.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/text/code_page_convert.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"

int CodePage = kOemCodePage;
std::uint8_t MultibyteEnabled = 0;
std::uint8_t ImeSystemDisplay = 1;

namespace {

// The code page the text of this platform's OEM code page is held in.
constexpr int kSystemOemCodePage = kCodePageWestern;

// The value 1 only selects the OEM code page, so it is replaced by the real number before reaching
// the converter.
int EffectiveCodePage() { return CodePage == kOemCodePage ? kSystemOemCodePage : CodePage; }

std::size_t WideLength(const char16_t* text) {
    std::size_t length = 0;
    while (text[length] != 0) ++length;
    return length;
}

}  // namespace

bool LoadCodePageSettings() {
    const std::string file = GetFolderPath(kInstallFolder, "main.dat");
    int mbcs = 0;
    int codePage = kOemCodePage;
    IniGetInt(file.c_str(), "international", "mbcs", &mbcs, 0, false);
    IniGetInt(file.c_str(), "international", "codepage", &codePage, kOemCodePage, false);
    MultibyteEnabled = mbcs == 1 ? 1 : 0;
    const bool valid = codePage == kOemCodePage || IsSupportedCodePage(codePage);
    CodePage = valid ? codePage : kOemCodePage;
    return valid;
}

bool IsOemCodePage() { return CodePage == kOemCodePage || CodePage == kSystemOemCodePage; }

int CodePageToWide(char16_t* destination, int capacity, const char* source, int sourceLength) {
    // The byte copy takes length and capacity in the opposite order. For "abc" with sourceLength
    // -1 and capacity 4 it returns 3, while the path below returns 4 because the terminator is
    // counted.
    if (!MultibyteEnabled) return ByteToWideCopy(destination, sourceLength, source, capacity);
    if (capacity <= 0) return 0;
    // As the system conversion: a whole zero-terminated source counts its terminator.
    const std::size_t length = sourceLength < 0 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    const std::u16string wide = CodePageToUtf16Lenient(EffectiveCodePage(), std::string_view(source, length));
    // The system conversion fails as a whole when the text does not fit.
    const int count = wide.size() <= static_cast<std::size_t>(capacity) ? static_cast<int>(wide.size()) : 0;
    std::copy_n(wide.data(), count, destination);
    // Text that does not fit has count 0, so this leaves an empty string rather than a partial
    // one.
    if (count < capacity) destination[count] = 0;
    destination[capacity - 1] = 0;
    return count;
}

int WideToCodePage(char* destination, int capacity, const char16_t* source, int sourceLength) {
    if (!MultibyteEnabled) return WideToByteCopy(destination, sourceLength, source, capacity);
    if (capacity <= 0) return 0;
    const std::size_t length = sourceLength < 0 ? WideLength(source) + 1 : static_cast<std::size_t>(sourceLength);
    const std::string narrow = Utf16ToCodePageLenient(EffectiveCodePage(), std::u16string_view(source, length));
    const int count = narrow.size() <= static_cast<std::size_t>(capacity) ? static_cast<int>(narrow.size()) : 0;
    std::copy_n(narrow.data(), count, destination);
    if (count < capacity) destination[count] = 0;
    destination[capacity - 1] = 0;
    return count;
}

int ByteToWideCopy(char16_t* destination, int sourceLength, const char* source, int capacity) {
    destination[0] = 0;
    const int length = sourceLength < 0 ? static_cast<int>(std::strlen(source)) : sourceLength;
    int i = 0;
    // Stopping at capacity - 1 leaves room for the zero written after each unit; capacity 3 turns
    // "abc" into "ab" and returns 2.
    for (; i < length && i < capacity - 1; ++i) {
        // The unsigned cast prevents sign extension: byte 0xE9 becomes 0x00E9, not 0xFFE9.
        destination[i] = static_cast<unsigned char>(source[i]);
        destination[i + 1] = 0;
    }
    return i;
}

int WideToByteCopy(char* destination, int sourceLength, const char16_t* source, int capacity) {
    const int length = sourceLength < 0 ? static_cast<int>(WideLength(source)) : sourceLength;
    int i = 0;
    for (; i < length && i < capacity - 1; ++i) {
        destination[i] = static_cast<char>(source[i] & 0xFF);
        destination[i + 1] = 0;
    }
    return i;
}

std::uint8_t ShouldPassImeToSystem() {
    // Both conditions must hold before the flag counts; otherwise the answer is 0 whatever
    // ImeSystemDisplay holds.
    return CodePage == kCodePageJapanese && MultibyteEnabled ? ImeSystemDisplay : 0;
}
