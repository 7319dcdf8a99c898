#pragma once

#include <string>

#include "updater/text/updater_strings.h"

namespace updater {

// printf-style formatting into a string.
std::string FormatString(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The conversions of a format in order ("d", "s", "f" for each %d, %s, %f
// with any flags, width and precision), or "?" when it holds anything else.
std::string FormatConversions(const std::string& format);

// The text of line as a format: the translated line when it takes the same
// conversions as the built-in text, else the built-in text, so a translation
// file can never make the formatting read arguments it was not given.
std::string SafeFormat(const UpdaterStrings& strings, const TextLine& line);

// The text of line filled in with the arguments, through SafeFormat.
template <class... Args>
std::string FormatLine(const UpdaterStrings& strings, const TextLine& line, Args... args) {
  return FormatString(SafeFormat(strings, line).c_str(), args...);
}

}  // namespace updater
