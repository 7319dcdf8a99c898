#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "client/dispatch/server_dispatcher.h"
#include "client/main_loop/main_window.h"
#include "client/main_loop/receive_pumps.h"
#include "client/messages/connection_messages.h"
#include "client/net/frame_codec.h"
#include "client/net/key_exchange.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key_setting.h"
#include "client/net/socket_record.h"
#include "client/net/stream_cipher.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/state/service_replies.h"
#include "tests/client/net/link_reset.h"
#include "tests/client/net/link_window.h"
#include "tests/client/net/python_helper.h"
#include "tests/client/net/standin_process.h"
#include "util/time/clock.h"

namespace {

struct Received {
    int code;
    std::vector<std::uint8_t> payload;
};
std::vector<Received> gReceived;

constexpr int kKeyExchangeCode = 34;

// Keeps every frame; a key exchange also goes to the dispatcher.
void Record(int code, std::uint8_t* payload, int length) {
    // Dispatching during the drain matters: the new cipher has to be in place before the next
    // frame is taken from the ring.
    if (code == kKeyExchangeCode) {
        DispatchServerMessage(code, payload, length, nullptr);
    }
    gReceived.push_back(Received{code, std::vector<std::uint8_t>(payload, payload + length)});
}


struct LinkEndToEnd : ::testing::Test {
    void SetUp() override {
        InitTimer();
        ResetLinkForTest();
        gReceived.clear();
        // Socket notices come in as messages to this window, so it has to exist before a socket is
        // opened.
        ASSERT_TRUE(OpenTestMainWindow(RouteSocketEvents, "NetTestMain"));
        InitPacketCrypto();
    }
    void TearDown() override {
        ResetLinkForTest();
        CloseTestMainWindow("NetTestMain");
    }

    // Pumps messages and both receive paths until done() or the time is up.
    static bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        // The condition is tested before any pumping, so one that already holds returns true at
        // once, and leftover frames stay unread.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            // Handling the read notices here fills the receive ring that the TCP drain below
            // empties.
            ClearMessages();
            DrainTcpFrames(ServiceLink(), &Record);
            DrainUdpDatagrams(ServiceLink(), &Record);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    // Connects to the service as the connect state does, then runs the key
    // exchange through the real pump and dispatcher.
    static void ConnectAndExchangeKeys(const StandinProcess& service) {
        // Must come before the connect request, since the senders do nothing while the link is
        // offline.
        ConnectionMode = kConnectionOnline;
        ASSERT_NO_FATAL_FAILURE(PointLinkAt(service));
        ASSERT_EQ(OpenTcpSocket(), 0);
        // The connect finishes in the background, and the socket counts as open only after its
        // notice has been pumped.
        ASSERT_TRUE(PumpUntil([] { return ServiceLink().tcpSocket.open == 1; }));
        char local[16];
        int port = 0;
        GetLocalSocketAddress(&ServiceLink().tcpSocket, local, &port);
        EXPECT_STREQ(local, "127.0.0.1");
        // The datagram socket is opened on the local address the TCP connection got, so this has
        // to wait until that connection is up.
        ASSERT_EQ(OpenUdpSocket(local), 0);
        SetUdpPeer("127.0.0.1", service.UdpPort());
        ResetRingPositions(ServiceLink());
        SendConnectRequest();
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        // Uses the real pump in place of PumpUntil, so the frames of this first exchange are not
        // added to gReceived and the tests start counting from an empty list.
        while (Replies().login.keyExchangeReplied == 0 && std::chrono::steady_clock::now() < end) {
            ReceiveTcpPump(ServiceLink());
        }
        ASSERT_EQ(Replies().login.keyExchangeReplied, 1);
        ASSERT_EQ(ServiceLink().linkState, LinkState::Cipher);
    }
};

// The fill seeds match the Pattern calls in the test, which rebuild the same bytes for comparison.
// Code 74 is sent in two parts with a pause between them, so the client has to hold an incomplete
// frame. The four waits for datagram 9 release the datagram groups one at a time.
constexpr char kScript[] = R"({
  "server_version": "34010808",
  "steps": [
    {"op": "wait_key"},
    {"op": "wait_tcp", "code": 40}, {"op": "wait_tcp", "code": 41}, {"op": "wait_tcp", "code": 42},
    {"op": "send_tcp", "code": 70, "fill": {"length": 0}},
    {"op": "send_tcp", "code": 71, "fill": {"length": 1, "seed": 1}},
    {"op": "send_tcp", "code": 72, "fill": {"length": 500, "seed": 2}},
    {"op": "send_tcp", "code": 73, "fill": {"length": 2057, "seed": 3}},
    {"op": "send_tcp", "code": 74, "fill": {"length": 300, "seed": 4}, "split_at": 100, "split_delay_ms": 150},
    {"op": "wait_udp", "code": 9},
    {"op": "send_udp", "frames": [{"sequence": 0, "code": 80, "fill": {"length": 3}},
                                  {"sequence": 1, "code": 81, "fill": {"length": 0}},
                                  {"sequence": 2, "code": 82, "fill": {"length": 40, "seed": 5}}]},
    {"op": "wait_udp", "code": 9},
    {"op": "send_udp", "frames": [{"sequence": 6, "code": 83, "fill": {"length": 1}}]},
    {"op": "send_udp", "frames": [{"sequence": 5, "code": 84, "fill": {"length": 1}}]},
    {"op": "wait_udp", "code": 9},
    {"op": "send_udp", "frames": [{"sequence": 65533, "code": 85, "fill": {"length": 1}}]},
    {"op": "wait_udp", "code": 9},
    {"op": "send_udp", "frames": [{"sequence": 65535, "code": 86, "fill": {"length": 1}}]},
    {"op": "send_udp", "frames": [{"sequence": 0, "code": 87, "fill": {"length": 1}}]},
    {"op": "send_udp", "frames": [{"sequence": 2, "code": 88, "fill": {"length": 1}}]},
    {"op": "wait_tcp", "code": 43},
    {"op": "close"}
  ]
})";

