/*
 * Turns the text of a local server list into the fallback and server names of a ServerChoice,
 * which stays unchanged when the text is missing or its header is wrong.
 */
#include "updater/config/server_list.h"

#include "updater/config/text_lines.h"

namespace updater {

int ParseServerList(const std::optional<std::string>& text, ServerChoice& choice) {
  if (!text) {
    return kServerListMissing;
  }
  TextLines lines(*text, 1023);
  std::string line;
  if (!lines.Next(line) || line != "Vantor Patch") {
    return kServerListHeader;
  }
  choice.servers.clear();
  choice.fallback.clear();
  if (lines.Next(line)) {
    choice.fallback = ToLower(line);
  }
  // The count is tested first, so no line is read once the list is full.
  while (choice.servers.size() < ServerChoice::kMaxServers && lines.Next(line) && !line.empty()) {
    choice.servers.push_back(ToLower(line));
  }
  return choice.servers.empty() ? kServerListEmpty : 0;
}

}  // namespace updater
