#include "client/net/socket_record.h"

#include <cstring>

SocketRecord TcpSocket;
SocketRecord UdpSocket;

int GetLocalSocketAddress(const SocketRecord* record, char* text, int* port) {
    winsock::SOCKADDR_IN local;
    int size = sizeof(local);
    if (winsock::getsockname(record->handle, &local, &size) != 0) {
        local = winsock::SOCKADDR_IN{};
    }
    std::strcpy(text, winsock::inet_ntoa(local.sin_addr));
    *port = winsock::ntohs(local.sin_port);
    return 1;
}

bool StartSocketsLibrary(SocketRecord* record) {
    if (winsock::WSAStartup(winsock::kWinsockVersion11, &record->startup) != 0) {
        return false;
    }
    if (record->startup.wVersion != winsock::kWinsockVersion11) {
        winsock::WSACleanup();
        return false;
    }
    return true;
}
