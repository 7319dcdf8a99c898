#pragma once

#include <cstddef>
#include <cstdint>

struct ServiceKey;

// The public-key step of the key exchange: chunked RSA with the link's OAEP
// padding (mode 1) or the library's own randomised padding (mode 0).

inline constexpr int kRsaModeLibraryPadding = 0;
inline constexpr int kRsaModeOaep = 1;

inline constexpr int kRsaOk = 0;
inline constexpr int kRsaNoRoom = -1;
inline constexpr int kRsaKeyError = -2;
inline constexpr int kRsaOutOfMemory = -3;
inline constexpr int kRsaChunkTooLong = -4;
inline constexpr int kRsaUnknownMode = -7;
inline constexpr int kRsaLibraryError = -999;

// Registers the system random generator "sprng" with the library's table and
// selects the big-number library under the RSA operation. Returns 0.
int InitPacketCrypto();
// Selects the big-number library when no one has yet (idempotent).
void UseBigNumberLibrary();

// Largest chunk of input per public-key block; k is the modulus bits / 8.
// Mode 1: k - 66 when k > 66, else -2. Mode 0: k / 3 when k > 2, else -2.
// Other modes: -7.
int RsaMaxChunk(int mode, const ServiceKey* key);

// Pads one chunk to outputLength bytes.
int RsaPadChunk(int mode, const std::uint8_t* input, std::size_t length, std::uint8_t* output,
                std::size_t outputLength);

// Encrypts the input in chunks of at most RsaMaxChunk bytes, each written as
// a 2-byte header (0, low byte of the cipher length) and the cipher without
// leading zero bytes. outputLength: in the capacity, out the bytes written.
// Returns 0 or one of the codes above; an empty input returns 0 and leaves
// outputLength as it was. Input and output may overlap.
int RsaEncryptPacket(int mode, const ServiceKey* key, const std::uint8_t* input, std::size_t inputLength,
                     std::uint8_t* output, std::size_t* outputLength);
