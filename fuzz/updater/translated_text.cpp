// Feeds arbitrary bytes as a translated text: a format is only ever used with
// the conversions of its built-in text, so formatting it must stay in bounds.
#include <cstddef>
#include <cstdint>
#include <string>

#include "updater/core/text_format.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string format(reinterpret_cast<const char*>(data), size);
  const std::string conversions = updater::FormatConversions(format);
  if (conversions == "dd") {
    updater::FormatString(format.c_str(), 1, 2);
  } else if (conversions == "s") {
    updater::FormatString(format.c_str(), "name");
  } else if (conversions == "fsfsfs") {
    updater::FormatString(format.c_str(), 1.5, "MB", 2.5, "MB", 3.5, "KB/Sec");
  }
  return 0;
}
