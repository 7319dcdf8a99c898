/*
 * Checks the Winsock-shaped calls directly, without notifications: return values, the error left
 * for WSAGetLastError, and byte order. Tests on the fixture run between a WSAStartup and its
 * WSACleanup, while the start-up tests manage that count themselves. The last error is shared
 * state that a later call can overwrite, so it is read straight after the call it belongs to.
 * Datagram tests send between sockets on loopback and need no outside peer.
 */
#include "platform/net/winsock.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace ws = winsock;

namespace {

struct WinsockFixture : ::testing::Test {
    ws::WSADATA data;
    void SetUp() override { ASSERT_EQ(ws::WSAStartup(ws::kWinsockVersion11, &data), 0); }
    void TearDown() override { ws::WSACleanup(); }

    static ws::SOCKADDR_IN Address(const char* text, std::uint16_t port) {
        ws::SOCKADDR_IN sa;
        sa.sin_family = ws::AF_INET;
        sa.sin_port = ws::htons(port);
        sa.sin_addr.s_addr = ws::inet_addr(text);
        return sa;
    }
    static std::uint16_t LocalPort(ws::SOCKET s) {
        ws::SOCKADDR_IN sa;
        // The length goes in as the size of the buffer; the port comes back in network order and
        // is returned in host order.
        int size = sizeof(sa);
        EXPECT_EQ(ws::getsockname(s, &sa, &size), 0);
        return ws::ntohs(sa.sin_port);
    }
    static ws::SOCKET BoundDatagram() {
        const ws::SOCKET s = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
        // Port 0 asks for any free port, which LocalPort reads back afterwards.
        const auto sa = Address("127.0.0.1", 0);
        EXPECT_EQ(ws::bind(s, &sa, sizeof(sa)), 0);
        // Non-blocking mode lets a receive on an empty socket return at once, which the polling
        // loops in the datagram test depend on.
        std::uint32_t on = 1;
        EXPECT_EQ(ws::ioctlsocket(s, ws::FIONBIO, &on), 0);
        return s;
    }
};

TEST(WinsockStartup, VersionNegotiation) {
    struct Case {
        std::uint16_t asked;
        int result;
        std::uint16_t version;
    };
    // The major version is the low byte, so MAKEWORD(1, 1) is 0x0101 and MAKEWORD(1, 0) is 0x0001.
    // A request above 2.2 is granted as 2.2, and one below 1.1 is refused, though the data is
    // filled in all the same.
    const Case cases[] = {
        {ws::MAKEWORD(1, 1), 0, ws::MAKEWORD(1, 1)},
        {ws::MAKEWORD(2, 0), 0, ws::MAKEWORD(2, 0)},
        {ws::MAKEWORD(2, 2), 0, ws::MAKEWORD(2, 2)},
        {ws::MAKEWORD(3, 1), 0, ws::MAKEWORD(2, 2)},
        {ws::MAKEWORD(1, 0), ws::WSAVERNOTSUPPORTED, ws::MAKEWORD(2, 2)},
        {ws::MAKEWORD(0, 9), ws::WSAVERNOTSUPPORTED, ws::MAKEWORD(2, 2)},
    };
    for (const Case& c : cases) {
        ws::WSADATA data;
        EXPECT_EQ(ws::WSAStartup(c.asked, &data), c.result) << std::hex << c.asked;
        EXPECT_EQ(data.wVersion, c.version) << std::hex << c.asked;
        EXPECT_EQ(data.wHighVersion, ws::MAKEWORD(2, 2));
        // Only a successful start-up needs a matching clean-up; this keeps the count balanced for
        // the tests that follow.
        if (c.result == 0) {
            EXPECT_EQ(ws::WSACleanup(), 0);
        }
    }
    EXPECT_EQ(ws::WSAStartup(ws::kWinsockVersion11, nullptr), ws::WSAEFAULT);
}

TEST(WinsockStartup, SocketsNeedStartUp) {
    // Start-ups are counted, so clean-up is repeated until it fails. That guarantees the unstarted
    // state whatever ran before.
    while (ws::WSACleanup() == 0) {
    }
    EXPECT_EQ(ws::socket(ws::AF_INET, ws::SOCK_STREAM, 0), ws::INVALID_SOCKET);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSANOTINITIALISED);
    EXPECT_EQ(ws::gethostbyname("localhost"), nullptr);
}

