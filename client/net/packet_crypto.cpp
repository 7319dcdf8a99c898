/*
 * Encrypts a packet with the service's public key, one chunk at a time. RsaEncryptPacket asks
 * RsaMaxChunk how much input fits a block, has RsaPadChunk fill a block of k bytes, and
 * PublicOperation turns that block into the cipher bytes behind a 2-byte header. LibTomCrypt's
 * error codes are folded into the kRsa codes on the way. The big-number library must be selected
 * before a key's size is read, and InitPacketCrypto must have registered "sprng" before mode 0 can
 * pad.
 */
#include "client/net/packet_crypto.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "client/net/oaep_sha256.h"
#include "client/net/service_key_record.h"

namespace {

constexpr std::size_t kChunkHeaderSize = 2;
constexpr std::size_t kMaxModulusBytes = kKeyBlobMaxModulusBytes;

// Rounds down, so a 1020-bit modulus gives k = 127. A block of k bytes is then at most 1016 bits
// long and stays below the modulus, as RSA needs.
int ModulusBytesDown(const ServiceKey* key) { return ServiceKeyModulusBits(key) / 8; }

// The library's answers every step shares; any other error is the step's own.
int MapCommonError(int err, int otherwise) {
    switch (err) {
        case CRYPT_OK:
            return kRsaOk;
        case CRYPT_BUFFER_OVERFLOW:
            return kRsaNoRoom;
        case CRYPT_MEM:
            return kRsaOutOfMemory;
        default:
            return otherwise;
    }
}

// The key operation: a key it cannot use is a key error.
int MapLibraryError(int err) {
    const bool badKey = err == CRYPT_PK_INVALID_TYPE || err == CRYPT_PK_INVALID_SIZE || err == CRYPT_PK_NOT_PRIVATE;
    return MapCommonError(err, badKey ? kRsaKeyError : kRsaLibraryError);
}

// The padding: input it cannot pad is a chunk too long.
int MapPaddingError(int err) {
    const bool tooLong = err == CRYPT_INVALID_ARG || err == CRYPT_PK_INVALID_SIZE;
    return MapCommonError(err, tooLong ? kRsaChunkTooLong : kRsaLibraryError);
}

// The public-key operation on one padded block; the result is stripped of
// its leading zero bytes and must fit the room left.
int PublicOperation(const ServiceKey* key, const std::uint8_t* block, std::size_t blockLength, std::uint8_t* out,
                    std::size_t room, std::size_t* written) {
    // The library writes its result at full modulus length, zero-filled at the front, so it goes
    // to a local buffer first and only the stripped bytes have to fit the caller's room.
    std::uint8_t result[kMaxModulusBytes + 1];
    unsigned long resultLength = sizeof(result);
    const int err = rsa_exptmod(block, blockLength, result, &resultLength, PK_PUBLIC,
                                const_cast<rsa_key*>(&key->rsa));
    if (err != CRYPT_OK) {
        return MapLibraryError(err);
    }
    std::size_t lead = 0;
    while (lead < resultLength && result[lead] == 0) {
        ++lead;
    }
    const std::size_t length = resultLength - lead;
    if (length > room) {
        return kRsaNoRoom;
    }
    std::memcpy(out, result + lead, length);
    *written = length;
    return kRsaOk;
}

bool Overlaps(const std::uint8_t* a, std::size_t aLength, const std::uint8_t* b, std::size_t bLength) {
    return a < b + bLength && b < a + aLength;
}

}  // namespace

void UseBigNumberLibrary() {
    // ltc_mp is global to the library; a choice already made is left in place.
    if (ltc_mp.name == nullptr) {
        ltc_mp = ltm_desc;
    }
}

int InitPacketCrypto() {
    UseBigNumberLibrary();
    register_prng(&sprng_desc);
    return 0;
}

int RsaMaxChunk(int mode, const ServiceKey* key) {
    // For a 1024-bit key k is 128, so mode 1 takes 62 bytes a chunk and mode 0 takes 42.
    const int k = ModulusBytesDown(key);
    switch (mode) {
        case kRsaModeOaep:
            return k > kOaepOverhead ? k - kOaepOverhead : kRsaKeyError;
        case kRsaModeLibraryPadding:
            return k > 2 ? k / 3 : kRsaKeyError;
        default:
            return kRsaUnknownMode;
    }
}

int RsaPadChunk(int mode, const std::uint8_t* input, std::size_t length, std::uint8_t* output,
                std::size_t outputLength) {
    switch (mode) {
        case kRsaModeOaep:
            return OaepEncodeSha256(input, length, output, outputLength);
        case kRsaModeLibraryPadding: {
            const int generator = find_prng("sprng");
            if (generator < 0) {
                return kRsaLibraryError;
            }
            unsigned long padded = outputLength;
            // The library takes the block size in bits; outputLength * 8 makes the padded block
            // exactly outputLength bytes long.
            return MapPaddingError(pkcs_1_v1_5_encode(input, length, LTC_PKCS_1_EME, outputLength * 8, nullptr,
                                                      generator, output, &padded));
        }
        default:
            return kRsaUnknownMode;
    }
}

int RsaEncryptPacket(int mode, const ServiceKey* key, const std::uint8_t* input, std::size_t inputLength,
                     std::uint8_t* output, std::size_t* outputLength) {
    if (inputLength == 0) {
        return kRsaOk;
    }
    const int maxChunk = RsaMaxChunk(mode, key);
    if (maxChunk <= 0) {
        return maxChunk < 0 ? maxChunk : kRsaKeyError;
    }
    const std::size_t capacity = *outputLength;
    std::vector<std::uint8_t> inputCopy;
    // A block's output can be longer than the chunk it came from, so writing in place would
    // destroy input not yet read. With k = 128, the first 62 bytes can become 130 bytes of output.
    if (Overlaps(input, inputLength, output, capacity)) {
        inputCopy.assign(input, input + inputLength);
        input = inputCopy.data();
    }
    const std::size_t k = static_cast<std::size_t>(ModulusBytesDown(key));
    // ParseServiceKeyBlob caps the modulus at the same 512 bytes, so k bytes fit here for an
    // imported key.
    std::uint8_t block[kMaxModulusBytes];
    std::size_t written = 0;
    for (std::size_t offset = 0; offset < inputLength;) {
        // written cannot exceed capacity, because PublicOperation refuses a result larger than its
        // room, so these subtractions do not wrap.
        if (capacity - written < kChunkHeaderSize) {
            return kRsaNoRoom;
        }
        const std::size_t chunk = std::min<std::size_t>(static_cast<std::size_t>(maxChunk), inputLength - offset);
        const int padded = RsaPadChunk(mode, input + offset, chunk, block, k);
        if (padded != kRsaOk) {
            return padded;
        }
        std::size_t cipherLength = 0;
        const int encrypted = PublicOperation(key, block, k, output + written + kChunkHeaderSize,
                                              capacity - written - kChunkHeaderSize, &cipherLength);
        if (encrypted != kRsaOk) {
            return encrypted;
        }
        output[written] = 0;
        output[written + 1] = static_cast<std::uint8_t>(cipherLength & 0xFF);
        written += kChunkHeaderSize + cipherLength;
        offset += chunk;
    }
    *outputLength = written;
    return kRsaOk;
}
