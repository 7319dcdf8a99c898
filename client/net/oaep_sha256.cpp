/*
 * Encodes a message for the public-key step. OaepEncodeSha256 lays out label digest, zero padding,
 * separator and message, then masks that data block with a fresh random seed and masks the seed
 * with the result. Mgf1Sha256 makes both masks by hashing its input with a rising counter. The
 * data mask lives in a buffer shared between calls, so two encodings must not overlap.
 */
#include "client/net/oaep_sha256.h"

#include <tomcrypt.h>

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

#include "client/net/sha256.h"

namespace {

constexpr std::size_t kSeedSize = kSha256DigestSize;
constexpr std::size_t kCounterSize = 4;

// The data mask grows to the longest encoding seen and is kept for the next.
std::vector<std::uint8_t> gMaskBuffer;

const std::uint8_t* LabelHash() {
    static std::uint8_t hash[kSha256DigestSize];
    // The static initialiser runs the digest once, on first use. The length leaves out the label's
    // terminating zero.
    static const bool computed = [] {
        Sha256Digest(reinterpret_cast<const std::uint8_t*>(kOaepLabel), sizeof(kOaepLabel) - 1, hash);
        return true;
    }();
    static_cast<void>(computed);
    return hash;
}

// Copies bytes [from, from + count) of seed || counter into out.
void CopyJoined(const std::uint8_t* seed, std::size_t seedLength, const std::uint8_t* counter, std::size_t from,
                std::size_t count, std::uint8_t* out) {
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = from + i;
        out[i] = at < seedLength ? seed[at] : counter[at - seedLength];
    }
}

}  // namespace

int Mgf1Sha256(const std::uint8_t* seed, std::size_t seedLength, std::uint8_t* output, std::size_t outputLength) {
    const std::size_t joinedLength = seedLength + kCounterSize;
    std::uint8_t piece[kSha256BlockSize];
    std::uint8_t digest[kSha256DigestSize];
    std::uint32_t counter = 0;
    for (std::size_t done = 0; done < outputLength; ++counter) {
        const std::uint8_t counterBytes[kCounterSize] = {
            static_cast<std::uint8_t>(counter >> 24), static_cast<std::uint8_t>(counter >> 16),
            static_cast<std::uint8_t>(counter >> 8), static_cast<std::uint8_t>(counter)};
        Sha256State state;
        // The hash is told the full length up front and then fed pieces of at most 64 bytes until
        // it reports final. A 223-byte seed plus the counter makes 227 bytes: three pieces of 64
        // and one of 35.
        Sha256Init(&state, joinedLength);
        std::size_t fed = 0;
        while (!state.final) {
            const std::size_t count = std::min<std::size_t>(kSha256BlockSize, joinedLength - fed);
            // A piece can span the end of the seed and the start of the counter, which is why the
            // two are joined byte by byte.
            CopyJoined(seed, seedLength, counterBytes, fed, count, piece);
            if (Sha256Process(&state, piece, count) != 0) {
                return -1;
            }
            fed += count;
        }
        if (Sha256Done(&state, digest) != 0) {
            return -1;
        }
        const std::size_t take = std::min<std::size_t>(kSha256DigestSize, outputLength - done);
        std::memcpy(output + done, digest, take);
        done += take;
    }
    return 0;
}

int OaepEncodeSha256(const std::uint8_t* input, std::size_t length, std::uint8_t* output, std::size_t k) {
    // k is tested first because k - 66 is unsigned and would wrap for a small k. With k = 256,
    // messages of up to 190 bytes fit.
    if (k < static_cast<std::size_t>(kOaepOverhead) || length > k - kOaepOverhead) {
        return -4;
    }
    const std::size_t dataLength = k - 1 - kSeedSize;
    if (gMaskBuffer.size() < dataLength) {
        try {
            gMaskBuffer.resize(dataLength);
        } catch (const std::bad_alloc&) {
            return -3;
        }
    }
    std::uint8_t seed[kSeedSize];
    // A short count from the random source counts as failure, and output has not been touched yet
    // at this point.
    if (rng_get_bytes(seed, kSeedSize, nullptr) != kSeedSize) {
        return -999;
    }
    std::memset(output, 0, k);
    std::memcpy(output + 1 + kSeedSize, LabelHash(), kSha256DigestSize);
    // With k = 256 and a 64-byte message, the label digest fills 33-64, zeros run to 190, the
    // separator is at 191 and the message starts at 192.
    output[k - length - 1] = 1;
    if (length > 0) {
        std::memcpy(output + k - length, input, length);
    }
    std::uint8_t* data = output + 1 + kSeedSize;
    if (Mgf1Sha256(seed, kSeedSize, gMaskBuffer.data(), dataLength) != 0) {
        return -999;
    }
    for (std::size_t i = 0; i < dataLength; ++i) {
        data[i] ^= gMaskBuffer[i];
    }
    std::uint8_t seedMask[kSeedSize];
    // The seed mask must come from the data block after masking, since a decoder sees only that
    // form: it recovers the seed first, then the data.
    if (Mgf1Sha256(data, dataLength, seedMask, kSeedSize) != 0) {
        return -999;
    }
    for (std::size_t i = 0; i < kSeedSize; ++i) {
        output[1 + i] = seed[i] ^ seedMask[i];
    }
    output[0] = 1;
    return 0;
}
