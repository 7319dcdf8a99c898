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
    std::vsnprintf(acText, sizeof acText, format, args);
    va_end(args);
    return acText;
}

const char* TipText(const char* english, int id) { return GetGameText(english, static_cast<std::uint16_t>(id)); }