TEST_F(LinkEndToEnd, KeyExchangeEncipheredFramesDatagramsAndTheServiceClosing) {
    StandinProcess service(kScript);
    ASSERT_TRUE(service.Started());
    ConnectAndExchangeKeys(service);
    // 2048 is the largest payload a client frame carries. The codes 40 to 42 follow from the index
    // and are the ones the script waits for.
    const std::vector<std::size_t> sizes = {1, 100, 2048};
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        const auto payload = Pattern(sizes[i], static_cast<unsigned>(i));
        ASSERT_GT(SendTcpFrame(payload.data(), 40 + static_cast<int>(i), static_cast<int>(sizes[i]), 0), 0);
    }

    ASSERT_TRUE(PumpUntil([] { return gReceived.size() == 5; }));
    // 2057 is the longest payload the client accepts from the service over TCP. The index gives
    // both the code, from 70 up, and the seed.
    const std::vector<std::size_t> serverSizes = {0, 1, 500, 2057, 300};
    for (std::size_t i = 0; i < serverSizes.size(); ++i) {
        EXPECT_EQ(gReceived[i].code, 70 + static_cast<int>(i));
        EXPECT_EQ(gReceived[i].payload, Pattern(serverSizes[i], static_cast<unsigned>(i))) << "frame " << i;
    }

    struct Group {
        std::vector<int> codes;
        int lost;
    };
    // The second group brings sequence 6 after 2, which counts 3, 4 and 5, and the late 5 is not
    // taken off again. The third jumps to 65533 only to prepare the wrap, so -1 leaves its count
    // unchecked. The last brings 65535, 0 and 2, which misses 65534 and 1.
    const Group groups[] = {{{80, 81, 82}, 0}, {{83, 84}, 3}, {{85}, -1}, {{86, 87, 88}, 2}};
    const std::uint8_t next = 0;
    for (const Group& group : groups) {
        // List and counter are cleared before the datagram that releases the next group, so no
        // frame of that group can be thrown away.
        gReceived.clear();
        ServiceLink().udpFramesLost = 0;
        SendUdpFrame(&next, 9, 1, 0);
        ASSERT_TRUE(PumpUntil([&] { return gReceived.size() == group.codes.size(); }));
        for (std::size_t i = 0; i < group.codes.size(); ++i) {
            EXPECT_EQ(gReceived[i].code, group.codes[i]);
        }
        if (group.lost >= 0) {
            EXPECT_EQ(ServiceLink().udpFramesLost, group.lost) << "group starting " << group.codes[0];
        }
    }
    EXPECT_EQ(gReceived.size(), 3u);

    // Code 43 is the script's last wait, after which the service closes the connection.
    SendTcpFrame(&next, 43, 1, 0);
    ASSERT_TRUE(PumpUntil([] { return ServiceLink().connectionLost == 2; }));
    EXPECT_EQ(ServiceLink().tcpSocket.open, 0);
    EXPECT_EQ(ServiceLink().tcpSocket.handle, winsock::INVALID_SOCKET);
    EXPECT_EQ(Replies().login.loginAccepted, 0);
    ASSERT_TRUE(service.WaitForExit());

    const auto tcp = service.Frames("tcp");
    // The plain connect request, the frame with the session key, the three payload frames and code
    // 43.
    ASSERT_EQ(tcp.size(), 6u);
    EXPECT_EQ(tcp[0].at("form"), "plain");
    EXPECT_EQ(tcp[0].at("code"), "244");
    EXPECT_EQ(tcp[0].at("payload"), "0034010808");
    EXPECT_EQ(tcp[1].at("form"), "rsa");
    EXPECT_EQ(tcp[1].at("code"), "244");
    for (std::size_t i = 0; i < tcp.size(); ++i) {
        EXPECT_EQ(tcp[i].at("checksum_ok"), "true") << i;
        // One run of numbers from 0 to 5 covers the plain, public-key and enciphered forms, so
        // changing the form does not restart the sequence.
        EXPECT_EQ(tcp[i].at("sequence"), std::to_string(i)) << i;
    }
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        EXPECT_EQ(tcp[2 + i].at("form"), "cipher");
        EXPECT_EQ(tcp[2 + i].at("payload"), ToHex(Pattern(sizes[i], static_cast<unsigned>(i))));
    }
    // The service read the enciphered frames above with the session key it
    // received; the key itself never reaches its log, not even inside the
    // frame that carried it.
    int keys = 0;
    for (const auto& record : service.Log()) {
        if (record.count("event") != 0 && record.at("event") == "key") {
            ++keys;
            // A key field may not even be present in the log; only the key's length is recorded.
            EXPECT_EQ(record.count("key"), 0u);
            EXPECT_EQ(record.at("key_length"), std::to_string(kSessionKeySize));
        }
    }
    EXPECT_EQ(keys, 1);
    ASSERT_EQ(tcp[1].at("form"), "rsa");
    const auto connect = FromHex(tcp[1].at("payload"));
    ASSERT_GE(connect.size(), static_cast<std::size_t>(6 + kSessionKeySize));
    // The key fills payload bytes 6 to 69. The log shows zeros there because the service blanks
    // them before writing the frame down.
    for (int i = 0; i < kSessionKeySize; ++i) EXPECT_EQ(connect[static_cast<std::size_t>(6 + i)], 0) << i;
    const auto udp = service.Frames("udp");
    ASSERT_EQ(udp.size(), 4u);
    for (const auto& record : udp) {
        EXPECT_EQ(record.at("form"), "plain");
        EXPECT_EQ(record.at("code"), "9");
        // The five TCP frames before the datagrams used 0 to 4, so 5 is the number the next TCP
        // frame, code 43, will take.
        EXPECT_EQ(record.at("sequence"), "5") << "datagrams carry the current, unadvanced sequence";
    }
}

