#pragma once

#include <string>

#include "updater/core/updater_context.h"

namespace updater {

class HttpSession;

// Fetches "notes.mft" and, when the local "readme.txt" is not the one it
// names, "readme.txt" from the product manifest base, and shows the notes.
bool RunUpdateNotes(UpdaterContext& context, HttpSession& session, const std::string& productManifestBase);

}  // namespace updater
