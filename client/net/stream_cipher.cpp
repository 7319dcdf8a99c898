#include "client/net/stream_cipher.h"

#include <cstring>
#include <utility>

namespace {

// The keystream's indices live in locals for the whole frame, so the compiler
// keeps them in registers instead of reloading them after every store into the
// frame (a byte store may alias any byte). The state is widened to 32-bit
// entries, which spares the byte loads and partial-register merges of the
// swap on every byte. The bytes depend on each other through j; the loop
// keeps that chain as short as it goes.
struct Keystream {
    // The state twice over: s[x + 256] == s[x], so that the sum of two
    // entries indexes it without a mask.
    std::uint32_t s[2 * kStreamStateSize];
    std::uint32_t i = 0;
    std::uint32_t j = 0;
};

template <bool Decipher>
void Run(std::uint8_t* __restrict data, std::size_t begin, std::size_t end, Keystream& ks) {
    if (begin == end) return;
    std::uint32_t* const s = ks.s;
    std::uint32_t i = (ks.i + 1) & 0xFF;
    std::uint32_t si = s[i];
    std::uint32_t j = (ks.j + si) & 0xFF;
    for (std::size_t n = begin;;) {
        const std::uint32_t sj = s[j];
        s[i] = s[i + kStreamStateSize] = sj;
        s[j] = s[j + kStreamStateSize] = si;
        const std::uint32_t k = s[si + sj];
        const std::uint32_t in = data[n];
        const std::uint32_t out = in ^ k;
        data[n] = static_cast<std::uint8_t>(out);
        // The plain byte feeds the running index. The next byte's state entry
        // is added first (read after the swap, which may have moved it), so
        // that only the plain byte's addition waits for this byte.
        const std::uint32_t plain = Decipher ? out : in;
        if (++n == end) {
            ks.i = i;
            ks.j = (j + plain) & 0xFF;
            return;
        }
        i = (i + 1) & 0xFF;
        si = s[i];
        j = ((j + si) + plain) & 0xFF;
    }
}

template <bool Decipher>
int Process(std::uint8_t* data, std::size_t length, const std::uint8_t* state) {
    if (data == nullptr || state == nullptr || length == 0) {
        return 0;
    }
    Keystream ks;
    for (int n = 0; n < kStreamStateSize; ++n) {
        ks.s[n] = ks.s[n + kStreamStateSize] = state[n];
    }
    const std::size_t half = length / 2;
    Run<Decipher>(data, half, length, ks);
    Run<Decipher>(data, 0, half, ks);
    return 1;
}

}  // namespace

void StreamCipher::StoreState(const std::uint8_t* state) { std::memcpy(state_, state, kStreamStateSize); }

void StreamCipher::CopyState(std::uint8_t* out) const { std::memcpy(out, state_, kStreamStateSize); }

void ScheduleStreamKey(const std::uint8_t* key, std::uint8_t* state) {
    for (int i = 0; i < kStreamStateSize; ++i) {
        state[i] = static_cast<std::uint8_t>(i);
    }
    std::uint8_t j = 0;
    for (int i = 0; i < kStreamStateSize; ++i) {
        j = static_cast<std::uint8_t>(j + state[i] + key[i % kSessionKeySize]);
        std::swap(state[i], state[j]);
    }
}

int StreamEncrypt(std::uint8_t* data, std::size_t length, const std::uint8_t* state) {
    return Process<false>(data, length, state);
}

int StreamDecrypt(std::uint8_t* data, std::size_t length, const std::uint8_t* state) {
    return Process<true>(data, length, state);
}
