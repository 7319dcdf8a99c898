#pragma once

#include <optional>
#include <string>

#include "updater/config/server_choice.h"

namespace updater {

// Exit codes of an unusable server list.
enum ServerListError : int {
  kServerListMissing = -2,
  kServerListHeader = -3,
  kServerListEmpty = -4,
};

// Reads the local server list ("update.dat" or "prepatch.dat"): the header
// line, the fallback server, then up to 10 servers until an empty line; all
// lower-cased. 0, or the exit code when the list is unusable (text is empty
// when the file could not be read).
int ParseServerList(const std::optional<std::string>& text, ServerChoice& choice);

}  // namespace updater
