/*
 * Reads the size and time announced for the notes file; only a wrong first line is refused, and a
 * missing second line leaves both values 0.
 */
#include "updater/manifest/notes_manifest.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "updater/config/text_lines.h"

namespace updater {

std::optional<NotesManifest> ParseNotesManifest(std::string_view text) {
  TextLines lines(text, 511);
  std::string line;
  if (!lines.Next(line) || line != "Vantor Patch") {
    return std::nullopt;
  }
  NotesManifest notes;
  if (lines.Next(line)) {
    const std::vector<std::string> fields = SplitFields(line);
    // strtoul stops at the first character that is not a hexadecimal digit and gives 0 when there
    // is none, so a malformed field does not fail the parse.
    notes.size = static_cast<uint32_t>(std::strtoul(fields[0].c_str(), nullptr, 16));
    if (fields.size() > 1) {
      notes.time = static_cast<int32_t>(static_cast<uint32_t>(std::strtoul(fields[1].c_str(), nullptr, 16)));
    }
  }
  return notes;
}

}  // namespace updater
