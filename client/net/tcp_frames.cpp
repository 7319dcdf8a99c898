/*
 * Builds and sends client frames over TCP and takes server frames out of the receive ring. In both
 * directions the first two bytes stay unencrypted, and linkState decides how the rest is treated.
 * SendTcpFrame applies the public-key step or the stream cipher before queueing; NextTcpFrame
 * removes one whole frame and deciphers it, and DrainTcpFrames repeats that for a sink. The link
 * state is read anew for each frame, so a change made by the sink applies from the next frame on.
 */
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "client/net/client_frame.h"
#include "client/net/frame_codec.h"
#include "client/net/key_exchange.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/stream_cipher.h"
#include "client/net/tcp_socket.h"
#include "util/time/clock.h"

namespace {

// Keeps the code and payload of a server frame within kFrameBufferSize, the size of the buffers
// they are copied to.
constexpr int kMaxServerTcpPayload = kFrameBufferSize - kTcpServerHeaderSize;

std::uint8_t RingByte(const NetLinkBlock& link, int offset) {
    return link.receiveRing[(link.receiveRead + offset) % kRingSize];
}

// Replaces the frame from offset 2 by its public-key form; the new frame
// length, or 0 when the step failed (the key exchange is then failed).
int ApplyPublicKeyStep(NetLinkBlock& link, std::uint8_t* frame, int n) {
    if (link.serviceKey == nullptr) {
        FailKeyExchange(link, "no service key is loaded");
        return 0;
    }
    std::size_t output = kFrameBufferSize - 2;
    // Encrypts in place, relying on RsaEncryptPacket to copy overlapping input.
    const int result = RsaEncryptPacket(kRsaModeOaep, link.serviceKey.get(), frame + 2,
                                        static_cast<std::size_t>(n + kClientHeaderSize), frame + 2, &output);
    if (result != kRsaOk) {
        char reason[64];
        std::snprintf(reason, sizeof(reason), "the public-key step failed (error %d)", result);
        FailKeyExchange(link, reason);
        return 0;
    }
    // Chosen so that the formula behind SendTcpFrame's total, length + kClientHeaderSize + 2, also
    // gives the size of the encrypted frame.
    WriteBigEndian16(frame, static_cast<int>(output) - kClientHeaderSize);
    return static_cast<int>(output) + 2;
}

}  // namespace

int SendTcpFrame(const void* payload, int code, int length, int parameter) {
    if (ConnectionMode != kConnectionOnline) {
        return 0;
    }
    NetLinkBlock& link = ServiceLink();
    std::uint8_t frame[kFrameBufferSize];
    const int n = BuildClientFrame(link, frame, payload, code, length, parameter);
    int total = n + kClientHeaderSize + 2;
    if (link.linkState == LinkState::PublicKey) {
        total = ApplyPublicKeyStep(link, frame, n);
        if (total == 0) {
            return 0;
        }
    } else if (link.linkState == LinkState::Cipher && link.streamCipher != nullptr) {
        StreamEncrypt(frame + 2, static_cast<std::size_t>(n + kClientHeaderSize), link.streamCipher->State());
    }
    if (QueueTcpBytes(link, frame, total) < 0) {
        return 0;
    }
    // Advances only once the frame is queued, so a failed send does not use up a number; 65535 is
    // followed by 0.
    link.tcpSequence = link.tcpSequence >= 65535 ? 0 : link.tcpSequence + 1;
    return total;
}

int NextTcpFrame(NetLinkBlock& link, std::uint8_t* payload, int* code, int* length) {
    const int waiting = RingUsed(link.receiveWrite, link.receiveRead);
    if (waiting < 2) {
        return 0;
    }
    const int n = (RingByte(link, 0) << 8) | RingByte(link, 1);
    // Must come before the copy below, which an oversized frame would overrun; the two length
    // bytes are enough to tell.
    if (n > kMaxServerTcpPayload) {
        char reason[96];
        std::snprintf(reason, sizeof(reason), "a server frame announced %d payload bytes, more than %d", n,
                      kMaxServerTcpPayload);
        DropTcpConnection(link, reason);
        return 0;
    }
    // Nothing has been consumed yet, so an incomplete frame stays in the ring and is examined
    // again on the next call.
    if (waiting < n + kTcpServerHeaderSize) {
        return 0;
    }
    // The frame may wrap round the end of the ring, and the cipher works on one contiguous run of
    // bytes, hence the copy.
    std::uint8_t body[kFrameBufferSize];  // code, then payload
    for (int i = 0; i < n + 1; ++i) {
        body[i] = RingByte(link, 2 + i);
    }
    link.receiveRead = (link.receiveRead + n + kTcpServerHeaderSize) % kRingSize;
    link.tcpBytesReceived += n + kTcpServerHeaderSize;
    if (link.linkState == LinkState::Cipher && link.streamCipher != nullptr) {
        // The cipher starts at the middle of its input, so the length passed must be the exact
        // enciphered length, code included.
        StreamDecrypt(body, static_cast<std::size_t>(n + 1), link.streamCipher->State());
    }
    *code = body[0];
    *length = n;
    std::memcpy(payload, body + 1, static_cast<std::size_t>(n));
    link.tcpFramesReceived += 1;
    link.lastTcpFrameTime = GetTime();
    return 1;
}

int DrainTcpFrames(NetLinkBlock& link, ServerFrameSink sink) {
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    int frames = 0;
    for (;;) {
        while (NextTcpFrame(link, payload, &code, &length) != 0) {
            sink(code, payload, length);
            ++frames;
        }
        // A read notice that found the ring full left its bytes in the socket
        // and the socket posts no further notice until they are read.
        if (!link.receiveDeferred || ResumeTcpReceive(link) == 0) {
            return frames;
        }
    }
}
