#pragma once

#include "updater/config/server_choice.h"
#include "updater/core/updater_context.h"

namespace updater {

class HttpSession;

// Brings each optional content package whose folder exists up to date,
// inside its folder, one after the other. False when one failed or the user
// cancelled.
bool RunOptionalContent(UpdaterContext& context, HttpSession& session, ServerChoice& choice);

}  // namespace updater
