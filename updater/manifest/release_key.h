#pragma once

#include <cstddef>

namespace updater {

// The public half of the release signing key (DER), the default of the
// signing-key setting.
extern const unsigned char kReleasePublicKey[];
extern const size_t kReleasePublicKeySize;

}  // namespace updater
