#pragma once

#include <string>

#include "updater/platform/rsa_signature.h"

namespace updater {

// Files the updater runs itself: its own program, the login program and
// the movie player (with or without the original ".exe"/".dll" names). A
// downloaded copy of one of them must carry a valid signature.
bool IsLaunchableProgram(const std::string& relativePath);

// The public key that program signatures must verify under: the DER file
// named by the setting BRENMOR_SIGNING_KEY, else the built-in release key.
// An unreadable key file yields an empty key, which verifies nothing.
Bytes SigningPublicKey();

}  // namespace updater