TEST_F(WinsockFixture, SocketArgumentsAreChecked) {
    struct Case {
        int af, type, protocol, error;
    };
    // Each row spoils one argument. In the last two the protocol is a valid one but belongs to the
    // other socket type.
    const Case cases[] = {
        {23, ws::SOCK_STREAM, 0, ws::WSAEAFNOSUPPORT},
        {ws::AF_INET, 3, 0, ws::WSAESOCKTNOSUPPORT},
        {ws::AF_INET, ws::SOCK_STREAM, ws::IPPROTO_UDP, ws::WSAEPROTONOSUPPORT},
        {ws::AF_INET, ws::SOCK_DGRAM, ws::IPPROTO_TCP, ws::WSAEPROTONOSUPPORT},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ws::socket(c.af, c.type, c.protocol), ws::INVALID_SOCKET);
        EXPECT_EQ(ws::WSAGetLastError(), c.error);
    }
    char buffer[4];
    EXPECT_EQ(ws::recv(ws::INVALID_SOCKET, buffer, 4, 0), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAENOTSOCK);
    EXPECT_EQ(ws::closesocket(ws::INVALID_SOCKET), ws::SOCKET_ERROR);
}

TEST_F(WinsockFixture, AddressText) {
    struct Case {
        const char* text;
        std::uint32_t hostOrder;
    };
    // With fewer than four parts the last one fills the remaining bytes: in 1.2.3 the 3 takes 16
    // bits, giving 0x01020003, and in 0x7f.1 the 1 takes 24 bits, giving 0x7F000001. Parts may be
    // hexadecimal, and a part above 255 is rejected in the four-part form.
    const Case cases[] = {
        {"127.0.0.1", 0x7F000001}, {"10.1.2.3", 0x0A010203}, {"0.0.0.0", 0},
        {"1.2.3", 0x01020003},     {"0x7f.1", 0x7F000001},  {"not an address", ws::INADDR_NONE},
        {"", ws::INADDR_NONE},     {"256.1.1.1", ws::INADDR_NONE},
    };
    for (const Case& c : cases) {
        // INADDR_NONE is all ones, so it reads the same in either byte order and can share the
        // host-order column.
        EXPECT_EQ(ws::ntohl(ws::inet_addr(c.text)), c.hostOrder) << c.text;
    }
    EXPECT_EQ(ws::inet_addr(nullptr), ws::INADDR_NONE);
    ws::IN_ADDR address;
    address.s_addr = ws::htonl(0xC0A80A01);
    EXPECT_STREQ(ws::inet_ntoa(address), "192.168.10.1");
    // The swapped value is what a little-endian host must produce.
    EXPECT_EQ(ws::htons(0x1234), std::uint16_t{0x3412});
}

TEST_F(WinsockFixture, HostNameAndLookup) {
    char name[256];
    ASSERT_EQ(ws::gethostname(name, sizeof(name)), 0);
    EXPECT_GT(std::strlen(name), 0u);
    // One byte has room for the terminator alone, so no name can fit.
    char tiny[1];
    EXPECT_EQ(ws::gethostname(tiny, 1), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEFAULT);
    const ws::HOSTENT* host = ws::gethostbyname("127.0.0.1");
    ASSERT_NE(host, nullptr);
    ASSERT_NE(host->h_addr_list[0], nullptr);
    std::uint32_t first = 0;
    // The list entries point at raw address bytes in network order, so they are copied out and
    // compared with inet_addr without swapping. A null entry ends the list.
    std::memcpy(&first, host->h_addr_list[0], 4);
    EXPECT_EQ(first, ws::inet_addr("127.0.0.1"));
    EXPECT_EQ(host->h_addr_list[1], nullptr);
    EXPECT_EQ(ws::gethostbyname("no-such-host.invalid"), nullptr);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAHOST_NOT_FOUND);
}

