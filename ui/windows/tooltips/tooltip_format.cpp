/*
 * Builds printf-style and localized texts for the tooltips.
 */
#include "ui/windows/tooltips/tooltip_format.h"

#include <cstdarg>
#include <cstdint>
#include <cstdio>

#include "util/string_table.h"

std::string TipFormat(const char* format, ...)
{
    char acText[1024];
    va_list args;
    va_start(args, format);
    // Longer results are cut to fit, still ending in a zero.
    std::vsnprintf(acText, sizeof acText, format, args);
    va_end(args);
    return acText;
}

std::string WideNumbers(const char* format)
{
    std::string kWide;
    for (const char* pc = format; *pc != '\0'; ++pc) {
        kWide += *pc;
        if (*pc != '%' || pc[1] == '\0')
            continue;
        // The d follows in the next round; a "%%" is copied as a pair, so "%%d" stays unchanged.
        if (pc[1] == 'd')
            kWide += "ll";
        else
            kWide += *++pc;
    }
    return kWide;
}

const char* TipText(const char* english, int id) { return GetGameText(english, static_cast<std::uint16_t>(id)); }
