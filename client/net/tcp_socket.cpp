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

StreamClosedHook g_streamClosed = nullptr;

void CloseStreamSocket() {
    ws::closesocket(TcpSocket.handle);
    TcpSocket.handle = ws::INVALID_SOCKET;
    if (g_streamClosed != nullptr) g_streamClosed();
    ConnectionLost = 2;
    TcpSocket.open = 0;
}

// One read of the stream into ReceiveRing; the bytes read.
int ReadIntoReceiveRing() {
    std::uint8_t buffer[kMaxTcpRead];
    const int n = ws::recv(TcpSocket.handle, reinterpret_cast<char*>(buffer), kMaxTcpRead, 0);
    if (n <= 0) {
        return 0;
    }
    if (n > RingFree(NetLink.receiveWrite, NetLink.receiveRead)) {
        DropTcpConnection("the receive ring is full");
        return 0;
    }
    const int first = std::min(n, kRingSize - NetLink.receiveWrite);
    std::memcpy(ReceiveRing + NetLink.receiveWrite, buffer, static_cast<std::size_t>(first));
    std::memcpy(ReceiveRing, buffer + first, static_cast<std::size_t>(n - first));
    NetLink.receiveWrite = (NetLink.receiveWrite + n) % kRingSize;
    return n;
}

void AppendToSendRing(const std::uint8_t* data, int length) {
    const int first = std::min(length, kRingSize - NetLink.sendWrite);
    std::memcpy(SendRing + NetLink.sendWrite, data, static_cast<std::size_t>(first));
    std::memcpy(SendRing, data + first, static_cast<std::size_t>(length - first));
    NetLink.sendWrite = (NetLink.sendWrite + length) % kRingSize;
}

// Flushes until the bytes fit or a flush makes no progress.
bool MakeRoom(int length) {
    while (length > RingFree(NetLink.sendWrite, NetLink.sendRead)) {
        const std::int32_t before = NetLink.sendRead;
        if (FlushTcpSend() == 0 || NetLink.sendRead == before) {
            return false;
        }
    }
    return true;
}

}  // namespace

int OpenTcpSocket() {
    if (TcpSocket.open != 0) {
        return 0;
    }
    if (TcpSocket.handle != ws::INVALID_SOCKET) {
        ws::closesocket(TcpSocket.handle);
        TcpSocket.handle = ws::INVALID_SOCKET;
    }
    if (!StartSocketsLibrary(&TcpSocket)) {
        return 1;
    }
    TcpSocket.handle = ws::socket(ws::AF_INET, ws::SOCK_STREAM, 0);
    if (TcpSocket.handle == ws::INVALID_SOCKET) {
        return 1;
    }
    std::uint32_t nonBlocking = 1;
    ws::ioctlsocket(TcpSocket.handle, ws::FIONBIO, &nonBlocking);
    SetSocketPeer(&TcpSocket, SocketConfig.address, SocketConfig.portInUse);
    if (ws::WSAAsyncSelect(TcpSocket.handle, NetLink.noticeWindow, kTcpSocketMessage, ws::FD_CONNECT) != 0) {
        return 1;
    }
    if (ws::connect(TcpSocket.handle, &TcpSocket.peer, sizeof(TcpSocket.peer)) == 0 ||
        ws::WSAGetLastError() == ws::WSAEWOULDBLOCK) {
        return 0;
    }
    return 1;
}

int OnTcpSocketEvent(ws::SOCKET socket, LPARAM event) {
    if (socket == ws::INVALID_SOCKET || socket != TcpSocket.handle || ws::WSAGETSELECTERROR(event) != 0) {
        return 0;
    }
    switch (static_cast<long>(ws::WSAGETSELECTEVENT(event))) {
        case ws::FD_CONNECT:
            ws::WSAAsyncSelect(TcpSocket.handle, NetLink.noticeWindow, kTcpSocketMessage, ws::FD_READ | ws::FD_CLOSE);
            TcpSocket.open = 1;
            break;
        case ws::FD_READ:
            ReadIntoReceiveRing();
            break;
        case ws::FD_CLOSE:
            CloseStreamSocket();
            break;
        default:
            break;
    }
    return 0;
}

int PollTcpReceive() {
    if (TcpSocket.handle == ws::INVALID_SOCKET) {
        return 0;
    }
    return ReadIntoReceiveRing();
}

void RequestTcpClose() {
    PostMessage(NetLink.noticeWindow, kTcpSocketMessage, TcpSocket.handle,
                ws::WSAMAKESELECTREPLY(static_cast<unsigned>(ws::FD_CLOSE), 0));
}

int QueueTcpBytes(const std::uint8_t* data, int length) {
    if (!MakeRoom(length)) {
        LinkLog(LinkLogTarget::CriticalAndDebug, "Send ring full: a frame of %d bytes was not queued.\n", length);
        return -1;
    }
    AppendToSendRing(data, length);
    if (FlushTcpSend() == 0) {
        return 0;
    }
    // A frame that crossed the ring's end leaves its rest at position 0:
    // send it at once too, so that no frame waits half-sent.
    if (NetLink.sendRead == 0 && NetLink.sendWrite != 0) {
        FlushTcpSend();
    }
    return length;
}

int FlushTcpSend() {
    if (TcpSocket.open == 0 || TcpSocket.handle == ws::INVALID_SOCKET ||
        NetLink.sendRead == NetLink.sendWrite) {
        return 0;
    }
    int count = NetLink.sendWrite - NetLink.sendRead;
    if (count < 0) {
        count = kRingSize - NetLink.sendRead;
    }
    count = std::min(count, kMaxTcpSend);
    const int sent = ws::send(TcpSocket.handle, reinterpret_cast<const char*>(SendRing + NetLink.sendRead), count, 0);
    if (sent > 0) {
        NetLink.sendRead = (NetLink.sendRead + sent) % kRingSize;
    }
    return 1;
}

void DropTcpConnection(const char* reason) {
    LinkLog(LinkLogTarget::CriticalAndDebug, "Connection to the service dropped: %s.\n", reason);
    NetLink.receiveRead = NetLink.receiveWrite;
    if (TcpSocket.handle != ws::INVALID_SOCKET) {
        CloseStreamSocket();
    }
}

void SetStreamClosedHook(StreamClosedHook hook) { g_streamClosed = hook; }
