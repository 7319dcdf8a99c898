/*
 * Formats text into a caller's buffer using only the stack, without the C library's printf.
 * SafeFormat gathers the variable arguments for SafeFormatV, which walks the format and sends
 * conversions through PutPadded to Output, where room is checked for each character. It knows the
 * flags - and 0, a width, the sizes l and z, and the conversions d, i, u, x, X, c, s and %; there
 * is no precision.
 */
#include "platform/crash/safe_format.h"

#include <cstdint>

namespace {

struct Output {
    char* buffer;
    std::size_t size;
    std::size_t length = 0;
    void Put(char c) {
        // One byte is held back for the terminator, so a size of 4 takes three characters. The
        // rest is dropped and not counted: the returned length is what was stored, unlike
        // snprintf's.
        if (size != 0 && length + 1 < size) buffer[length++] = c;
    }
};

void PutPadded(Output& out, const char* text, std::size_t textLength, int width, bool leftAlign, char pad) {
    int padding = width > static_cast<int>(textLength) ? width - static_cast<int>(textLength) : 0;
    if (!leftAlign)
        for (int i = 0; i < padding; ++i) out.Put(pad);
    for (std::size_t i = 0; i < textLength; ++i) out.Put(text[i]);
    // Padding on the right is spaces whatever the pad, since zeros there would change a number's
    // value.
    if (leftAlign)
        for (int i = 0; i < padding; ++i) out.Put(' ');
}

// Digits of value in base, written from the end of digits; returns the count.
std::size_t Digits(std::uint64_t value, unsigned base, bool upper, char (&digits)[24]) {
    const char* set = upper ? "0123456789ABCDEF" : "0123456789abcdef";
    std::size_t count = 0;
    // The body runs at least once, so zero yields the digit 0. For 305 it stores 5, 3 places from
    // the end nothing is left over, and the tail reads 305; 20 decimal digits and a sign fit in
    // 24.
    do {
        digits[sizeof digits - 1 - count++] = set[value % base];
        value /= base;
    } while (value != 0);
    return count;
}

}  // namespace

std::size_t SafeFormatV(char* buffer, std::size_t size, const char* format, std::va_list arguments) {
    Output out{buffer, size};
    for (const char* p = format != nullptr ? format : ""; *p != '\0'; ++p) {
        if (*p != '%') {
            out.Put(*p);
            continue;
        }
        ++p;
        bool leftAlign = false;
        char pad = ' ';
        for (; *p == '-' || *p == '0'; ++p) {
            if (*p == '-') leftAlign = true;
            if (*p == '0') pad = '0';
        }
        int width = 0;
        for (; *p >= '0' && *p <= '9'; ++p) width = width * 10 + (*p - '0');
        int longs = 0;
        bool sizeType = false;
        for (; *p == 'l' || *p == 'z'; ++p) {
            if (*p == 'l') ++longs;
            if (*p == 'z') sizeType = true;
        }
        char digits[24];
        switch (*p) {
            case 'd':
            case 'i': {
                // One l, two, or a z all read a 64-bit argument, which relies on long and size_t
                // being that wide.
                std::int64_t value = longs > 0 || sizeType ? va_arg(arguments, long long) : va_arg(arguments, int);
                bool negative = value < 0;
                // Adding 1 before negating avoids overflow on the smallest value: -5 becomes 4,
                // then 5.
                std::uint64_t magnitude =
                    negative ? static_cast<std::uint64_t>(-(value + 1)) + 1 : static_cast<std::uint64_t>(value);
                std::size_t count = Digits(magnitude, 10, false, digits);
                if (negative) digits[sizeof digits - 1 - count++] = '-';
                // The minus is already among the digits, so zero padding would land before it;
                // "%05d" of -42 gives two spaces and -42.
                PutPadded(out, digits + sizeof digits - count, count, width, leftAlign, negative ? ' ' : pad);
                break;
            }
            case 'u':
            case 'x':
            case 'X': {
                std::uint64_t value = longs > 0 || sizeType ? va_arg(arguments, unsigned long long)
                                                            : va_arg(arguments, unsigned int);
                std::size_t count = Digits(value, *p == 'u' ? 10 : 16, *p == 'X', digits);
                PutPadded(out, digits + sizeof digits - count, count, width, leftAlign, pad);
                break;
            }
            case 'c': {
                char c = static_cast<char>(va_arg(arguments, int));
                PutPadded(out, &c, 1, width, leftAlign, ' ');
                break;
            }
            case 's': {
                const char* text = va_arg(arguments, const char*);
                if (text == nullptr) text = "(null)";
                std::size_t length = 0;
                while (text[length] != '\0') ++length;
                PutPadded(out, text, length, width, leftAlign, ' ');
                break;
            }
            case '%': out.Put('%'); break;
            // The format ended after a %; stepping back lets the loop's own increment land on the
            // terminator and not beyond it.
            case '\0': --p; break;
            // An unknown conversion prints nothing and takes no argument, so a later conversion
            // would read the argument meant for it.
            default: break;
        }
    }
    if (size != 0) buffer[out.length] = '\0';
    return out.length;
}

std::size_t SafeFormat(char* buffer, std::size_t size, const char* format, ...) {
    std::va_list arguments;
    va_start(arguments, format);
    std::size_t length = SafeFormatV(buffer, size, format, arguments);
    va_end(arguments);
    return length;
}
