#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/text/code_page_convert.h"

// Text of any bytes in each code page: the lenient forms always give an
// answer, and text that converts strictly comes back unchanged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    static const int kPages[] = {kCodePageJapanese, kCodePageKorean, kCodePageWestern, kCodePageUtf8};
    const int page = kPages[data[0] % 4];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    const std::u16string wide = CodePageToUtf16Lenient(page, text);
    Utf16ToCodePageLenient(page, wide);
    if (const auto strict = CodePageToUtf16(page, text)) {
        const auto back = Utf16ToCodePage(page, *strict);
        // Code page 932 has a few characters with two byte forms; the others
        // must give the same bytes back.
        if (!back.has_value() || (page != kCodePageJapanese && *back != text)) std::abort();
    }
    return 0;
}