TEST_F(LinkEndToEnd, ASecondKeyExchangeReplacesTheCipher) {
    // The first two waits for 244 are met by the connect request and key frame of the first
    // exchange. The third holds back code 70 until the client's second key has arrived, so that
    // frame is enciphered under the new key.
    StandinProcess service(R"({"steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 244}, {"op": "wait_tcp", "code": 244},
        {"op": "send_tcp", "code": 34, "payload": "0134010808"},
        {"op": "wait_tcp", "code": 244},
        {"op": "send_tcp", "code": 70, "fill": {"length": 10, "seed": 9}},
        {"op": "wait_tcp", "code": 45}, {"op": "close"}]})");
    ASSERT_TRUE(service.Started());
    ConnectAndExchangeKeys(service);
    // Taken before pumping, because handling the second code 34 replaces the cipher.
    std::uint8_t firstState[kStreamStateSize];
    ServiceLink().streamCipher->CopyState(firstState);
    ASSERT_TRUE(PumpUntil([] { return gReceived.size() == 2; }));
    EXPECT_EQ(gReceived[0].code, kKeyExchangeCode);
    EXPECT_EQ(gReceived[1].code, 70);
    EXPECT_EQ(gReceived[1].payload, Pattern(10, 9)) << "read under the new key";
    EXPECT_NE(ToHex(firstState, kStreamStateSize), ToHex(ServiceLink().streamCipher->State(), kStreamStateSize));
    const std::uint8_t done = 1;
    SendTcpFrame(&done, 45, 1, 0);
    ASSERT_TRUE(PumpUntil([] { return ServiceLink().connectionLost == 2; }));
    ASSERT_TRUE(service.WaitForExit());
    int keys = 0;
    for (const auto& record : service.Log()) {
        keys += record.count("event") != 0 && record.at("event") == "key";
    }
    EXPECT_EQ(keys, 2);
    const auto tcp = service.Frames("tcp");
    ASSERT_EQ(tcp.size(), 4u);
    // The second key goes out under the service's public key again, not under the session cipher
    // already in use.
    EXPECT_EQ(tcp[2].at("form"), "rsa");
    EXPECT_EQ(tcp[3].at("code"), "45");
    EXPECT_EQ(tcp[3].at("checksum_ok"), "true");
}

