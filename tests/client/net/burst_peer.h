#pragma once

#include <cstdint>
#include <thread>
#include <vector>

// A stream peer on 127.0.0.1 that writes its bytes in one go to the first
// client that connects, from a thread of its own, as fast as the client's
// socket takes them.
class BurstPeer {
public:
    explicit BurstPeer(std::vector<std::uint8_t> bytes);
    // Stops a send still blocked and closes both sockets.
    ~BurstPeer();
    BurstPeer(const BurstPeer&) = delete;
    BurstPeer& operator=(const BurstPeer&) = delete;

    // The listening port; 0 when no socket could listen.
    int Port() const { return port_; }

private:
    void Serve();

    std::vector<std::uint8_t> bytes_;
    int listener_ = -1;
    int peer_ = -1;
    int port_ = 0;
    std::thread writer_;
};
