// Feeds arbitrary bytes to the command-file reader and the server-list and
// server-configuration readers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "updater/commands/command_file.h"
#include "updater/config/server_config.h"
#include "updater/config/server_list.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  updater::ParseCommandFile(text);
  updater::ServerChoice choice;
  updater::ParseServerList(text, choice);
  updater::ParseServerConfig(text, choice, [] { return 7; });
  return 0;
}
