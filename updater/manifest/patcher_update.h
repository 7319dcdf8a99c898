#pragma once

#include "updater/config/server_choice.h"
#include "updater/core/updater_context.h"

namespace updater {

class HttpSession;

enum class PatcherUpdate { kCurrent, kUpdated, kFailed };

// The updater's own files: its text manifest "vpatch.dat" from the patcher
// manifest base, checked and the stale files fetched from the patcher file
// bases.
PatcherUpdate RunPatcherUpdate(UpdaterContext& context, HttpSession& session, const ServerChoice& choice);

// The file bases of the updater's files and of the product's: every
// alternate pair in turn, or the single base.
std::vector<std::string> PatcherFileBases(const ServerChoice& choice);
std::vector<std::string> ProductFileBases(const ServerChoice& choice);

}  // namespace updater
