#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "updater/config/server_choice.h"

namespace updater {

// What a server configuration said.
struct ServerConfigResult {
  enum class Kind {
    kOk,
    kBadHeader,       // 104
    kNoPatcherBase,   // 105
    kNoProductBase,   // 106
    kDown,            // the server is down; statusLines says why
    kUnsupported,     // this installation is no longer supported
    kRedirected,      // fetch the configuration again from the new server
  };
  Kind kind = Kind::kOk;
  std::vector<std::string> statusLines;
};

// Reads a server configuration text into choice: the bases, the keyword
// block (down, unsupported, uurl, mft, aurl, mps) and the [options] and [mft]
// sections. random picks among alternate base pairs (a value 0..32767).
ServerConfigResult ParseServerConfig(std::string_view text, ServerChoice& choice, const std::function<int()>& random);

}  // namespace updater
