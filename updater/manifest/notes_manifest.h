#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace updater {

// "notes.mft": "Vantor Patch", then the size and time of "readme.txt" in
// hexadecimal, comma-separated.
struct NotesManifest {
  uint32_t size = 0;
  int32_t time = 0;
};

// nullopt when the first line is not "Vantor Patch".
std::optional<NotesManifest> ParseNotesManifest(std::string_view text);

}  // namespace updater
