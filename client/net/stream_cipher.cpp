#include "client/net/stream_cipher.h"

#include <cstring>
#include <utility>

namespace {

struct Keystream {
    std::uint8_t s[kStreamStateSize];
    std::uint8_t i = 0;
    std::uint8_t j = 0;

    // Next keystream byte; the caller feeds the plain byte back afterwards.
    std::uint8_t Next() {
        i = static_cast<std::uint8_t>(i + 1);
        j = static_cast<std::uint8_t>(j + s[i]);
        std::swap(s[i], s[j]);
        return s[static_cast<std::uint8_t>(s[i] + s[j])];
    }
};

template <bool Decipher>
void Run(std::uint8_t* data, std::size_t begin, std::size_t end, Keystream& ks) {
    for (std::size_t n = begin; n < end; ++n) {
        const std::uint8_t k = ks.Next();
        const std::uint8_t in = data[n];
        const std::uint8_t out = static_cast<std::uint8_t>(in ^ k);
        const std::uint8_t plain = Decipher ? out : in;
        ks.j = static_cast<std::uint8_t>(ks.j + plain);
        data[n] = out;
    }
}

template <bool Decipher>
int Process(std::uint8_t* data, std::size_t length, const std::uint8_t* state) {
    if (data == nullptr || state == nullptr || length == 0) {
        return 0;
    }
    Keystream ks;
    std::memcpy(ks.s, state, kStreamStateSize);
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
