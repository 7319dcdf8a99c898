/*
 * Formats printf-style text and checks translated formats before they are used. SafeFormat reduces
 * the translated and the built-in text to their conversion letters with FormatConversions, and
 * falls back to the built-in text when the letters differ. FormatLine then passes the chosen
 * format to FormatString.
 */
#include "updater/core/text_format.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

namespace updater {

std::string FormatString(const char* format, ...) {
  va_list args;
  va_start(args, format);
  va_list copy;
  // Measuring the length uses up a va_list, so that pass gets a copy and args is still fresh for
  // the second pass.
  va_copy(copy, args);
  const int length = std::vsnprintf(nullptr, 0, format, copy);
  va_end(copy);
  std::string out;
  if (length > 0) {
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    std::vsnprintf(buffer.data(), buffer.size(), format, args);
    out.assign(buffer.data(), static_cast<size_t>(length));
  }
  va_end(args);
  return out;
}

std::string FormatConversions(const std::string& format) {
  // Each conversion: '%', flags, a width and a precision of at most three
  // digits each, and one of d, i, s, f; "%%" is a plain percent sign.
  auto digits = [&format](size_t& i) {
    size_t count = 0;
    while (i < format.size() && format[i] >= '0' && format[i] <= '9') {
      ++i;
      ++count;
    }
    return count;
  };
  std::string conversions;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      continue;
    }
    ++i;
    if (i < format.size() && format[i] == '%') {
      continue;
    }
    // strchr also finds the terminator of its list, so a NUL in the format has to be ruled out
    // separately.
    while (i < format.size() && std::strchr("-+ #0", format[i]) != nullptr && format[i] != '\0') {
      ++i;
    }
    if (digits(i) > 3) {
      return "?";
    }
    if (i < format.size() && format[i] == '.') {
      ++i;
      if (digits(i) > 3) {
        return "?";
      }
    }
    if (i >= format.size()) {
      return "?";
    }
    switch (format[i]) {
      case 'd':
      // Counted as 'd' because both conversions take an int, so a translation may use either.
      case 'i':
        conversions += 'd';
        break;
      case 's':
        conversions += 's';
        break;
      case 'f':
        conversions += 'f';
        break;
      // Length modifiers and '*' end up here as well, so "%ld" and "%*d" give "?".
      default:
        return "?";
    }
  }
  return conversions;
}

std::string SafeFormat(const UpdaterStrings& strings, const TextLine& line) {
  std::string text = strings.Get(line);
  // "%5d of %s" and "%i: %s" both reduce to "ds" and match. Swapping the two conversions gives
  // "sd", and the built-in text is used.
  if (FormatConversions(text) != FormatConversions(line.builtIn)) {
    return line.builtIn;
  }
  return text;
}

}  // namespace updater
