#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace updater {

// Reads a text line by line as the updater's files are read: lines end at
// '\n', a trailing '\r' is dropped, and a line longer than maxLength is
// cut to maxLength characters (the rest of it is skipped).
class TextLines {
 public:
  TextLines(std::string_view text, size_t maxLength) : text_(text), maxLength_(maxLength) {}

  // False at the end of the text.
  bool Next(std::string& line);

 private:
  std::string_view text_;
  size_t maxLength_;
  size_t pos_ = 0;
};

// Text without white space at both ends.
std::string Trim(std::string_view text);
std::string ToLower(std::string_view text);
bool EqualsNoCase(std::string_view a, std::string_view b);

// The comma-separated fields of a line; a field may be quoted with '"'.
std::vector<std::string> SplitFields(std::string_view line);

}  // namespace updater
