// Cuts and deciphers server frames from arbitrary received bytes: the stream
// path through a link's receive ring and the datagram path through ParseUdpFrames.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>

#include "client/net/frame_codec.h"
#include "client/net/net_link.h"
#include "client/net/stream_cipher.h"

namespace {

// The key is fixed (1, 6, 11 and so on), so the same input is deciphered the same way on every
// run.
std::unique_ptr<StreamCipher> FuzzCipher() {
    std::uint8_t key[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<std::uint8_t>(i * 5 + 1);
    std::uint8_t state[kStreamStateSize];
    ScheduleStreamKey(key, state);
    auto made = std::make_unique<StreamCipher>();
    made->StoreState(state);
    return made;
}

// Takes every ready frame after each chunk, so frames split across chunks must be resumed. The
// chunk must be at least 1 or the offset would never advance.
void FeedStream(NetLinkBlock& link, const std::uint8_t* data, std::size_t size, std::size_t chunk) {
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    for (std::size_t offset = 0; offset < size; offset += chunk) {
        const std::size_t n = size - offset < chunk ? size - offset : chunk;
        // Writing more than the free space would overrun unread bytes, so the rest of the input is
        // dropped.
        if (static_cast<int>(n) > RingFree(link.receiveWrite, link.receiveRead)) {
            return;
        }
        for (std::size_t i = 0; i < n; ++i) {
            link.receiveRing[link.receiveWrite] = data[offset + i];
            link.receiveWrite = (link.receiveWrite + 1) % kRingSize;
        }
        while (NextTcpFrame(link, payload, &code, &length) != 0) {
            if (length < 0 || length > kFrameBufferSize || code < 0 || code > 255) __builtin_trap();
        }
    }
}

void FeedDatagram(NetLinkBlock& link, const std::uint8_t* data, std::size_t size) {
    static std::uint8_t datagram[kDatagramBufferSize];
    const int n = size < sizeof(datagram) ? static_cast<int>(size) : kDatagramBufferSize;
    std::memcpy(datagram, data, static_cast<std::size_t>(n));
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    for (int offset = 0; offset < n;) {
        const int next = ParseUdpFrames(link, datagram, offset, n, payload, &code, &length);
        if (next == 0) break;
        // Each step must move forward and stay within the datagram; otherwise the loop could run
        // forever or start past its end.
        if (next <= offset || next > n) __builtin_trap();
        offset = next;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) {
        return 0;
    }
    static NetLinkBlock link;
    // The link is static and outlives a run, so it is reset to keep inputs independent.
    link.Reset();
    // Equal indices mean an empty ring; starting away from zero lets short inputs cross the wrap.
    link.receiveWrite = link.receiveRead = (data[0] * 521) % kRingSize;
    link.linkState = (data[1] & 1) != 0 ? LinkState::Cipher : LinkState::Plain;
    link.streamCipher = FuzzCipher();
    // Bit 0 chose the link state and the other seven bits give chunks of 1 to 128 bytes: 7 means
    // Cipher and chunks of 4.
    const std::size_t chunk = 1 + (data[1] >> 1);
    FeedStream(link, data + 2, size - 2, chunk);
    FeedDatagram(link, data + 2, size - 2);
    link.streamCipher.reset();
    return 0;
}
