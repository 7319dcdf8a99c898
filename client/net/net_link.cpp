/*
 * Owns the single service link and handles its ring arithmetic, reset and final socket release.
 * Both rings use the same position rules, so equal positions mean empty.
 */
#include "client/net/net_link.h"

#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"

NetLinkBlock& ServiceLink() {
    static NetLinkBlock link;
    return link;
}

void NetLinkBlock::Reset() {
    // The ring bytes are not cleared; equal positions are enough to make old data unreachable.
    receiveWrite = receiveRead = sendWrite = sendRead = 0;
    udpFramesLost = tcpFramesReceived = udpFramesReceived = tcpSequence = 0;
    tcpBytesReceived = udpBytesReceived = tcpReceiveRate = udpReceiveRate = 0;
    lastTcpFrameTime = lastUdpFrameTime = 0;
    previousUdpSequence = -1;
    streamCipher.reset();
    serviceKey.reset();
    linkState = LinkState::Plain;
    connectionLost = 0;
    keyExchangeFailed = 0;
    receiveDeferred = false;
    tcpSocket = SocketRecord{};
    udpSocket = SocketRecord{};
}

int RingUsed(std::int32_t write, std::int32_t read) {
    const int used = write - read;
    // A negative difference means the write position has wrapped: write 10 and read 131070 give
    // -131060 + 131072 = 12 bytes.
    return used < 0 ? used + kRingSize : used;
}

// An empty ring therefore offers 131071 bytes, not 131072.
int RingFree(std::int32_t write, std::int32_t read) { return kRingSize - 1 - RingUsed(write, read); }

void ResetRingPositions(NetLinkBlock& link) {
    link.receiveWrite = 0;
    link.receiveRead = 0;
    link.sendWrite = 0;
    link.sendRead = 0;
}

namespace {

void CloseSocket(SocketRecord& record) {
    winsock::closesocket(record.handle);
    record.handle = winsock::INVALID_SOCKET;
    record.open = 0;
}

}  // namespace

void ReleaseLinkSockets(NetLinkBlock& link) {
    if (link.tcpSocket.handle != winsock::INVALID_SOCKET) {
        // The close request comes first, while the record still holds its handle; CloseSocket then
        // unsets it, so a second release skips this socket.
        RequestTcpClose(link);
        CloseSocket(link.tcpSocket);
    }
    if (link.udpSocket.handle != winsock::INVALID_SOCKET) {
        RequestUdpClose(link);
        CloseSocket(link.udpSocket);
    }
}
