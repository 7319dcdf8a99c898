/*
 * Turns an exported public-key blob into a LibTomCrypt key and manages its lifetime.
 * ParseServiceKeyBlob checks the header and has ReadNumber step through the two counted numbers;
 * ImportServiceKey hands them to the library and returns a record that the caller must release
 * with FreeServiceKey. ServiceKeyModulusBits calls through ltc_mp, which the import has already
 * set.
 */
#include "client/net/service_key.h"

#include <new>

#include "client/net/packet_crypto.h"
#include "client/net/service_key_record.h"

namespace {

constexpr std::size_t kHeaderSize = 5;
constexpr std::uint8_t kSectionRsa = 0;
constexpr std::uint8_t kSubsectionKey = 0;
constexpr std::uint8_t kKeyTypePublic = 1;

std::uint32_t ReadLittle32(const std::uint8_t* p) {
    return std::uint32_t{p[0]} | (std::uint32_t{p[1]} << 8) | (std::uint32_t{p[2]} << 16) |
           (std::uint32_t{p[3]} << 24);
}

bool IsZero(const std::uint8_t* bytes, std::uint32_t length) {
    for (std::uint32_t i = 0; i < length; ++i) {
        if (bytes[i] != 0) {
            return false;
        }
    }
    return true;
}

// Reads one counted number at offset; advances offset past it.
bool ReadNumber(const std::uint8_t* blob, std::size_t length, std::size_t& offset, const std::uint8_t*& bytes,
                std::uint32_t& count) {
    // offset does not pass length, so the subtraction cannot wrap; comparing the count with what
    // is left also avoids the overflow that offset + count could have.
    if (length - offset < 4) {
        return false;
    }
    count = ReadLittle32(blob + offset);
    offset += 4;
    if (count == 0 || count > length - offset) {
        return false;
    }
    bytes = blob + offset;
    offset += count;
    return !IsZero(bytes, count);
}

}  // namespace

bool ParseServiceKeyBlob(const std::uint8_t* blob, std::size_t length, ServiceKeyBlob* out) {
    if (blob == nullptr || length < kHeaderSize) {
        return false;
    }
    const std::uint16_t version = static_cast<std::uint16_t>(blob[0] | (blob[1] << 8));
    if (version > kKeyBlobMaxVersion || blob[2] != kSectionRsa || blob[3] != kSubsectionKey ||
        blob[4] != kKeyTypePublic) {
        return false;
    }
    std::size_t offset = kHeaderSize;
    // Filled locally, so out keeps its old value when the blob is rejected.
    ServiceKeyBlob parsed;
    if (!ReadNumber(blob, length, offset, parsed.modulus, parsed.modulusLength) ||
        !ReadNumber(blob, length, offset, parsed.exponent, parsed.exponentLength)) {
        return false;
    }
    // The counts include leading zero bytes, so 512 value bytes behind one zero byte count as 513
    // and are rejected.
    if (parsed.modulusLength > kKeyBlobMaxModulusBytes || parsed.exponentLength > parsed.modulusLength) {
        return false;
    }
    *out = parsed;
    return true;
}

ServiceKey* ImportServiceKey(const std::uint8_t* blob, std::size_t length) {
    ServiceKeyBlob parsed;
    if (!ParseServiceKeyBlob(blob, length, &parsed)) {
        return nullptr;
    }
    UseBigNumberLibrary();
    ServiceKey* key = new (std::nothrow) ServiceKey();
    if (key == nullptr) {
        return nullptr;
    }
    // Passing no private exponent makes this a public key. The library reads the bytes into
    // numbers of its own, so the blob may go away afterwards.
    if (rsa_set_key(parsed.modulus, parsed.modulusLength, parsed.exponent, parsed.exponentLength, nullptr, 0,
                    &key->rsa) != CRYPT_OK) {
        delete key;
        return nullptr;
    }
    return key;
}

void FreeServiceKey(ServiceKey* key) {
    if (key == nullptr) {
        return;
    }
    rsa_free(&key->rsa);
    delete key;
}

int ServiceKeyModulusBits(const ServiceKey* key) { return ltc_mp.count_bits(key->rsa.N); }
