/*
 * Sends a burst several times the size of the receive ring through a real local socket and checks
 * that no byte is lost, changed or out of order. Socket notices reach the TCP handler through the
 * test window, DrainTcpFrames hands complete frames to Keep, and Keep collects them in gFrames.
 * The test therefore has to alternate between handling messages and draining until all frames are
 * in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "client/main_loop/main_window.h"
#include "client/net/frame_codec.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/tcp_socket.h"
#include "platform/net/winsock.h"
#include "tests/client/net/burst_peer.h"
#include "tests/client/net/link_reset.h"
#include "tests/client/net/link_window.h"

namespace {

struct Frame {
    int code;
    std::vector<std::uint8_t> payload;
};
std::vector<Frame> gFrames;

// Copies the payload, so a kept frame does not depend on the receive buffer after the callback
// returns.
void Keep(int code, std::uint8_t* payload, int length) {
    gFrames.push_back(Frame{code, std::vector<std::uint8_t>(payload, payload + length)});
}

constexpr int kFrames = 200;
constexpr int kPayload = 2000;

// The value wraps at 256. As 31 is odd and there are fewer than 256 frames, each frame starts with
// a different byte, which exposes swapped frames.
std::uint8_t PayloadByte(int frame, int i) { return static_cast<std::uint8_t>(frame * 31 + i * 7); }

// kFrames plain server frames back to back: about three times the ring.
std::vector<std::uint8_t> Burst() {
    // Each frame is 2003 bytes: the payload length, high byte first (2000 is 0x07 0xD0), one code
    // byte that the length does not count, then the payload. In all that is 400600 bytes, with
    // codes from 1 to 200.
    std::vector<std::uint8_t> bytes;
    for (int f = 0; f < kFrames; ++f) {
        bytes.push_back(static_cast<std::uint8_t>(kPayload >> 8));
        bytes.push_back(static_cast<std::uint8_t>(kPayload & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>(f % 250 + 1));
        for (int i = 0; i < kPayload; ++i) bytes.push_back(PayloadByte(f, i));
    }
    return bytes;
}

struct ReceiveRing : ::testing::Test {
    void SetUp() override {
        ResetLinkForTest();
        gFrames.clear();
        winsock::WSAStartup(winsock::kWinsockVersion11, &data);
        ASSERT_TRUE(OpenTestMainWindow(RouteSocketEvents, "ReceiveRingMain"));
    }
    void TearDown() override {
        // Sockets are closed while the window they notify still exists and before WSACleanup ends
        // Winsock.
        ResetLinkForTest();
        CloseTestMainWindow("ReceiveRingMain");
        winsock::WSACleanup();
    }
    winsock::WSADATA data;
};

TEST_F(ReceiveRing, ABurstLargerThanTheRingArrivesWholeAndInOrder) {
    const std::vector<std::uint8_t> burst = Burst();
    ASSERT_GT(burst.size(), 3u * kRingSize);
    BurstPeer service(burst);
    ASSERT_NE(service.Port(), 0);
    std::snprintf(SocketConfig.address, sizeof(SocketConfig.address), "127.0.0.1");
    SocketConfig.portInUse = service.Port();
    ASSERT_EQ(OpenTcpSocket(), 0);

    bool ringFilled = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // Ends when all frames are in, when the link is lost, or after 20 seconds, so a stalled
    // transfer fails instead of hanging.
    while (static_cast<int>(gFrames.size()) < kFrames && ServiceLink().connectionLost == 0 &&
           std::chrono::steady_clock::now() < end) {
        ClearMessages();
        // Read before draining, because draining makes room in the ring and the deferred state may
        // then be gone.
        ringFilled = ringFilled || ServiceLink().receiveDeferred;
        DrainTcpFrames(ServiceLink(), &Keep);
    }

    EXPECT_EQ(ServiceLink().connectionLost, 0);
    EXPECT_NE(ServiceLink().tcpSocket.handle, winsock::INVALID_SOCKET);
    // Without this check the test could pass with a ring that never filled, and the resume path
    // would go untested.
    EXPECT_TRUE(ringFilled) << "the burst should have filled the ring at least once";
    ASSERT_EQ(static_cast<int>(gFrames.size()), kFrames);
    for (int f = 0; f < kFrames; ++f) {
        ASSERT_EQ(gFrames[f].code, f % 250 + 1) << "frame " << f;
        ASSERT_EQ(gFrames[f].payload.size(), static_cast<std::size_t>(kPayload)) << "frame " << f;
        for (int i = 0; i < kPayload; ++i) {
            ASSERT_EQ(gFrames[f].payload[i], PayloadByte(f, i)) << "frame " << f << " byte " << i;
        }
    }
}

}  // namespace