TEST_F(LinkEndToEnd, SendRingFlushesInPiecesAcrossItsEnd) {
    StandinProcess service(R"({"steps": [{"op": "wait_key"},
        {"op": "wait_tcp", "code": 60}, {"op": "wait_tcp", "code": 61},
        {"op": "send_tcp", "code": 62, "fill": {"length": 1}}, {"op": "close"}]})");
    ASSERT_TRUE(service.Started());
    ConnectAndExchangeKeys(service);
    // The ring is empty here, so both positions can be moved together. The 32-byte frame then has
    // 5 bytes before the ring's end and 27 after it.
    ServiceLink().sendRead = ServiceLink().sendWrite = kRingSize - 5;
    const auto small = Pattern(20, 1);
    ASSERT_GT(SendTcpFrame(small.data(), 60, 20, 0), 0);
    EXPECT_EQ(ServiceLink().sendRead, ServiceLink().sendWrite) << "a frame across the ring's end goes out whole at once";

    // Only the flag is cleared and the connection itself stays up. Frames sent meanwhile wait in
    // the ring, and setting the flag again lets them go out.
    ServiceLink().tcpSocket.open = 0;
    const auto big = Pattern(2048, 2);
    for (int i = 0; i < 19; ++i) {
        ASSERT_GT(SendTcpFrame(big.data(), 59, 2048, 0), 0);
    }
    ASSERT_GT(SendTcpFrame(small.data(), 61, 20, 0), 0);
    ServiceLink().tcpSocket.open = 1;
    const int waiting = RingUsed(ServiceLink().sendWrite, ServiceLink().sendRead);
    // 19 frames of 2060 bytes and one of 32 make 39172 bytes, more than one flush may send. The
    // first flush leaves 7172 for the second.
    ASSERT_EQ(waiting, 19 * 2060 + 32);
    EXPECT_EQ(FlushTcpSend(ServiceLink()), 1);
    EXPECT_EQ(RingUsed(ServiceLink().sendWrite, ServiceLink().sendRead), waiting - kMaxTcpSend) << "one flush sends 32000 bytes";
    EXPECT_EQ(FlushTcpSend(ServiceLink()), 1);
    EXPECT_EQ(ServiceLink().sendRead, ServiceLink().sendWrite);
    // The service sends code 62 only after it has read code 61, the last frame queued, so its
    // arrival shows that both flushes got through.
    ASSERT_TRUE(PumpUntil([] { return gReceived.size() == 1; }));
    EXPECT_EQ(gReceived[0].code, 62);
    ASSERT_TRUE(service.WaitForExit());
    const auto tcp = service.Frames("tcp");
    // Two frames of the key exchange, the small frame across the ring's end, the 19 large ones and
    // the last small one.
    ASSERT_EQ(tcp.size(), 2u + 1u + 19u + 1u);
    for (const auto& record : tcp) {
        EXPECT_EQ(record.at("checksum_ok"), "true");
    }
}

TEST_F(LinkEndToEnd, MissingServiceKeyFailsTheExchangeAndClosesTheLink) {
    // The service answers the connect request without a script step for it; the sleep only keeps
    // it running while the client handles that answer.
    StandinProcess service(R"({"steps": [{"op": "sleep", "ms": 1500}]})");
    ASSERT_TRUE(service.Started());
    ConnectionMode = kConnectionOnline;
    // The address and port are filled in by hand and no service key is imported, so the reply asks
    // for an exchange the client cannot carry out.
    std::snprintf(SocketConfig.address, sizeof(SocketConfig.address), "127.0.0.1");
    SocketConfig.portInUse = service.TcpPort();
    ASSERT_EQ(OpenTcpSocket(), 0);
    ASSERT_TRUE(PumpUntil([] { return ServiceLink().tcpSocket.open == 1; }));
    SendConnectRequest();
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Ends when the client closes its own socket over the failed exchange; the five seconds only
    // bound the wait if it does not.
    while (ServiceLink().tcpSocket.open == 1 && std::chrono::steady_clock::now() < end) {
        ReceiveTcpPump(ServiceLink());
    }
    EXPECT_EQ(Replies().login.keyExchangeReplied, 1);
    EXPECT_EQ(ServiceLink().keyExchangeFailed, 1);
    EXPECT_NE(ServiceLink().linkState, LinkState::Cipher);
    EXPECT_EQ(ServiceLink().tcpSocket.open, 0);
    service.WaitForExit();
    // With no key to encrypt under, the session key is not sent in any form.
    EXPECT_EQ(service.Frames("tcp").size(), 1u) << "only the plain connect request went out";
}

}  // namespace
