#pragma once

#include <array>
#include <string>

namespace updater {

// A text of the updater: its line in the string file and the built-in
// English text used when the file or the line is missing.
struct TextLine {
  int number;
  const char* builtIn;
};

// The updater's translatable texts: up to 128 numbered lines read from
// "language/patch_strings.dat".
class UpdaterStrings {
 public:
  static constexpr int kLineCount = 128;
  static constexpr size_t kLineLength = 1023;

  // 0 on success, -2 when the file cannot be opened (the table stays unread).
  int Load(const std::string& path);

  std::string Get(const char* builtInText, int lineNumber) const;
  std::string Get(const TextLine& line) const { return Get(line.builtIn, line.number); }

 private:
  std::array<std::string, kLineCount> lines_;
  std::string fileName_;
};

}  // namespace updater
