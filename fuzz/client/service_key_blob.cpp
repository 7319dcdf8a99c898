// Parses and imports arbitrary key blobs in the old export format; a key that
// imports encrypts the bytes after the blob in both padding modes, which runs
// the RSA operation and the OAEP padding's SHA-256.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "client/net/packet_crypto.h"
#include "client/net/service_key.h"

namespace {

// Larger exponents, moduli and messages only make each run slower, not the
// code paths different: 400 bytes still fill several chunks at the largest
// modulus.
constexpr std::uint32_t kMaxExponentBytes = 8;
constexpr std::uint32_t kMaxModulusBytes = 256;
constexpr std::size_t kMaxMessageBytes = 400;

void EncryptRest(const ServiceKey* key, const std::uint8_t* message, std::size_t length) {
    for (int mode : {kRsaModeOaep, kRsaModeLibraryPadding}) {
        const int chunk = RsaMaxChunk(mode, key);
        if (chunk <= 0) continue;
        const std::size_t blockBytes = 2 + static_cast<std::size_t>(ServiceKeyModulusBits(key) + 7) / 8;
        std::vector<std::uint8_t> output((length / static_cast<std::size_t>(chunk) + 1) * blockBytes);
        std::size_t written = output.size();
        RsaEncryptPacket(mode, key, message, length, output.data(), &written);
        if (written > output.size()) __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const int s_initialised = InitPacketCrypto();
    (void)s_initialised;
    ServiceKeyBlob parsed;
    if (!ParseServiceKeyBlob(data, size, &parsed)) {
        FreeServiceKey(ImportServiceKey(data, size));
        return 0;
    }
    if (parsed.modulus < data || parsed.exponent + parsed.exponentLength > data + size) __builtin_trap();
    const std::uint8_t* blobEnd = std::max(parsed.modulus + parsed.modulusLength, parsed.exponent + parsed.exponentLength);
    ServiceKey* key = ImportServiceKey(data, size);
    if (key != nullptr && parsed.exponentLength <= kMaxExponentBytes && parsed.modulusLength <= kMaxModulusBytes)
        EncryptRest(key, blobEnd, std::min<std::size_t>(kMaxMessageBytes, static_cast<std::size_t>(data + size - blobEnd)));
    FreeServiceKey(key);
    return 0;
}
