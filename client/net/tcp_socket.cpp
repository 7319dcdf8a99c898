/*
 * Moves bytes between one non-blocking stream socket and the two rings of its link block, driven
 * by window messages. OpenTcpSocket only starts the connect; the connect notice marks the socket
 * open and asks for read and close notices, and a read notice then does one read into the receive
 * ring. Outgoing frames enter the send ring through QueueTcpBytes, and FlushTcpSend takes them out
 * again as the socket accepts them. CloseStreamSocket ends the connection for both a close notice
 * and a protocol fault.
 */
#include "client/net/tcp_socket.h"

#include <algorithm>
#include <cstring>

#include "client/net/link_log.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/socket_record.h"
#include "platform/window/message_queue.h"

namespace ws = winsock;

namespace {

// One hook for the whole program, not one per link; null means that a close calls nothing.
StreamClosedHook g_streamClosed = nullptr;

// The hook runs once the handle is invalid, but before connectionLost and open change, so it must
// not rely on those two. The rings keep their contents.
void CloseStreamSocket(NetLinkBlock& link) {
    ws::closesocket(link.tcpSocket.handle);
    link.tcpSocket.handle = ws::INVALID_SOCKET;
    if (g_streamClosed != nullptr) g_streamClosed();
    link.connectionLost = 2;
    link.tcpSocket.open = 0;
    link.receiveDeferred = false;
}

// One read of the stream into the link's receive ring, of at most the room
// left; the bytes read. With no room the read waits in the socket for the
// next drain of the ring.
int ReadIntoReceiveRing(NetLinkBlock& link) {
    const int room = std::min(kMaxTcpRead, RingFree(link.receiveWrite, link.receiveRead));
    if (room == 0) {
        // Winsock posts no new read notice until recv has been called again. This path skips recv,
        // so the flag records that a read is still owed.
        link.receiveDeferred = true;
        return 0;
    }
    link.receiveDeferred = false;
    std::uint8_t buffer[kMaxTcpRead];
    const int n = ws::recv(link.tcpSocket.handle, reinterpret_cast<char*>(buffer), room, 0);
    // Covers both an error, such as no data waiting, and the peer's orderly end. Neither closes
    // the socket here; that is left to the close notice.
    if (n <= 0) {
        return 0;
    }
    // With 10 bytes left before the ring's end and n = 25, 10 go to the tail and 15 to position 0,
    // and receiveWrite becomes 15. Without a wrap the second copy has length 0.
    const int first = std::min(n, kRingSize - link.receiveWrite);
    std::memcpy(link.receiveRing + link.receiveWrite, buffer, static_cast<std::size_t>(first));
    std::memcpy(link.receiveRing, buffer + first, static_cast<std::size_t>(n - first));
    link.receiveWrite = (link.receiveWrite + n) % kRingSize;
    return n;
}

// Does not check for room: without a successful MakeRoom first it would overwrite bytes not yet
// sent.
void AppendToSendRing(NetLinkBlock& link, const std::uint8_t* data, int length) {
    const int first = std::min(length, kRingSize - link.sendWrite);
    std::memcpy(link.sendRing + link.sendWrite, data, static_cast<std::size_t>(first));
    std::memcpy(link.sendRing, data + first, static_cast<std::size_t>(length - first));
    link.sendWrite = (link.sendWrite + length) % kRingSize;
}

// Flushes until the bytes fit or a flush makes no progress.
bool MakeRoom(NetLinkBlock& link, int length) {
    while (length > RingFree(link.sendWrite, link.sendRead)) {
        const std::int32_t before = link.sendRead;
        // FlushTcpSend also returns 1 for a send that failed, so only a moved sendRead proves
        // progress. Without that test a blocked socket would keep this loop spinning.
        if (FlushTcpSend(link) == 0 || link.sendRead == before) {
            return false;
        }
    }
    return true;
}

}  // namespace

int OpenTcpSocket() {
    NetLinkBlock& link = ServiceLink();
    if (link.tcpSocket.open != 0) {
        return 0;
    }
    // A handle without open belongs to a connect that failed or has not finished; it is given up
    // so that the new attempt starts on a fresh socket.
    if (link.tcpSocket.handle != ws::INVALID_SOCKET) {
        ws::closesocket(link.tcpSocket.handle);
        link.tcpSocket.handle = ws::INVALID_SOCKET;
    }
    if (!StartSocketsLibrary(&link.tcpSocket)) {
        return 1;
    }
    link.tcpSocket.handle = ws::socket(ws::AF_INET, ws::SOCK_STREAM, 0);
    if (link.tcpSocket.handle == ws::INVALID_SOCKET) {
        return 1;
    }
    std::uint32_t nonBlocking = 1;
    ws::ioctlsocket(link.tcpSocket.handle, ws::FIONBIO, &nonBlocking);
    SetSocketPeer(&link.tcpSocket, SocketConfig.address, SocketConfig.portInUse);
    // Registered before the connect, so that its outcome arrives as a notice.
    if (ws::WSAAsyncSelect(link.tcpSocket.handle, link.noticeWindow, kTcpSocketMessage, ws::FD_CONNECT) != 0) {
        return 1;
    }
    // Would-block is the normal result of a non-blocking connect. Open stays 0 until the connect
    // notice, so FlushTcpSend sends nothing before then.
    if (ws::connect(link.tcpSocket.handle, &link.tcpSocket.peer, sizeof(link.tcpSocket.peer)) == 0 ||
        ws::WSAGetLastError() == ws::WSAEWOULDBLOCK) {
        return 0;
    }
    return 1;
}

