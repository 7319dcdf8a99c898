#pragma once

#include <cstdint>
#include <memory>

#include "client/net/service_key.h"
#include "client/net/socket_record.h"
#include "client/net/stream_cipher.h"
#include "platform/window/window_types.h"

// A link to the game service: its state, both rings, both sockets, the
// stream cipher and the service key in one object. The link's own helpers
// take the link they work on; the entry points that every message builder,
// the window procedure and the session steps call reach the client's one
// link through ServiceLink(). Main thread only.

inline constexpr int kRingSize = 131072;

// How client TCP frames leave: plain, the next one under the service's
// public key, or every one under the stream cipher.
enum class LinkState : std::int32_t { Plain = 0, PublicKey = 2, Cipher = 3 };

struct NetLinkBlock {
    std::int32_t receiveWrite = 0;
    std::int32_t receiveRead = 0;
    std::int32_t sendWrite = 0;
    std::int32_t sendRead = 0;
    std::int32_t udpFramesLost = 0;
    std::int32_t tcpFramesReceived = 0;
    std::int32_t udpFramesReceived = 0;
    std::int32_t tcpSequence = 0;
    std::int32_t tcpBytesReceived = 0;
    std::int32_t udpBytesReceived = 0;
    std::int32_t tcpReceiveRate = 0;
    std::int32_t udpReceiveRate = 0;
    // GetTime units of 0.1 ms; 0 until the first frame.
    std::uint64_t lastTcpFrameTime = 0;
    std::uint64_t lastUdpFrameTime = 0;
    // Sequence number of the previous server datagram frame.
    int previousUdpSequence = -1;
    std::unique_ptr<StreamCipher> streamCipher;
    ServiceKeyPtr serviceKey;
    LinkState linkState = LinkState::Plain;
    // 2 when the stream socket reported its close, 1 when the link watch
    // found the link silent; 0 otherwise.
    std::int32_t connectionLost = 0;
    // 1 once the last key exchange failed (no service key, a failed
    // public-key step or no random bytes); the log-in shows it and the link
    // is closed.
    std::int32_t keyExchangeFailed = 0;
    // True when a read notice found the receive ring full: the bytes stay in
    // the socket (TCP holds the service back) and the next drain of the ring
    // reads them, which also lets the socket post its next read notice.
    bool receiveDeferred = false;
    // The window the sockets post their notices to; start-up hands in the
    // main window.
    HWND noticeWindow = nullptr;
    SocketRecord tcpSocket;
    SocketRecord udpSocket;
    // Raw bytes read from the stream socket, and framed client messages
    // waiting to be sent. A ring is empty when its positions are equal; one
    // byte always stays free so that a full ring is never taken for an empty
    // one.
    std::uint8_t receiveRing[kRingSize] = {};
    std::uint8_t sendRing[kRingSize] = {};

    // Back to a new link's positions, counters, state, flags and socket
    // records, without a cipher or a service key; the notice window stays.
    // Does not close the sockets.
    void Reset();
};

// The client's one link to the game service, made on first use and kept for
// the life of the process.
NetLinkBlock& ServiceLink();

// Bytes waiting between a ring's read and write positions, and the room left.
int RingUsed(std::int32_t write, std::int32_t read);
int RingFree(std::int32_t write, std::int32_t read);

// Sets the four ring positions of the link to 0 (before a log-in).
void ResetRingPositions(NetLinkBlock& link);

// The process's last word on the link, once the entry function has returned:
// the stream socket first, then the datagram socket, each still set posts its
// close notice to the notice window (as its own close would), is closed and
// is marked unset. Nothing takes those notices any more, so the socket is
// closed here rather than left to them.
void ReleaseLinkSockets(NetLinkBlock& link);
