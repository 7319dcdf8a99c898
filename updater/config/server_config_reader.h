#pragma once

#include "updater/config/server_choice.h"
#include "updater/core/updater_context.h"

namespace updater {

class HttpSession;

// Fetches the chosen server's configuration (or, before any redirect, the
// fallback server's) into "vpatch.dat", reads it into choice and deletes it.
// A "down" server sets cancelled and, with showMessages, shows its status
// lines. True only for a usable configuration.
bool ReadServerConfig(UpdaterContext& context, HttpSession& session, ServerChoice& choice, bool showMessages);

}  // namespace updater
