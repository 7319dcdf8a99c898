/*
 * Keeps an INI text as a list of lines and answers each lookup by scanning them again. A section
 * must be made current with FindSection or NextSection before a value can be read. lastLine_ is a
 * cursor shared by the methods: choosing a section or matching a key moves it, and NextValue goes
 * on from there, so the order of calls decides what NextValue returns.
 */
#include "updater/config/updater_ini.h"

#include <cstdlib>

#include "updater/config/text_lines.h"
#include "updater/platform/file_system.h"
#include "updater/platform/path_resolver.h"

namespace updater {

bool UpdaterIni::Open(const std::string& path) {
  const auto text = ReadWholeFile(ResolvePath(path));
  if (!text) {
    // A failed open also drops whatever was loaded before.
    Close();
    return false;
  }
  OpenText(*text);
  return true;
}

void UpdaterIni::OpenText(std::string_view text) {
  Close();
  TextLines reader(text, kLineLength);
  std::string line;
  while (reader.Next(line)) {
    lines_.push_back(line);
  }
}

void UpdaterIni::Close() {
  lines_.clear();
  hasSection_ = false;
  section_ = 0;
  lastLine_ = 0;
}

bool UpdaterIni::SplitKeyLine(const std::string& line, std::string& key, std::string& value) {
  if (line.empty() || line[0] == ';' || IsSection(line)) {
    return false;
  }
  const size_t equals = line.find('=');
  if (equals == std::string::npos) {
    return false;
  }
  key = Trim(std::string_view(line).substr(0, equals));
  std::string_view rest = std::string_view(line).substr(equals + 1);
  // The value ends at the first ';', so "a = b ; c" gives "b" and a value cannot contain that
  // character.
  const size_t comment = rest.find(';');
  if (comment != std::string_view::npos) {
    rest = rest.substr(0, comment);
  }
  value = Trim(rest);
  return true;
}

std::string UpdaterIni::SectionName() const {
  if (!hasSection_) {
    return {};
  }
  const std::string& line = lines_[section_];
  const size_t close = line.find(']');
  // For "[mft]" the bracket is at 4, so 3 characters are taken from position 1. Without a closing
  // bracket the rest of the line is the name.
  return line.substr(1, close == std::string::npos ? std::string::npos : close - 1);
}

// Of several sections with the same name the first one wins. When none matches, the current
// section and the cursor stay as they were.
bool UpdaterIni::FindSection(const std::string& name) {
  for (size_t i = 0; i < lines_.size(); ++i) {
    if (!IsSection(lines_[i])) {
      continue;
    }
    const size_t close = lines_[i].find(']');
    const std::string found = lines_[i].substr(1, close == std::string::npos ? std::string::npos : close - 1);
    if (EqualsNoCase(found, name)) {
      section_ = i;
      hasSection_ = true;
      lastLine_ = i;
      return true;
    }
  }
  return false;
}

bool UpdaterIni::NextSection() {
  if (!hasSection_) {
    return false;
  }
  for (size_t i = section_ + 1; i < lines_.size(); ++i) {
    if (IsSection(lines_[i])) {
      section_ = i;
      lastLine_ = i;
      return true;
    }
  }
  return false;
}

bool UpdaterIni::GetString(const std::string& key, std::string& out, const std::string& fallback, size_t size) {
  // Set first, so that each false return below leaves the default in out.
  out = fallback;
  if (!hasSection_) {
    return false;
  }
  for (size_t i = section_ + 1; i < lines_.size() && !IsSection(lines_[i]); ++i) {
    std::string lineKey;
    std::string value;
    if (!SplitKeyLine(lines_[i], lineKey, value) || !EqualsNoCase(lineKey, key)) {
      continue;
    }
    // Moved even when the value is empty, so NextValue continues after this key. The first
    // matching key settles the search; a later duplicate is not looked at.
    lastLine_ = i;
    if (value.empty()) {
      return false;
    }
    // size counts a terminator as a C buffer would: 80 keeps at most 79 characters.
    out = value.substr(0, size > 0 ? size - 1 : 0);
    return true;
  }
  return false;
}

bool UpdaterIni::GetInt(const std::string& key, int& out, int fallback) {
  std::string value;
  if (!GetString(key, value, "")) {
    out = fallback;
    return false;
  }
  // Text after the digits is ignored, so "12abc" gives 12. A value without leading digits gives 0
  // and still returns true, not the default.
  out = static_cast<int>(std::strtol(value.c_str(), nullptr, 10));
  return true;
}

// Reads lists whose key names do not matter. On false, out and the cursor are unchanged.
bool UpdaterIni::NextValue(std::string& out, size_t size) {
  if (!hasSection_) {
    return false;
  }
  for (size_t i = lastLine_ + 1; i < lines_.size() && !IsSection(lines_[i]); ++i) {
    std::string key;
    std::string value;
    if (SplitKeyLine(lines_[i], key, value) && !value.empty()) {
      lastLine_ = i;
      out = value.substr(0, size > 0 ? size - 1 : 0);
      return true;
    }
  }
  return false;
}

}  // namespace updater
