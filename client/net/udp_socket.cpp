/*
 * Runs the datagram socket of a link from set-up to close. OpenUdpSocket prepares and binds it,
 * SetUdpPeer stores where SendDatagram sends, and incoming data is fetched by polling
 * ReadUdpDatagram rather than by read notices. A close request is posted as a window message and
 * carried out by OnUdpSocketEvent, which makes the socket ready to be opened again.
 */
#include "client/net/udp_socket.h"

#include <cstring>
#include <initializer_list>

#include "client/net/net_link.h"
#include "client/net/socket_record.h"
#include "platform/window/message_queue.h"

namespace ws = winsock;

namespace {

constexpr int kSocketBufferSize = 32768;

// Asks for the same size in both directions; no result is checked, so a refused size does not stop
// the set-up.
void SizeBuffers(ws::SOCKET s) {
    for (int option : {ws::SO_RCVBUF, ws::SO_SNDBUF}) {
        int size = 0;
        int length = sizeof(size);
        ws::getsockopt(s, ws::SOL_SOCKET, option, reinterpret_cast<char*>(&size), &length);
        size = kSocketBufferSize;
        ws::setsockopt(s, ws::SOL_SOCKET, option, reinterpret_cast<const char*>(&size), sizeof(size));
        length = sizeof(size);
        ws::getsockopt(s, ws::SOL_SOCKET, option, reinterpret_cast<char*>(&size), &length);
    }
}

// Each path gives the address in network order, ready for the socket address without a swap. When
// the host name cannot be read or resolved, INADDR_ANY binds to all local interfaces.
std::uint32_t LocalBindAddress(const char* localAddress) {
    if (localAddress != nullptr) {
        return ws::inet_addr(localAddress);
    }
    char name[256];
    if (ws::gethostname(name, sizeof(name)) != 0) {
        return ws::INADDR_ANY;
    }
    const ws::HOSTENT* host = ws::gethostbyname(name);
    if (host == nullptr || host->h_addr_list[0] == nullptr) {
        return ws::INADDR_ANY;
    }
    std::uint32_t address = 0;
    // The host entry holds raw address bytes, so they are copied rather than read through a cast
    // pointer.
    std::memcpy(&address, host->h_addr_list[0], sizeof(address));
    return address;
}

}  // namespace

int OpenUdpSocket(const char* localAddress) {
    NetLinkBlock& link = ServiceLink();
    if (link.udpSocket.open != 0) {
        return 0;
    }
    if (!StartSocketsLibrary(&link.udpSocket)) {
        return 1;
    }
    link.udpSocket.handle = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
    if (link.udpSocket.handle == ws::INVALID_SOCKET) {
        return 1;
    }
    SizeBuffers(link.udpSocket.handle);
    // A blocking socket would hang the polling loop once the queue is empty; this way recvfrom
    // fails at once and ReceiveDatagram turns that into 0.
    std::uint32_t nonBlocking = 1;
    ws::ioctlsocket(link.udpSocket.handle, ws::FIONBIO, &nonBlocking);
    ws::SOCKADDR_IN local;
    local.sin_family = ws::AF_INET;
    local.sin_addr.s_addr = LocalBindAddress(localAddress);
    ws::bind(link.udpSocket.handle, &local, sizeof(local));
    // On failure the handle is closed here, because open is still 0 and OpenUdpSocket would
    // otherwise create a second socket over it next time.
    if (ws::WSAAsyncSelect(link.udpSocket.handle, link.noticeWindow, kUdpSocketMessage, ws::FD_CLOSE) != 0) {
        ws::closesocket(link.udpSocket.handle);
        link.udpSocket.handle = ws::INVALID_SOCKET;
        return 1;
    }
    link.udpSocket.open = 1;
    return 0;
}

// The result is 1 in every case and says nothing about the address.
int SetUdpPeer(const char* address, int port) {
    SetSocketPeer(&ServiceLink().udpSocket, address, port);
    return 1;
}

int SendDatagram(NetLinkBlock& link, const void* data, int length) {
    if (link.udpSocket.open == 0 || length == 0) {
        return 0;
    }
    const int sent = ws::sendto(link.udpSocket.handle, static_cast<const char*>(data), length, 0, &link.udpSocket.peer,
                                sizeof(link.udpSocket.peer));
    return sent < 0 ? -1 : sent;
}

int ReceiveDatagram(NetLinkBlock& link, void* buffer, int size) {
    // recvfrom reads this as the room for the sender's address and then overwrites it, so it must
    // be set anew for each call.
    int sourceLength = sizeof(link.udpSocket.lastSource);
    const int n = ws::recvfrom(link.udpSocket.handle, static_cast<char*>(buffer), size, 0, &link.udpSocket.lastSource,
                               &sourceLength);
    return n > 0 ? n : 0;
}

int ReadUdpDatagram(NetLinkBlock& link, void* buffer, int size) {
    const int n = ReceiveDatagram(link, buffer, size);
    // Errors already arrive as 0, so the count cannot go down.
    link.udpBytesReceived += n;
    return n;
}

int OnUdpSocketEvent(ws::SOCKET socket, LPARAM event) {
    NetLinkBlock& link = ServiceLink();
    // Besides other events, this drops a notice whose handle is no longer the link's, such as a
    // second close request after the first was served.
    if (socket == ws::INVALID_SOCKET || socket != link.udpSocket.handle || ws::WSAGETSELECTERROR(event) != 0 ||
        ws::WSAGETSELECTEVENT(event) != static_cast<unsigned>(ws::FD_CLOSE)) {
        return 0;
    }
    ws::closesocket(link.udpSocket.handle);
    link.udpSocket.handle = ws::INVALID_SOCKET;
    link.udpSocket.open = 0;
    return 0;
}

void RequestUdpClose() { RequestUdpClose(ServiceLink()); }

void RequestUdpClose(NetLinkBlock& link) {
    // Error 0 and the present handle are what OnUdpSocketEvent requires before it closes.
    PostMessage(link.noticeWindow, kUdpSocketMessage, link.udpSocket.handle,
                ws::WSAMAKESELECTREPLY(static_cast<unsigned>(ws::FD_CLOSE), 0));
}