int OnTcpSocketEvent(ws::SOCKET socket, LPARAM event) {
    NetLinkBlock& link = ServiceLink();
    if (socket == ws::INVALID_SOCKET || socket != link.tcpSocket.handle || ws::WSAGETSELECTERROR(event) != 0) {
        return 0;
    }
    switch (static_cast<long>(ws::WSAGETSELECTEVENT(event))) {
        case ws::FD_CONNECT:
            // A new WSAAsyncSelect call replaces the socket's earlier registration, so this also
            // ends the connect notices.
            ws::WSAAsyncSelect(link.tcpSocket.handle, link.noticeWindow, kTcpSocketMessage, ws::FD_READ | ws::FD_CLOSE);
            link.tcpSocket.open = 1;
            break;
        case ws::FD_READ:
            ReadIntoReceiveRing(link);
            break;
        case ws::FD_CLOSE:
            CloseStreamSocket(link);
            break;
        default:
            break;
    }
    return 0;
}

int PollTcpReceive() { return ResumeTcpReceive(ServiceLink()); }

int ResumeTcpReceive(NetLinkBlock& link) {
    if (link.tcpSocket.handle == ws::INVALID_SOCKET) {
        return 0;
    }
    return ReadIntoReceiveRing(link);
}

void RequestTcpClose() { RequestTcpClose(ServiceLink()); }

void RequestTcpClose(NetLinkBlock& link) {
    // The message carries the present handle; if the link has another one by the time it is
    // handled, OnTcpSocketEvent ignores it.
    PostMessage(link.noticeWindow, kTcpSocketMessage, link.tcpSocket.handle,
                ws::WSAMAKESELECTREPLY(static_cast<unsigned>(ws::FD_CLOSE), 0));
}

int QueueTcpBytes(NetLinkBlock& link, const std::uint8_t* data, int length) {
    if (!MakeRoom(link, length)) {
        LinkLog(LinkLogTarget::CriticalAndDebug, "Send ring full: a frame of %d bytes was not queued.\n", length);
        return -1;
    }
    AppendToSendRing(link, data, length);
    // A result of 0 does not mean the frame is lost: it stays in the ring for a later flush.
    if (FlushTcpSend(link) == 0) {
        return 0;
    }
    // A frame that crossed the ring's end leaves its rest at position 0:
    // send it at once too, so that no frame waits half-sent.
    if (link.sendRead == 0 && link.sendWrite != 0) {
        FlushTcpSend(link);
    }
    return length;
}

int FlushTcpSend(NetLinkBlock& link) {
    if (link.tcpSocket.open == 0 || link.tcpSocket.handle == ws::INVALID_SOCKET || link.sendRead == link.sendWrite) {
        return 0;
    }
    // Equal positions mean an empty ring, so it must never be filled to its last byte. A negative
    // count means the data wraps: with sendRead 100 and sendWrite 40, this call sends from 100 to
    // the ring's end at most, and the 40 bytes at the start wait for another.
    int count = link.sendWrite - link.sendRead;
    if (count < 0) {
        count = kRingSize - link.sendRead;
    }
    count = std::min(count, kMaxTcpSend);
    const int sent = ws::send(link.tcpSocket.handle, reinterpret_cast<const char*>(link.sendRing + link.sendRead), count, 0);
    // A partial send advances by what was taken, and a failed one leaves everything in place to be
    // tried again.
    if (sent > 0) {
        link.sendRead = (link.sendRead + sent) % kRingSize;
    }
    return 1;
}

void DropTcpConnection(NetLinkBlock& link, const char* reason) {
    LinkLog(LinkLogTarget::CriticalAndDebug, "Connection to the service dropped: %s.\n", reason);
    // Throws away what was received but not yet parsed, so that nothing behind the fault is read
    // as a frame.
    link.receiveRead = link.receiveWrite;
    if (link.tcpSocket.handle != ws::INVALID_SOCKET) {
        CloseStreamSocket(link);
    }
}

void SetStreamClosedHook(StreamClosedHook hook) { g_streamClosed = hook; }
