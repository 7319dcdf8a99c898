/*
 * Exercises the client's stream and datagram sockets in three ways: with hand-made socket notices,
 * with loopback sockets whose notices travel through a window's message queue, and with links that
 * are released directly. The fixture resets the link, starts Winsock and then opens a window that
 * routes socket messages; the tests outside it do their own setup. Most checks read the state
 * behind ServiceLink(), which outlives a single test, so it is reset before use. The last test
 * sets two links of its own beside it to show that sending, reading and releasing stay with the
 * link passed in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

#include "client/main_loop/main_window.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/socket_record.h"
#include "client/net/tcp_socket.h"
#include "client/net/udp_socket.h"
#include "client/state/service_replies.h"
#include "platform/window/message_queue.h"
#include "platform/window/window.h"
#include "platform/window/window_messages.h"
#include "tests/client/net/link_reset.h"
#include "tests/client/net/link_window.h"

namespace ws = winsock;

namespace {

struct SocketEvents : ::testing::Test {
    ws::WSADATA data;
    void SetUp() override {
        ResetLinkForTest();
        ws::WSAStartup(ws::kWinsockVersion11, &data);
        // A fatal failure in SetUp makes gtest skip the test body, so no test waits for notices
        // without a window. TearDown still runs.
        ASSERT_TRUE(OpenTestMainWindow(RouteSocketEvents, "NetEventsMain"));
    }
    void TearDown() override {
        // WSACleanup has to come last, because socket calls fail once Winsock is shut down.
        ResetLinkForTest();
        CloseTestMainWindow("NetEventsMain");
        ws::WSACleanup();
    }
    // Handles queued messages until the time is up, without stopping at the first one. Socket
    // notices arrive as window messages, so a test that doesn't pump sees no change in the link.
    // The steady clock keeps the wait independent of changes to the system time.
    static void Pump(int milliseconds) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
        while (std::chrono::steady_clock::now() < end) {
            ClearMessages();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // A real handle for the stream record. It is a datagram socket, which is enough here because
    // the notices are made by hand and no data is sent.
    static ws::SOCKET Placeholder() { return ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0); }
};

// Runs four notices against a freshly opened record. Only the last one, a close without error for
// the record's own handle, may change it.
TEST_F(SocketEvents, StreamNoticesAreTakenOnlyFromTheRecordsSocketWithoutError) {
    struct Case {
        const char* name;
        bool ownSocket;
        unsigned event;
        unsigned error;
        bool closes;
    };
    const Case cases[] = {
        {"close of another socket", false, 32, 0, false},
        {"close with an error", true, 32, ws::WSAECONNRESET, false},
        {"connect with an error", true, 16, ws::WSAECONNREFUSED, false},
        {"orderly close", true, 32, 0, true},
    };
    for (const Case& c : cases) {
        ResetLinkForTest();
        ServiceLink().tcpSocket.handle = Placeholder();
        ServiceLink().tcpSocket.open = 1;
        Replies().login.loginAccepted = 1;
        const ws::SOCKET own = ServiceLink().tcpSocket.handle;
        // WSAMAKESELECTREPLY packs the event into the low word and the error into the high word,
        // as a window message's lParam would carry them. own + 1000 is a handle value that differs
        // from the one in the record.
        OnTcpSocketEvent(c.ownSocket ? own : own + 1000, ws::WSAMAKESELECTREPLY(c.event, c.error));
        EXPECT_EQ(ServiceLink().tcpSocket.handle == ws::INVALID_SOCKET, c.closes) << c.name;
        EXPECT_EQ(ServiceLink().tcpSocket.open, c.closes ? 0 : 1) << c.name;
        // An orderly close marks the connection as lost with the value 2 and also withdraws the
        // accepted login. Ignored notices leave both as they were set.
        EXPECT_EQ(ServiceLink().connectionLost, c.closes ? 2 : 0) << c.name;
        EXPECT_EQ(Replies().login.loginAccepted, c.closes ? 0 : 1) << c.name;
    }
}

TEST_F(SocketEvents, RefusedConnectLeavesTheStreamSocketClosed) {
    // Finds a port that refuses connections: the probe is bound, getsockname tells its port, and
    // closing it leaves that port without a listener.
    const ws::SOCKET probe = ws::socket(ws::AF_INET, ws::SOCK_STREAM, 0);
    ws::SOCKADDR_IN local;
    local.sin_family = ws::AF_INET;
    local.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
    ASSERT_EQ(ws::bind(probe, &local, sizeof(local)), 0);
    int size = sizeof(local);
    ws::getsockname(probe, &local, &size);
    ws::closesocket(probe);

    ConnectionMode = kConnectionOnline;
    std::snprintf(SocketConfig.address, sizeof(SocketConfig.address), "127.0.0.1");
    // sin_port is in network byte order, while portInUse takes the number in host order.
    SocketConfig.portInUse = ws::ntohs(local.sin_port);
    ASSERT_EQ(OpenTcpSocket(), 0) << "a connect in progress counts as started";
    // The refusal comes after OpenTcpSocket has returned, as a notice, so messages must be pumped
    // before the record is checked.
    Pump(300);
    EXPECT_EQ(ServiceLink().tcpSocket.open, 0);
    // A connect that never succeeded doesn't count as a lost connection, unlike the orderly close
    // of an open stream.
    EXPECT_EQ(ServiceLink().connectionLost, 0);
    EXPECT_EQ(PollTcpReceive(), 0);
}

TEST_F(SocketEvents, DatagramSocketClosesOnlyOnItsOwnCloseNotice) {
    ASSERT_EQ(OpenUdpSocket("127.0.0.1"), 0);
    EXPECT_EQ(ServiceLink().udpSocket.open, 1);
    EXPECT_EQ(OpenUdpSocket("127.0.0.1"), 0) << "already open";
    const ws::SOCKET own = ServiceLink().udpSocket.handle;
    // These three must be ignored: an event other than close, a close that carries an error, and a
    // clean close for another handle.
    OnUdpSocketEvent(own, ws::WSAMAKESELECTREPLY(1, 0));
    OnUdpSocketEvent(own, ws::WSAMAKESELECTREPLY(32, ws::WSAECONNRESET));
    OnUdpSocketEvent(own + 1000, ws::WSAMAKESELECTREPLY(32, 0));
    EXPECT_EQ(ServiceLink().udpSocket.handle, own);
    // The socket is checked only after pumping, which lets the close notice reach the handler.
    RequestUdpClose();
    Pump(20);
    EXPECT_EQ(ServiceLink().udpSocket.handle, ws::INVALID_SOCKET);
    EXPECT_EQ(ServiceLink().udpSocket.open, 0);
    std::uint8_t buffer[16];
    // With the socket closed, both reading and sending report 0 bytes instead of an error value.
    EXPECT_EQ(ReadUdpDatagram(ServiceLink(), buffer, sizeof(buffer)), 0);
    EXPECT_EQ(SendDatagram(ServiceLink(), buffer, 4), 0);
}

}  // namespace

TEST(LinkRelease, StreamThenDatagramPostTheirCloseNoticesAndAreClosed) {
    ResetLinkForTest();
    ws::WSADATA data;
    ws::WSAStartup(ws::kWinsockVersion11, &data);
    // DefWindowProc does nothing with the socket messages, so the sockets can only be closed by
    // ReleaseLinkSockets itself and not by a handler.
    ASSERT_TRUE(OpenTestMainWindow(DefWindowProc, "LinkReleaseMain"));
    ClearMessages();
    ServiceLink().tcpSocket.handle = ws::socket(ws::AF_INET, ws::SOCK_STREAM, 0);
    ServiceLink().udpSocket.handle = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
    ServiceLink().tcpSocket.open = ServiceLink().udpSocket.open = 1;
    // Release overwrites the handles in the records, so they are copied first for the checks on
    // wParam and closesocket.
    const ws::SOCKET stream = ServiceLink().tcpSocket.handle, datagram = ServiceLink().udpSocket.handle;

    ReleaseLinkSockets(ServiceLink());

    EXPECT_EQ(ServiceLink().tcpSocket.handle, ws::INVALID_SOCKET);
    EXPECT_EQ(ServiceLink().udpSocket.handle, ws::INVALID_SOCKET);
    EXPECT_EQ(ServiceLink().tcpSocket.open, 0);
    EXPECT_EQ(ServiceLink().udpSocket.open, 0);
    MSG msg;
    // The filter is a range from low to high, so kUdpSocketMessage must not be greater than
    // kTcpSocketMessage. PM_REMOVE takes one message at a time, which lets the next call show the
    // order of posting.
    ASSERT_TRUE(PeekMessage(&msg, nullptr, kUdpSocketMessage, kTcpSocketMessage, PM_REMOVE));
    EXPECT_EQ(msg.message, kTcpSocketMessage);
    EXPECT_EQ(msg.wParam, stream);
    EXPECT_EQ(ws::WSAGETSELECTEVENT(msg.lParam), static_cast<unsigned>(ws::FD_CLOSE));
    ASSERT_TRUE(PeekMessage(&msg, nullptr, kUdpSocketMessage, kTcpSocketMessage, PM_REMOVE));
    EXPECT_EQ(msg.message, kUdpSocketMessage);
    EXPECT_EQ(msg.wParam, datagram);
    EXPECT_FALSE(PeekMessage(&msg, nullptr, kUdpSocketMessage, kTcpSocketMessage, PM_REMOVE));
    // closesocket fails on a handle that is already closed, so a nonzero result shows that the
    // release closed it.
    EXPECT_NE(ws::closesocket(stream), 0) << "the stream socket was left open";
    EXPECT_NE(ws::closesocket(datagram), 0) << "the datagram socket was left open";

    // A second release, with nothing set, posts nothing.
    ReleaseLinkSockets(ServiceLink());
    EXPECT_FALSE(PeekMessage(&msg, nullptr, kUdpSocketMessage, kTcpSocketMessage, PM_REMOVE));
    CloseTestMainWindow("LinkReleaseMain");
    ws::WSACleanup();
}

namespace {

// A datagram socket on 127.0.0.1, any port, non-blocking, in the record.
void OpenLoopbackDatagramSocket(SocketRecord& record) {
    record.handle = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
    ASSERT_NE(record.handle, ws::INVALID_SOCKET);
    // Reads on a link with nothing waiting must return at once; a blocking socket would hang the
    // test there.
    std::uint32_t nonBlocking = 1;
    ws::ioctlsocket(record.handle, ws::FIONBIO, &nonBlocking);
    ws::SOCKADDR_IN local;
    local.sin_family = ws::AF_INET;
    local.sin_addr.s_addr = ws::inet_addr("127.0.0.1");
    ASSERT_EQ(ws::bind(record.handle, &local, sizeof(local)), 0);
    record.open = 1;
}

// Gives the port in host order, ready for SetSocketPeer and for comparison with ntohs results. It
// stays 0 if no address is filled in.
int LocalPort(const SocketRecord& record) {
    char address[32] = {};
    int port = 0;
    GetLocalSocketAddress(&record, address, &port);
    return port;
}

}  // namespace

TEST(TwoLinks, EachSendsReadsAndReleasesThroughItsOwnSockets) {
    ResetLinkForTest();
    ws::WSADATA data;
    ws::WSAStartup(ws::kWinsockVersion11, &data);
    const auto firstOwner = std::make_unique<NetLinkBlock>();
    const auto secondOwner = std::make_unique<NetLinkBlock>();
    NetLinkBlock& first = *firstOwner;
    NetLinkBlock& second = *secondOwner;
    OpenLoopbackDatagramSocket(first.udpSocket);
    OpenLoopbackDatagramSocket(second.udpSocket);
    // Only the first link gets a peer, so the datagram travels from first to second.
    SetSocketPeer(&first.udpSocket, "127.0.0.1", LocalPort(second.udpSocket));

    const char hello[] = "hello";
    ASSERT_EQ(SendDatagram(first, hello, 5), 5);
    char buffer[64];
    int read = 0;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    // Delivery may take a moment even on loopback. A read of 0 means nothing has arrived yet, and
    // the two-second limit keeps a lost datagram from looping forever.
    while (read == 0 && std::chrono::steady_clock::now() < end) {
        read = ReadUdpDatagram(second, buffer, sizeof(buffer));
    }
    EXPECT_EQ(read, 5);
    EXPECT_EQ(second.udpBytesReceived, 5);
    EXPECT_EQ(ws::ntohs(second.udpSocket.lastSource.sin_port), LocalPort(first.udpSocket))
        << "the sender is the first link's socket";
    // The other two links must show no trace of the traffic, neither data nor byte counts.
    EXPECT_EQ(ReadUdpDatagram(first, buffer, sizeof(buffer)), 0);
    EXPECT_EQ(first.udpBytesReceived, 0);
    EXPECT_EQ(ServiceLink().udpBytesReceived, 0);
    EXPECT_EQ(SendDatagram(ServiceLink(), hello, 5), 0) << "the service link's socket is not open";

    const ws::SOCKET secondSocket = second.udpSocket.handle;
    ReleaseLinkSockets(first);
    EXPECT_EQ(first.udpSocket.handle, ws::INVALID_SOCKET);
    EXPECT_EQ(second.udpSocket.handle, secondSocket);
    EXPECT_EQ(second.udpSocket.open, 1);
    // SetUdpPeer takes no link and works on the service link, so the peer stored in first must
    // stay as it was, even after first was released.
    ASSERT_EQ(SetUdpPeer("127.0.0.1", 4000), 1);
    EXPECT_EQ(ws::ntohs(ServiceLink().udpSocket.peer.sin_port), 4000);
    EXPECT_EQ(ws::ntohs(first.udpSocket.peer.sin_port), LocalPort(second.udpSocket))
        << "the service link's peer is its own";
    ReleaseLinkSockets(second);
    EXPECT_EQ(second.udpSocket.handle, ws::INVALID_SOCKET);
    ResetLinkForTest();
    ws::WSACleanup();
}
