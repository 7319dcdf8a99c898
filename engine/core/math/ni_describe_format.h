#pragma once

#include <string>

// printf-style formatting of one viewer line of a math value.
std::string NiFormatLine(const char* pcFormat, ...) __attribute__((format(printf, 1, 2)));
