/*
 * Reads numbered texts from a file and falls back to the caller's built-in text where the file has
 * none. Load fills the table line by line through Unescape, and Get looks up a line by its number.
 * A non-empty fileName_ marks that a file was read.
 */
#include "updater/text/updater_strings.h"

#include <cstdio>

#include "updater/platform/path_resolver.h"

namespace updater {
namespace {

// One line of the file as the table keeps it: "\n" written as backslash and
// 'n' becomes a line break, carriage returns are dropped.
std::string Unescape(const std::string& raw) {
  std::string line;
  for (size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
      line += '\n';
      ++i;
    } else if (raw[i] != '\r') {
      line += raw[i];
    }
  }
  return line;
}

}  // namespace

int UpdaterStrings::Load(const std::string& path) {
  FILE* file = std::fopen(ResolvePath(path).c_str(), "rb");
  if (file == nullptr) {
    return -2;
  }
  // Cleared only once the file is open, so a failed Load keeps the texts read before.
  lines_ = {};
  fileName_ = path;
  int index = 0;
  std::string raw;
  bool pending = false;
  int c = 0;
  // Bytes beyond kLineLength are dropped up to the next line break, so a long line does not shift
  // the numbers of those after it.
  while (index < kLineCount && (c = std::fgetc(file)) != EOF) {
    pending = true;
    if (c == '\n') {
      lines_[static_cast<size_t>(index++)] = Unescape(raw);
      raw.clear();
      pending = false;
    } else if (raw.size() < kLineLength) {
      raw += static_cast<char>(c);
    }
  }
  // Stores a last line that has no line break at its end.
  if (pending && index < kLineCount) {
    lines_[static_cast<size_t>(index)] = Unescape(raw);
  }
  std::fclose(file);
  return 0;
}

std::string UpdaterStrings::Get(const char* builtInText, int lineNumber) const {
  if (fileName_.empty() || lineNumber < 1 || lineNumber > kLineCount) {
    return builtInText;
  }
  const std::string& line = lines_[static_cast<size_t>(lineNumber - 1)];
  return line.empty() ? std::string(builtInText) : line;
}

}  // namespace updater
