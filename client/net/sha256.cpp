/*
 * Computes SHA-256 for a message whose length is known at the start. Sha256Init prepares the
 * padding from that length, Sha256Process compresses full blocks as they come, and Finish joins
 * the last partial block to the padding and sets final. Sha256Done then writes the digest.
 * Sha256State carries everything between calls, so it must go through Sha256Init again before the
 * next message.
 */
#include "client/net/sha256.h"

#include <cstring>

namespace {

constexpr std::uint32_t kRoundConstants[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2};

constexpr std::uint32_t kInitialWords[8] = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must stay within 1 to 31, since a shift by 32 is undefined; the callers here use 2 to 25.
std::uint32_t Rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Mixes one 64-byte block into h. The eight words are worked on as copies and added back at the
// end, so each block builds on the result of the one before.
void Compress(std::uint32_t* h, const std::uint8_t* block) {
    std::uint32_t w[64];
    for (int i = 0; i < 16; ++i) {
        // SHA-256 reads its words big-endian; building them from bytes works on any host and needs
        // no alignment.
        w[i] = (std::uint32_t{block[4 * i]} << 24) | (std::uint32_t{block[4 * i + 1]} << 16) |
               (std::uint32_t{block[4 * i + 2]} << 8) | std::uint32_t{block[4 * i + 3]};
    }
    for (int i = 16; i < 64; ++i) {
        const std::uint32_t s0 = Rotr(w[i - 15], 7) ^ Rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
        const std::uint32_t s1 = Rotr(w[i - 2], 17) ^ Rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
        w[i] = w[i - 16] + s0 + w[i - 7] + s1;
    }
    // k is the eighth working word, because h already names the array.
    std::uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
    for (int i = 0; i < 64; ++i) {
        const std::uint32_t s1 = Rotr(e, 6) ^ Rotr(e, 11) ^ Rotr(e, 25);
        const std::uint32_t choose = (e & f) ^ (~e & g);
        const std::uint32_t t1 = k + s1 + choose + kRoundConstants[i] + w[i];
        const std::uint32_t s0 = Rotr(a, 2) ^ Rotr(a, 13) ^ Rotr(a, 22);
        const std::uint32_t majority = (a & b) ^ (a & c) ^ (b & c);
        const std::uint32_t t2 = s0 + majority;
        k = g;
        g = f;
        f = e;
        e = d + t1;
        d = c;
        c = b;
        b = a;
        a = t1 + t2;
    }
    h[0] += a;
    h[1] += b;
    h[2] += c;
    h[3] += d;
    h[4] += e;
    h[5] += f;
    h[6] += g;
    h[7] += k;
}

// Runs the final piece of r bytes (r < 64) followed by the prepared tail.
void Finish(Sha256State* state, const std::uint8_t* piece, std::size_t r) {
    // r is at most 63 and the tail brings the sum to exactly 64 or 128, so one or two blocks are
    // run.
    std::uint8_t blocks[128];
    if (r > 0) {
        std::memcpy(blocks, piece, r);
    }
    std::memcpy(blocks + r, state->tail, static_cast<std::size_t>(state->tailLength));
    const std::size_t total = r + static_cast<std::size_t>(state->tailLength);
    for (std::size_t offset = 0; offset < total; offset += kSha256BlockSize) {
        Compress(state->words, blocks + offset);
    }
    state->final = true;
}

}  // namespace

int Sha256Init(Sha256State* state, std::uint64_t totalLength) {
    std::memcpy(state->words, kInitialWords, sizeof(kInitialWords));
    state->totalLength = totalLength;
    state->fedLength = 0;
    state->final = false;
    const int r = static_cast<int>(totalLength % kSha256BlockSize);
    // The tail needs at least 9 bytes, one for 0x80 and eight for the bit count. With r = 55 it is
    // exactly 9 and one block suffices; with r = 56 it grows to 72, the full size of the array,
    // and a second block is run.
    state->tailLength = (r < 56 ? 64 : 128) - r;
    std::memset(state->tail, 0, sizeof(state->tail));
    state->tail[0] = 0x80;
    const std::uint64_t bits = totalLength * 8;
    // Writes the bit count big-endian from the last byte backwards: 3 message bytes give 24 bits,
    // so tail[60] becomes 0x18.
    for (int i = 0; i < 8; ++i) {
        state->tail[state->tailLength - 1 - i] = static_cast<std::uint8_t>(bits >> (8 * i));
    }
    return 0;
}

int Sha256Process(Sha256State* state, const std::uint8_t* data, std::size_t length) {
    if (state->final) {
        return length == 0 ? 0 : -1;
    }
    const std::uint64_t remaining = state->totalLength - state->fedLength;
    if (length == kSha256BlockSize && remaining >= kSha256BlockSize) {
        Compress(state->words, data);
        state->fedLength += kSha256BlockSize;
        // A message that is a multiple of 64 bytes has no short piece to trigger the padding, so
        // it is finished here.
        if (state->fedLength == state->totalLength) {
            Finish(state, nullptr, 0);
        }
        return 0;
    }
    if (length < kSha256BlockSize && length == remaining) {
        state->fedLength += length;
        Finish(state, data, length);
        return 0;
    }
    return -1;
}

int Sha256Done(Sha256State* state, std::uint8_t* digest) {
    // Covers an empty message for which Sha256Process was not called.
    if (!state->final && state->fedLength == state->totalLength) {
        Finish(state, nullptr, 0);
    }
    if (!state->final) {
        return -1;
    }
    for (int i = 0; i < 8; ++i) {
        digest[4 * i] = static_cast<std::uint8_t>(state->words[i] >> 24);
        digest[4 * i + 1] = static_cast<std::uint8_t>(state->words[i] >> 16);
        digest[4 * i + 2] = static_cast<std::uint8_t>(state->words[i] >> 8);
        digest[4 * i + 3] = static_cast<std::uint8_t>(state->words[i]);
    }
    return 0;
}

int Sha256Digest(const std::uint8_t* data, std::size_t length, std::uint8_t* digest) {
    Sha256State state;
    Sha256Init(&state, length);
    std::size_t offset = 0;
    while (length - offset >= kSha256BlockSize) {
        Sha256Process(&state, data + offset, kSha256BlockSize);
        offset += kSha256BlockSize;
    }
    // 130 bytes leave a 2-byte piece to feed, while 128 bytes were already finished by the second
    // block.
    if (!state.final && Sha256Process(&state, data + offset, length - offset) != 0) {
        return -1;
    }
    return Sha256Done(&state, digest);
}
