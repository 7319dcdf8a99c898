#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

// The service's RSA public key and the old export format it travels in:
// 16-bit little-endian version (at most 0x0091), section 0 (RSA), subsection 0
// (key), key type 1 (public), then the modulus and the public exponent, each a
// 32-bit little-endian byte count and that many big-endian bytes.

inline constexpr std::uint16_t kKeyBlobMaxVersion = 0x0091;
inline constexpr std::uint32_t kKeyBlobMaxModulusBytes = 512;

struct ServiceKeyBlob {
    const std::uint8_t* modulus = nullptr;
    std::uint32_t modulusLength = 0;
    const std::uint8_t* exponent = nullptr;
    std::uint32_t exponentLength = 0;
};

// Checks the header and both fields; the numbers point into the blob. False
// on a bad header, a truncated field, a zero number or a modulus above 4096
// bits.
bool ParseServiceKeyBlob(const std::uint8_t* blob, std::size_t length, ServiceKeyBlob* out);

struct ServiceKey;

// Makes a key record from the blob; nullptr when the blob is rejected.
ServiceKey* ImportServiceKey(const std::uint8_t* blob, std::size_t length);
// Releases the key's numbers and the record; nothing for nullptr.
void FreeServiceKey(ServiceKey* key);
// Owns an imported key and frees it with FreeServiceKey.
struct ServiceKeyRelease {
    void operator()(ServiceKey* key) const { FreeServiceKey(key); }
};
using ServiceKeyPtr = std::unique_ptr<ServiceKey, ServiceKeyRelease>;
// Bit count of the key's modulus.
int ServiceKeyModulusBits(const ServiceKey* key);
