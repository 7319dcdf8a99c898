/*
 * Small text helpers: a line reader, trimming, case handling and comma splitting. TextLines holds
 * a view and not a copy, so the text must outlive the reader. The character functions work byte by
 * byte and cast to unsigned char, because the C functions are undefined for negative values.
 */
#include "updater/config/text_lines.h"

#include <cctype>

namespace updater {

bool TextLines::Next(std::string& line) {
  if (pos_ >= text_.size()) {
    return false;
  }
  size_t end = text_.find('\n', pos_);
  if (end == std::string_view::npos) {
    end = text_.size();
  }
  std::string_view raw = text_.substr(pos_, end - pos_);
  // A last line without '\n' leaves pos_ at size + 1, which the >= test above takes as the end.
  // The text "a\n" gives one line, with no empty line after it.
  pos_ = end + 1;
  if (!raw.empty() && raw.back() == '\r') {
    raw.remove_suffix(1);
  }
  line.assign(raw.substr(0, maxLength_));
  return true;
}

std::string Trim(std::string_view text) {
  size_t begin = 0;
  size_t end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) {
    ++begin;
  }
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) {
    --end;
  }
  return std::string(text.substr(begin, end - begin));
}

std::string ToLower(std::string_view text) {
  std::string out(text);
  for (char& c : out) {
    c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

// Quotes switch the quoted state and are dropped, so "a,b",c gives the fields a,b and c. An empty
// line gives one empty field.
std::vector<std::string> SplitFields(std::string_view line) {
  std::vector<std::string> fields;
  std::string field;
  bool quoted = false;
  for (char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == ',' && !quoted) {
      fields.push_back(field);
      field.clear();
    } else {
      field += c;
    }
  }
  fields.push_back(field);
  return fields;
}

}  // namespace updater
