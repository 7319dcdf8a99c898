#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace updater {

// The updater's INI reader: section lines "[name]", key=value lines with
// ';' comments, names compared without case.
class UpdaterIni {
 public:
  static constexpr size_t kLineLength = 511;
  static constexpr size_t kValueSize = 80;

  bool Open(const std::string& path);
  void OpenText(std::string_view text);
  void Close();

  // Makes the named section current; the search starts at the top.
  bool FindSection(const std::string& name);
  // Makes the section after the current one current.
  bool NextSection();
  // Name of the current section.
  std::string SectionName() const;

  // Value of key in the current section, cut to size - 1 characters; an
  // empty value counts as missing and yields the default (and false).
  bool GetString(const std::string& key, std::string& out, const std::string& fallback,
                 size_t size = kValueSize);
  bool GetInt(const std::string& key, int& out, int fallback);
  // The next non-empty value of any key line after the last line read,
  // before the next section.
  bool NextValue(std::string& out, size_t size = kValueSize);

 private:
  static bool IsSection(const std::string& line) { return !line.empty() && line[0] == '['; }
  // Key and value of a key line; false for other lines.
  static bool SplitKeyLine(const std::string& line, std::string& key, std::string& value);

  std::vector<std::string> lines_;
  size_t section_ = 0;
  bool hasSection_ = false;
  size_t lastLine_ = 0;
};

}  // namespace updater
