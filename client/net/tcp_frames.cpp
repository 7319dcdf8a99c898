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

constexpr int kMaxServerTcpPayload = kFrameBufferSize - kTcpServerHeaderSize;

std::uint8_t RingByte(int offset) { return NetLink.receiveRing[(NetLink.receiveRead + offset) % kRingSize]; }

// Replaces the frame from offset 2 by its public-key form; the new frame
// length, or 0 when the step failed (the key exchange is then failed).
int ApplyPublicKeyStep(std::uint8_t* frame, int n) {
    if (NetLink.serviceKey == nullptr) {
        FailKeyExchange("no service key is loaded");
        return 0;
    }
    std::size_t output = kFrameBufferSize - 2;
    const int result = RsaEncryptPacket(kRsaModeOaep, NetLink.serviceKey.get(), frame + 2,
                                        static_cast<std::size_t>(n + kClientHeaderSize), frame + 2, &output);
    if (result != kRsaOk) {
        char reason[64];
        std::snprintf(reason, sizeof(reason), "the public-key step failed (error %d)", result);
        FailKeyExchange(reason);
        return 0;
    }
    WriteBigEndian16(frame, static_cast<int>(output) - kClientHeaderSize);
    return static_cast<int>(output) + 2;
}

}  // namespace

int SendTcpFrame(const void* payload, int code, int length, int parameter) {
    if (ConnectionMode != kConnectionOnline) {
        return 0;
    }
    std::uint8_t frame[kFrameBufferSize];
    const int n = BuildClientFrame(frame, payload, code, length, parameter);
    int total = n + kClientHeaderSize + 2;
    if (NetLink.linkState == LinkState::PublicKey) {
        total = ApplyPublicKeyStep(frame, n);
        if (total == 0) {
            return 0;
        }
    } else if (NetLink.linkState == LinkState::Cipher && NetLink.streamCipher != nullptr) {
        StreamEncrypt(frame + 2, static_cast<std::size_t>(n + kClientHeaderSize), NetLink.streamCipher->State());
    }
    if (QueueTcpBytes(frame, total) < 0) {
        return 0;
    }
    NetLink.tcpSequence = NetLink.tcpSequence >= 65535 ? 0 : NetLink.tcpSequence + 1;
    return total;
}

int NextTcpFrame(std::uint8_t* payload, int* code, int* length) {
    const int waiting = RingUsed(NetLink.receiveWrite, NetLink.receiveRead);
    if (waiting < 2) {
        return 0;
    }
    const int n = (RingByte(0) << 8) | RingByte(1);
    if (n > kMaxServerTcpPayload) {
        char reason[96];
        std::snprintf(reason, sizeof(reason), "a server frame announced %d payload bytes, more than %d", n,
                      kMaxServerTcpPayload);
        DropTcpConnection(reason);
        return 0;
    }
    if (waiting < n + kTcpServerHeaderSize) {
        return 0;
    }
    std::uint8_t body[kFrameBufferSize];  // code, then payload
    for (int i = 0; i < n + 1; ++i) {
        body[i] = RingByte(2 + i);
    }
    NetLink.receiveRead = (NetLink.receiveRead + n + kTcpServerHeaderSize) % kRingSize;
    NetLink.tcpBytesReceived += n + kTcpServerHeaderSize;
    if (NetLink.linkState == LinkState::Cipher && NetLink.streamCipher != nullptr) {
        StreamDecrypt(body, static_cast<std::size_t>(n + 1), NetLink.streamCipher->State());
    }
    *code = body[0];
    *length = n;
    std::memcpy(payload, body + 1, static_cast<std::size_t>(n));
    NetLink.tcpFramesReceived += 1;
    NetLink.lastTcpFrameTime = GetTime();
    return 1;
}

int DrainTcpFrames(ServerFrameSink sink) {
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    int frames = 0;
    while (NextTcpFrame(payload, &code, &length) != 0) {
        sink(code, payload, length);
        ++frames;
    }
    return frames;
}
