/*
 * Fills in and queries the address side of a socket record and starts Winsock for it.
 */
#include "client/net/socket_record.h"

#include <cstring>


int GetLocalSocketAddress(const SocketRecord* record, char* text, int* port) {
    winsock::SOCKADDR_IN local;
    int size = sizeof(local);
    if (winsock::getsockname(record->handle, &local, &size) != 0) {
        local = winsock::SOCKADDR_IN{};
    }
    // inet_ntoa returns a buffer that Winsock reuses, so the text is copied at once.
    std::strcpy(text, winsock::inet_ntoa(local.sin_addr));
    *port = winsock::ntohs(local.sin_port);
    return 1;
}

void SetSocketPeer(SocketRecord* record, const char* address, int port) {
    record->peer = winsock::SOCKADDR_IN{};
    record->peer.sin_family = winsock::AF_INET;
    record->peer.sin_port = winsock::htons(static_cast<std::uint16_t>(port));
    record->peer.sin_addr.s_addr = winsock::inet_addr(address);
    record->peerAddressCopy = record->peer.sin_addr.s_addr;
}

bool StartSocketsLibrary(SocketRecord* record) {
    if (winsock::WSAStartup(winsock::kWinsockVersion11, &record->startup) != 0) {
        return false;
    }
    if (record->startup.wVersion != winsock::kWinsockVersion11) {
        // The startup itself succeeded, so it must be balanced by a cleanup before giving up.
        winsock::WSACleanup();
        return false;
    }
    return true;
}