TEST_F(WinsockFixture, DatagramsBothWaysAndTheirErrors) {
    const ws::SOCKET a = BoundDatagram();
    const ws::SOCKET b = BoundDatagram();
    const auto toB = Address("127.0.0.1", LocalPort(b));
    char buffer[64];
    ws::SOCKADDR_IN from;
    int fromLength = sizeof(from);
    EXPECT_EQ(ws::recvfrom(b, buffer, sizeof(buffer), 0, &from, &fromLength), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEWOULDBLOCK);

    EXPECT_EQ(ws::sendto(a, "hello", 5, 0, &toB, sizeof(toB)), 5);
    int n = ws::SOCKET_ERROR;
    // Delivery may lag behind the send, so an empty socket is polled up to 100 times before the
    // count is checked.
    for (int tries = 0; tries < 100 && n == ws::SOCKET_ERROR; ++tries) {
        n = ws::recvfrom(b, buffer, sizeof(buffer), 0, &from, &fromLength);
    }
    ASSERT_EQ(n, 5);
    EXPECT_EQ(std::string(buffer, 5), "hello");
    EXPECT_EQ(ws::ntohs(from.sin_port), LocalPort(a));
    EXPECT_EQ(from.sin_addr.s_addr, ws::inet_addr("127.0.0.1"));

    EXPECT_EQ(ws::sendto(a, "0123456789", 10, 0, &toB, sizeof(toB)), 10);
    n = ws::SOCKET_ERROR;
    // Both an empty socket and an oversized datagram return SOCKET_ERROR, so the loop has to stop
    // on the error code and not on n. The first four of the ten bytes are still delivered.
    for (int tries = 0; tries < 100 && ws::WSAGetLastError() != ws::WSAEMSGSIZE; ++tries) {
        n = ws::recvfrom(b, buffer, 4, 0, &from, &fromLength);
    }
    EXPECT_EQ(n, ws::SOCKET_ERROR) << "a datagram longer than the buffer is an error";
    EXPECT_EQ(std::string(buffer, 4), "0123");

    // Eight bytes is shorter than a SOCKADDR_IN, so the address is refused before anything is
    // sent.
    EXPECT_EQ(ws::sendto(a, "x", 1, 0, &toB, 8), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEFAULT);
    ws::closesocket(a);
    ws::closesocket(b);
}

TEST_F(WinsockFixture, SendArgumentsAreChecked) {
    const ws::SOCKET a = BoundDatagram();
    const auto toA = Address("127.0.0.1", LocalPort(a));
    const struct {
        const char* name;
        const char* buffer;
        int length;
        int flags;
        int error;
    } cases[] = {
        {"no buffer", nullptr, 1, 0, ws::WSAEFAULT},
        {"negative length", "x", -1, 0, ws::WSAEFAULT},
        {"flags", "x", 1, ws::MSG_PEEK, ws::WSAEOPNOTSUPP},
    };
    // The socket is bound but never connected, so send must report the bad argument ahead of the
    // missing connection. Clearing the last error before each call keeps the code left by send
    // from satisfying the check on sendto.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ws::WSASetLastError(0);
        EXPECT_EQ(ws::send(a, c.buffer, c.length, c.flags), ws::SOCKET_ERROR);
        EXPECT_EQ(ws::WSAGetLastError(), c.error);
        ws::WSASetLastError(0);
        EXPECT_EQ(ws::sendto(a, c.buffer, c.length, c.flags, &toA, sizeof(toA)), ws::SOCKET_ERROR);
        EXPECT_EQ(ws::WSAGetLastError(), c.error);
    }
    ws::closesocket(a);
}

TEST_F(WinsockFixture, BufferOptions) {
    const ws::SOCKET s = ws::socket(ws::AF_INET, ws::SOCK_DGRAM, 0);
    const int size = 32768;
    for (int name : {ws::SO_RCVBUF, ws::SO_SNDBUF}) {
        EXPECT_EQ(ws::setsockopt(s, ws::SOL_SOCKET, name, reinterpret_cast<const char*>(&size), sizeof(size)), 0);
        int value = 0;
        int length = sizeof(value);
        EXPECT_EQ(ws::getsockopt(s, ws::SOL_SOCKET, name, reinterpret_cast<char*>(&value), &length), 0);
        // The system may grant more than was asked, as Linux does by doubling the value, so only a
        // lower bound holds.
        EXPECT_GE(value, size);
    }
    int type = 0;
    int length = sizeof(type);
    EXPECT_EQ(ws::getsockopt(s, ws::SOL_SOCKET, ws::SO_TYPE, reinterpret_cast<char*>(&type), &length), 0);
    EXPECT_EQ(type, ws::SOCK_DGRAM);
    EXPECT_EQ(ws::getsockopt(s, ws::SOL_SOCKET, 0x7777, reinterpret_cast<char*>(&type), &length), ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAENOPROTOOPT);
    // Two bytes cannot hold the int result, and the call must fail instead of writing part of it.
    length = 2;
    EXPECT_EQ(ws::getsockopt(s, ws::SOL_SOCKET, ws::SO_TYPE, reinterpret_cast<char*>(&type), &length),
              ws::SOCKET_ERROR);
    EXPECT_EQ(ws::WSAGetLastError(), ws::WSAEFAULT);
    ws::closesocket(s);
}

}  // namespace
