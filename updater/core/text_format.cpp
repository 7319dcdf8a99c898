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
  std::string conversions;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      continue;
    }
    ++i;
    size_t digits = 0;
    while (i < format.size() && std::strchr("-+ #0123456789.", format[i]) != nullptr) {
      digits = format[i] >= '0' && format[i] <= '9' ? digits + 1 : 0;
      if (digits > 3) {
        return "?";
      }
      ++i;
    }
    if (i >= format.size()) {
      return "?";
    }
    switch (format[i]) {
      case '%':
        break;
      case 'd':
      case 'i':
        conversions += 'd';
        break;
      case 's':
        conversions += 's';
        break;
      case 'f':
        conversions += 'f';
        break;
      default:
        return "?";
    }
  }
  return conversions;
}

std::string SafeFormat(const UpdaterStrings& strings, const TextLine& line) {
  std::string text = strings.Get(line);
  if (FormatConversions(text) != FormatConversions(line.builtIn)) {
    return line.builtIn;
  }
  return text;
}

}  // namespace updater
