/*
 * Tests the notices that WSAAsyncSelect posts for a socket, over loopback and through the real
 * message queue. A test gets a socket from StartConnect or Connected, makes the host-side peer
 * send, close or reset, and compares the whole list that Pump returns, so a missing, extra or
 * misordered notice fails in the same way. The queue outlives a single test, which is why the
 * fixture empties it before and after. Expected events are written as raw bits: 1 is read, 16 is
 * connect and 32 is close.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/net/winsock.h"
#include "platform/system/clock.h"
#include "platform/window/message_queue.h"
#include "platform/window/window_messages.h"
#include "tests/platform/net_test_peer.h"

namespace ws = winsock;

namespace {

constexpr UINT kTcpMessage = 1026;
constexpr UINT kUdpMessage = 1025;

struct Event {
    UINT message;
    unsigned event;
    unsigned error;
    bool operator==(const Event&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Event& e) {
    return out << "{" << e.message << ", event " << e.event << ", error " << e.error << "}";
}

struct NotifyFixture : ::testing::Test {
    ws::WSADATA data;
    int listener = -1;
    std::uint16_t port = 0;

    void SetUp() override {
        ResetMessageQueue();
        ASSERT_EQ(ws::WSAStartup(ws::kWinsockVersion11, &data), 0);
        listener = PeerListen(&port);
    }
    void TearDown() override {
        PeerClose(listener);
        ws::WSACleanup();
        ResetMessageQueue();
    }

    // Pumps for a while and keeps the socket notifications of s, in order.
    static std::vector<Event> Pump(ws::SOCKET s, int milliseconds = 60) {
        std::vector<Event> events;
        // The deadline is tested as a signed difference, so it still works when the tick counter
        // wraps. With end at 0x10 and the clock at 0xFFFFFFF0 the difference is 32, still
        // positive, whereas a plain comparison would stop at once.
        const std::uint32_t end = GetTickCount() + static_cast<std::uint32_t>(milliseconds);
        MSG msg;
        while (static_cast<std::int32_t>(end - GetTickCount()) > 0) {
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                // The socket travels in wParam. Messages for anything else are removed and dropped
                // here, so a second Pump cannot find them later.
                if (msg.wParam == s) {
                    events.push_back(Event{msg.message, ws::WSAGETSELECTEVENT(msg.lParam), ws::WSAGETSELECTERROR(msg.lParam)});
                }
            }
        }
        return events;
    }

    ws::SOCKET StartConnect(std::uint16_t to) {
        const ws::SOCKET s = ws::socket(ws::AF_INET, ws::SOCK_STREAM, 0);
        // Registration comes before connect, so the outcome cannot arrive unobserved. It also
        // makes the socket non-blocking, which is why WSAEWOULDBLOCK counts as a normal start
        // below.
        EXPECT_EQ(ws::WSAAsyncSelect(s, nullptr, kTcpMessage, ws::FD_CONNECT), 0);
        ws::SOCKADDR_IN sa;
        sa.sin_family = ws::AF_INET;
        sa.sin_port = ws::htons(to);
        sa.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
        const int result = ws::connect(s, &sa, sizeof(sa));
        EXPECT_TRUE(result == 0 || ws::WSAGetLastError() == ws::WSAEWOULDBLOCK);
        return s;
    }

    // A connected socket asking for read and close, and the service's end.
    ws::SOCKET Connected(int* peer) {
        const ws::SOCKET s = StartConnect(port);
        *peer = PeerAccept(listener, 1000);
        EXPECT_GE(*peer, 0);
        // The connect notice is consumed here, so the lists a test pumps later hold only what the
        // test itself caused.
        EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 16, 0}}));
        // A new registration replaces the earlier mask instead of adding to it; connect is no
        // longer asked for after this.
        EXPECT_EQ(ws::WSAAsyncSelect(s, nullptr, kTcpMessage, ws::FD_READ | ws::FD_CLOSE), 0);
        return s;
    }
};

TEST_F(NotifyFixture, ConnectIsReportedOnceAndReadOnlyAfterReregistering) {
    const ws::SOCKET s = StartConnect(port);
    const int peer = PeerAccept(listener, 1000);
    ASSERT_GE(peer, 0);
    // The data is sent while only FD_CONNECT is registered, so it lies unread through both pumps
    // below and is announced when FD_READ is asked for.
    ASSERT_TRUE(PeerSend(peer, "abc", 3));
    EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 16, 0}})) << "no read notice before it is asked for";
    EXPECT_TRUE(Pump(s).empty());
    ASSERT_EQ(ws::WSAAsyncSelect(s, nullptr, kTcpMessage, ws::FD_READ | ws::FD_CLOSE), 0);
    EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 1, 0}})) << "waiting data is announced on registration";
    ws::closesocket(s);
    PeerClose(peer);
}

TEST_F(NotifyFixture, RefusedConnectCarriesTheErrorHalf) {
    const ws::SOCKET s = StartConnect(PeerUnusedPort());
    // The error sits in the high half of lParam and the event in the low half, so a failed connect
    // is still event 16. The pump is longer than usual to give the refusal time to arrive.
    EXPECT_EQ(Pump(s, 200), (std::vector<Event>{{kTcpMessage, 16, static_cast<unsigned>(ws::WSAECONNREFUSED)}}));
    ws::closesocket(s);
}

TEST_F(NotifyFixture, ReadIsReArmedOnlyByAReceive) {
    int peer = -1;
    const ws::SOCKET s = Connected(&peer);
    const std::string payload(5000, 'x');
    ASSERT_TRUE(PeerSend(peer, payload.data(), payload.size()));
    EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 1, 0}})) << "one notice until the program reads";
    // With 2060 bytes a read, the 5000 bytes go as 2060, 2060 and 880. The first two reads leave
    // data behind and must each bring one new notice; the third empties the socket and must bring
    // none.
    char buffer[2060];
    std::size_t total = 0;
    for (int reads = 0; reads < 3; ++reads) {
        const int n = ws::recv(s, buffer, sizeof(buffer), 0);
        ASSERT_GT(n, 0);
        total += static_cast<std::size_t>(n);
        const auto after = Pump(s, 30);
        if (total < payload.size()) {
            EXPECT_EQ(after, (std::vector<Event>{{kTcpMessage, 1, 0}})) << "more data after read " << reads;
        } else {
            EXPECT_TRUE(after.empty()) << "nothing left after read " << reads;
        }
    }
    EXPECT_EQ(total, payload.size());
    ws::closesocket(s);
    PeerClose(peer);
}

TEST_F(NotifyFixture, CloseComesOnceAfterTheLastByteIsRead) {
    int peer = -1;
    const ws::SOCKET s = Connected(&peer);
    ASSERT_TRUE(PeerSend(peer, "tail", 4));
    // Data and end of stream are both pending before the first pump, yet only the read notice may
    // show until the four bytes are taken.
    PeerClose(peer);
    EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 1, 0}}));
    char buffer[16];
    EXPECT_EQ(ws::recv(s, buffer, sizeof(buffer), 0), 4);
    EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 32, 0}}));
    EXPECT_EQ(ws::recv(s, buffer, sizeof(buffer), 0), 0);
    EXPECT_TRUE(Pump(s).empty()) << "close is reported once";
    ws::closesocket(s);
}

TEST_F(NotifyFixture, ResetIsACloseWithAnError) {
    int peer = -1;
    const ws::SOCKET s = Connected(&peer);
    PeerReset(peer);
    EXPECT_EQ(Pump(s), (std::vector<Event>{{kTcpMessage, 32, static_cast<unsigned>(ws::WSAECONNRESET)}}));
    ws::closesocket(s);
}

TEST_F(NotifyFixture, ClosedSocketsAndCancelledRegistrationsAreQuiet) {
    int peer = -1;
    const ws::SOCKET s = Connected(&peer);
    ASSERT_TRUE(PeerSend(peer, "x", 1));
    // An empty mask cancels the registration, so the byte already waiting is not announced.
    ASSERT_EQ(ws::WSAAsyncSelect(s, nullptr, 0, 0), 0);
    EXPECT_TRUE(Pump(s).empty());
    // Zero asks for blocking mode. That is accepted while nothing is registered and refused once a
    // registration is active again.
    std::uint32_t blocking = 0;
    EXPECT_EQ(ws::ioctlsocket(s, ws::FIONBIO, &blocking), 0);
    ASSERT_EQ(ws::WSAAsyncSelect(s, nullptr, kTcpMessage, ws::FD_READ), 0);
    EXPECT_EQ(ws::ioctlsocket(s, ws::FIONBIO, &blocking), ws::SOCKET_ERROR) << "blocking mode is refused while selected";
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEINVAL);
    // The byte is still unread and FD_READ is registered, so a notice may be due at this point;
    // none may reach the program after the close.
    ws::closesocket(s);
    EXPECT_TRUE(Pump(s).empty());
    PeerClose(peer);
}

TEST_F(NotifyFixture, DatagramSocketAskingForCloseOnlyHearsNothing) {
    const ws::SOCKET a = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
    const ws::SOCKET b = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
    ws::SOCKADDR_IN sa;
    sa.sin_family = ws::AF_INET;
    sa.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
    ASSERT_EQ(ws::bind(b, &sa, sizeof(sa)), 0);
    int size = sizeof(sa);
    // This overwrites sa with the address b really got, port included, and sendto below uses it as
    // the destination.
    ASSERT_EQ(ws::getsockname(b, &sa, &size), 0);
    ASSERT_EQ(ws::WSAAsyncSelect(b, nullptr, kUdpMessage, ws::FD_CLOSE), 0);
    EXPECT_EQ(ws::sendto(a, "d", 1, 0, &sa, sizeof(sa)), 1);
    EXPECT_TRUE(Pump(b).empty());
    // The datagram was never received, so asking for read now must announce it, just as on a
    // stream socket.
    ASSERT_EQ(ws::WSAAsyncSelect(b, nullptr, kUdpMessage, ws::FD_READ | ws::FD_CLOSE), 0);
    EXPECT_EQ(Pump(b), (std::vector<Event>{{kUdpMessage, 1, 0}}));
    ws::closesocket(a);
    ws::closesocket(b);
}

}  // namespace
