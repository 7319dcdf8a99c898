/*
 * Packs each outgoing message into a datagram of its own and splits incoming datagrams, which may
 * hold several frames, into single messages. DrainUdpDatagrams reads until no datagram is waiting
 * and walks each one with ParseUdpFrames, whose result is the offset of the next frame. Each
 * parsed frame updates the link's loss statistics and goes to the caller's sink.
 */
#include <cstring>

#include "client/net/client_frame.h"
#include "client/net/frame_codec.h"
#include "client/net/link_log.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/stream_cipher.h"
#include "client/net/udp_socket.h"
#include "util/time/clock.h"

namespace {

// A frame's payload is copied whole into the pumps' payload buffer.
constexpr int kMaxServerUdpPayload = kFrameBufferSize;

}  // namespace

int SendUdpFrame(const void* payload, int code, int length, int parameter) {
    if (ConnectionMode != kConnectionOnline) {
        return 0;
    }
    NetLinkBlock& link = ServiceLink();
    std::uint8_t frame[kFrameBufferSize];
    const int n = BuildClientFrame(link, frame, payload, code, length, parameter);
    SendDatagram(link, frame, n + kClientHeaderSize + 2);
    // The result is BuildClientFrame's count, whatever became of the send.
    return n;
}

// Returns 0 when no frame can be taken at this offset. The payload buffer must hold
// kFrameBufferSize bytes.
int ParseUdpFrames(NetLinkBlock& link, std::uint8_t* datagram, int offset, int size, std::uint8_t* payload, int* code, int* length) {
    if (offset < 0 || size - offset < kUdpServerHeaderSize) {
        return 0;
    }
    const int n = ReadBigEndian16(datagram + offset);
    if (offset + n + kUdpServerHeaderSize > size) {
        return 0;
    }
    if (n > kMaxServerUdpPayload) {
        LinkLog(LinkLogTarget::Debug, "Datagram frame of %d payload bytes dropped: more than %d.\n", n, kMaxServerUdpPayload);
        return 0;
    }
    // The length is read in clear; the two-byte sequence, the one-byte code and the n payload
    // bytes after it are decrypted in place, so n = 10 means 13 bytes. Decrypting uses the link's
    // cipher state, so a frame must be parsed only once.
    std::uint8_t* body = datagram + offset + 2;
    if (link.linkState == LinkState::Cipher && link.streamCipher != nullptr) {
        StreamDecrypt(body, static_cast<std::size_t>(n + 3), link.streamCipher->State());
    }
    const int sequence = ReadBigEndian16(body);
    *code = body[2];
    *length = n;
    std::memcpy(payload, body + 3, static_cast<std::size_t>(n));
    link.udpFramesReceived += 1;
    link.lastUdpFrameTime = GetTime();
    CountUdpLoss(link, sequence);
    return offset + n + kUdpServerHeaderSize;
}

void CountUdpLoss(NetLinkBlock& link, int sequence) {
    const int previous = link.previousUdpSequence;
    // Sequence 1 counts as a fresh start and adds no loss; a repeated number adds none either.
    if (sequence != 1) {
        if (sequence > previous) {
            if (sequence != previous + 1) {
                // Previous 7 and sequence 10 give 2 lost frames, 8 and 9.
                link.udpFramesLost += sequence - previous - 1;
            }
        } else if (sequence < previous) {
            const bool wrapped = previous > 65000 && sequence < 500;
            if (wrapped && !(previous == 65535 && sequence == 0)) {
                // The numbers wrap from 65535 to 0: previous 65530 and sequence 3 give 8 lost,
                // five up to 65535 and then 0, 1 and 2.
                link.udpFramesLost += sequence - previous + 65535;
            }
        }
    }
    link.previousUdpSequence = sequence;
}

int DrainUdpDatagrams(NetLinkBlock& link, ServerFrameSink sink) {
    std::uint8_t datagram[kDatagramBufferSize];
    std::uint8_t payload[kFrameBufferSize];
    int frames = 0;
    for (int size = ReadUdpDatagram(link, datagram, kDatagramBufferSize); size > 0;
         size = ReadUdpDatagram(link, datagram, kDatagramBufferSize)) {
        int code = 0;
        int length = 0;
        for (int offset = 0; offset < size;) {
            offset = ParseUdpFrames(link, datagram, offset, size, payload, &code, &length);
            // Gives up the rest of this datagram only; the outer loop goes on with the next.
            if (offset == 0) {
                break;
            }
            // The payload buffer is reused for the next frame, so the sink must copy what it wants
            // to keep.
            sink(code, payload, length);
            ++frames;
        }
    }
    return frames;
}
