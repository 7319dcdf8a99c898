/*
 * Listens on a loopback port and sends a fixed block of bytes to one client from a writer thread.
 * The constructor starts the thread only once the socket listens, and Serve publishes the accepted
 * socket in peer_. The destructor shuts the sockets down to unblock the thread and joins it before
 * closing them.
 */
#include "tests/client/net/burst_peer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <utility>

BurstPeer::BurstPeer(std::vector<std::uint8_t> bytes) : bytes_(std::move(bytes)) {
    listener_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof(address);
    // The address has port 0, so bind picks a free port and getsockname reads it back.
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        listen(listener_, 1) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    writer_ = std::thread([this] { Serve(); });
}

BurstPeer::~BurstPeer() {
    // Wakes an accept that never got a client and a send the client stopped
    // taking.
    shutdown(listener_, SHUT_RDWR);
    const int peer = std::atomic_ref<int>(peer_).load();
    if (peer >= 0) shutdown(peer, SHUT_RDWR);
    if (writer_.joinable()) writer_.join();
    if (peer_ >= 0) close(peer_);
    if (listener_ >= 0) close(listener_);
}

void BurstPeer::Serve() {
    const int peer = accept(listener_, nullptr, nullptr);
    if (peer < 0) return;
    std::atomic_ref<int>(peer_).store(peer);
    std::size_t sent = 0;
    while (sent < bytes_.size()) {
        // MSG_NOSIGNAL turns a closed client into an error return instead of a SIGPIPE.
        const ssize_t n = send(peer, bytes_.data() + sent, bytes_.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;
        sent += static_cast<std::size_t>(n);
    }
}
