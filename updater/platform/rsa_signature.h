#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace updater {

// Detached signatures of program files: RSA over the SHA-256 digest of the
// file, padded as PKCS #1 v1.5. Keys travel as DER (PKCS #1 RSAPublicKey or
// RSAPrivateKey).
using Bytes = std::vector<uint8_t>;

bool VerifySignature(std::string_view data, const Bytes& signature, const Bytes& publicKey);

// The signing side, used by the release tool and the tests.
bool SignData(std::string_view data, const Bytes& privateKey, Bytes& signature);
bool MakeKeyPair(int bits, Bytes& privateKey, Bytes& publicKey);

}  // namespace updater
