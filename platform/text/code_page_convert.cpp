#include "platform/text/code_page_convert.h"

#include <iconv.h>

#include <cerrno>
#include <cstring>

namespace {

const char* IconvName(int codePage) {
    switch (codePage) {
        case kCodePageJapanese: return "CP932";
        case kCodePageKorean: return "CP949";
        case kCodePageWestern: return "CP1252";
        case kCodePageUtf8: return "UTF-8";
        default: return nullptr;
    }
}

constexpr const char* kUtf16 = "UTF-16LE";

// One iconv descriptor for the length of a conversion.
class Converter {
public:
    Converter(const char* to, const char* from) : m_handle(iconv_open(to, from)) {}
    ~Converter() {
        if (Valid()) iconv_close(m_handle);
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool Valid() const { return m_handle != reinterpret_cast<iconv_t>(-1); }

    // Converts as much as it can; on return `in` points at the first byte
    // it could not take (an invalid or unmappable sequence, or a truncated
    // one at the end), and errno tells which.
    void Run(const char*& in, std::size_t& inLeft, std::string& out) {
        char buffer[256];
        while (inLeft > 0) {
            char* dst = buffer;
            std::size_t dstLeft = sizeof(buffer);
            char* src = const_cast<char*>(in);
            const std::size_t result = iconv(m_handle, &src, &inLeft, &dst, &dstLeft);
            const int error = errno;
            in = src;
            out.append(buffer, static_cast<std::size_t>(dst - buffer));
            if (result != static_cast<std::size_t>(-1)) break;
            if (error != E2BIG) {
                errno = error;
                return;
            }
        }
        char* dst = buffer;
        std::size_t dstLeft = sizeof(buffer);
        iconv(m_handle, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
        errno = 0;
    }

private:
    iconv_t m_handle;
};

std::u16string FromUtf16Bytes(const std::string& bytes) {
    std::u16string text(bytes.size() / 2, u'\0');
    for (std::size_t i = 0; i < text.size(); ++i)
        text[i] = static_cast<char16_t>(static_cast<unsigned char>(bytes[2 * i]) |
                                        (static_cast<unsigned char>(bytes[2 * i + 1]) << 8));
    return text;
}

std::string ToUtf16Bytes(std::u16string_view text) {
    std::string bytes(text.size() * 2, '\0');
    for (std::size_t i = 0; i < text.size(); ++i) {
        bytes[2 * i] = static_cast<char>(text[i] & 0xFF);
        bytes[2 * i + 1] = static_cast<char>(text[i] >> 8);
    }
    return bytes;
}

// Bytes of the source that one replacement stands for: one byte of 8-bit
// text, one UTF-16 unit or a whole surrogate pair.
using SkipRule = std::size_t (*)(const char* at, std::size_t left);

std::size_t SkipByte(const char*, std::size_t) { return 1; }

std::size_t SkipUtf16Unit(const char* at, std::size_t left) {
    if (left < 4) return 2;
    const unsigned first = static_cast<unsigned char>(at[1]);
    const unsigned second = static_cast<unsigned char>(at[3]);
    const bool pair = (first & 0xFC) == 0xD8 && (second & 0xFC) == 0xDC;
    return pair ? 4 : 2;
}

// Converts between two iconv encodings; with a replacement, a sequence that
// does not convert is skipped by the rule and the replacement (already in
// the target encoding) written instead; without, the conversion fails.
std::optional<std::string> Convert(const char* to, const char* from, std::string_view source,
                                   const std::string* replacement, SkipRule skip) {
    if (to == nullptr || from == nullptr) return std::nullopt;
    Converter converter(to, from);
    if (!converter.Valid()) return std::nullopt;
    std::string out;
    const char* in = source.data();
    std::size_t left = source.size();
    while (true) {
        converter.Run(in, left, out);
        if (left == 0) return out;
        if (replacement == nullptr) return std::nullopt;
        out += *replacement;
        const std::size_t rule = skip(in, left);
        const std::size_t step = rule < left ? rule : left;
        in += step;
        left -= step;
    }
}

}  // namespace

bool IsSupportedCodePage(int codePage) { return IconvName(codePage) != nullptr; }

std::optional<std::u16string> CodePageToUtf16(int codePage, std::string_view text) {
    const auto bytes = Convert(kUtf16, IconvName(codePage), text, nullptr, nullptr);
    if (!bytes) return std::nullopt;
    return FromUtf16Bytes(*bytes);
}

std::optional<std::string> Utf16ToCodePage(int codePage, std::u16string_view text) {
    return Convert(IconvName(codePage), kUtf16, ToUtf16Bytes(text), nullptr, nullptr);
}

std::u16string CodePageToUtf16Lenient(int codePage, std::string_view text) {
    static const std::string kReplacement("\xFD\xFF", 2);
    const auto bytes = Convert(kUtf16, IconvName(codePage), text, &kReplacement, SkipByte);
    return bytes ? FromUtf16Bytes(*bytes) : std::u16string();
}

std::string Utf16ToCodePageLenient(int codePage, std::u16string_view text) {
    static const std::string kQuestion("?");
    return Convert(IconvName(codePage), kUtf16, ToUtf16Bytes(text), &kQuestion, SkipUtf16Unit).value_or(std::string());
}

std::optional<std::string> CodePageToUtf8(int codePage, std::string_view text) {
    return Convert("UTF-8", IconvName(codePage), text, nullptr, nullptr);
}

std::optional<std::string> Utf8ToCodePage(int codePage, std::string_view utf8) {
    return Convert(IconvName(codePage), "UTF-8", utf8, nullptr, nullptr);
}
