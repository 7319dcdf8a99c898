#include "client/net/frame_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <vector>

#include "client/net/built_in_service_key.h"
#include "client/net/frame_checksum.h"
#include "client/net/key_exchange.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key.h"
#include "client/net/stream_cipher.h"
#include "client/net/tcp_socket.h"
#include "tests/client/net/link_reset.h"
#include "tests/client/net/python_helper.h"
#include "util/time/clock.h"

namespace {

struct FrameFixture : ::testing::Test {
    void SetUp() override {
        InitTimer();
        ResetLinkForTest();
    }
    void TearDown() override { ResetLinkForTest(); }

    // Bytes queued in NetLink.sendRing (no connection, so nothing is sent).
    static std::vector<std::uint8_t> Queued() {
        std::vector<std::uint8_t> bytes;
        for (int at = NetLink.sendRead; at != NetLink.sendWrite; at = (at + 1) % kRingSize) {
            bytes.push_back(NetLink.sendRing[at]);
        }
        return bytes;
    }
    static void InstallCipher() {
        std::uint8_t key[kSessionKeySize];
        for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<std::uint8_t>(i + 1);
        std::uint8_t state[kStreamStateSize];
        ScheduleStreamKey(key, state);
        NetLink.streamCipher = std::make_unique<StreamCipher>();
        NetLink.streamCipher->StoreState(state);
    }
    // Appends bytes to NetLink.receiveRing as the read notice would.
    static void Arrive(const std::vector<std::uint8_t>& bytes) {
        for (std::uint8_t b : bytes) {
            NetLink.receiveRing[NetLink.receiveWrite] = b;
            NetLink.receiveWrite = (NetLink.receiveWrite + 1) % kRingSize;
        }
    }
    static std::vector<std::uint8_t> ServerTcpFrame(int code, const std::vector<std::uint8_t>& payload,
                                                    bool encipher) {
        std::vector<std::uint8_t> frame = {static_cast<std::uint8_t>(payload.size() >> 8),
                                           static_cast<std::uint8_t>(payload.size()), static_cast<std::uint8_t>(code)};
        std::copy(payload.begin(), payload.end(), std::back_inserter(frame));
        if (encipher) StreamEncrypt(frame.data() + 2, frame.size() - 2, NetLink.streamCipher->State());
        return frame;
    }
    static std::vector<std::uint8_t> ServerUdpFrame(int sequence, int code, const std::vector<std::uint8_t>& payload,
                                                    bool encipher) {
        std::vector<std::uint8_t> frame = {static_cast<std::uint8_t>(payload.size() >> 8),
                                           static_cast<std::uint8_t>(payload.size()),
                                           static_cast<std::uint8_t>(sequence >> 8), static_cast<std::uint8_t>(sequence),
                                           static_cast<std::uint8_t>(code)};
        std::copy(payload.begin(), payload.end(), std::back_inserter(frame));
        if (encipher) StreamEncrypt(frame.data() + 2, frame.size() - 2, NetLink.streamCipher->State());
        return frame;
    }
};

TEST(FrameChecksum, AgreesWithTheStandinService) {
    std::string input;
    std::vector<std::vector<std::uint8_t>> cases = {{}, {0}, {0xFF}, Pattern(10, 1), Pattern(2058, 200)};
    for (const auto& bytes : cases) input += ToHex(bytes) + " .\n";
    const auto output = RunStandinPython(
        "from protocol import frame_checksum\n"
        "for line in open(sys.argv[1]):\n"
        "    print('%04x' % frame_checksum(bytes.fromhex(line.split()[0] if line.split()[0] != '.' else '')))",
        input);
    std::string expected;
    for (const auto& bytes : cases) {
        char text[8];
        std::snprintf(text, sizeof(text), "%04x\n", FrameChecksum(bytes.data(), bytes.size()));
        expected += text;
    }
    EXPECT_EQ(output, expected);
}

TEST_F(FrameFixture, ClientFrameLayoutAndTheCutAt2048) {
    struct Case {
        int length;
        int payloadBytes;
    };
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2047, 2047}, Case{2048, 2048}, Case{3000, 2048}}) {
        ResetLinkForTest();
        NetLink.tcpSequence = 513;
        const auto payload = Pattern(static_cast<std::size_t>(c.length), 3);
        const int queued = SendTcpFrame(payload.data(), 0x7A, c.length, 0xFFFE);
        ASSERT_EQ(queued, c.payloadBytes + 12) << c.length;
        const auto frame = Queued();
        ASSERT_EQ(frame.size(), static_cast<std::size_t>(c.payloadBytes + 12));
        EXPECT_EQ((frame[0] << 8) | frame[1], c.payloadBytes);
        EXPECT_EQ((frame[2] << 8) | frame[3], 513);
        EXPECT_EQ((frame[6] << 8) | frame[7], 0xFFFE);
        EXPECT_EQ(frame[8], 0);
        EXPECT_EQ(frame[9], 0x7A);
        EXPECT_TRUE(std::equal(frame.begin() + 10, frame.end() - 2, payload.begin()));
        const std::uint16_t checksum = FrameChecksum(frame.data(), frame.size() - 2);
        EXPECT_EQ(frame[frame.size() - 2], checksum >> 8);
        EXPECT_EQ(frame[frame.size() - 1], checksum & 0xFF);
        EXPECT_EQ(NetLink.tcpSequence, 514);
    }
}

TEST_F(FrameFixture, OfflineSendsNothing) {
    ConnectionMode = kConnectionOffline;
    const auto payload = Pattern(4, 0);
    EXPECT_EQ(SendTcpFrame(payload.data(), 1, 4, 0), 0);
    EXPECT_EQ(SendUdpFrame(payload.data(), 1, 4, 0), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(NetLink.tcpSequence, 0);
}

TEST_F(FrameFixture, SequenceWrapsAfter65535) {
    NetLink.tcpSequence = 65535;
    const std::uint8_t byte = 1;
    SendTcpFrame(&byte, 1, 1, 0);
    EXPECT_EQ(SendUdpFrame(&byte, 2, 1, 0), 1);
    EXPECT_EQ(NetLink.tcpSequence, 0) << "a datagram does not advance the sequence";
    SendTcpFrame(&byte, 3, 1, 0);
    const auto bytes = Queued();
    ASSERT_EQ(bytes.size(), 26u);
    EXPECT_EQ((bytes[2] << 8) | bytes[3], 65535);
    EXPECT_EQ((bytes[13 + 2] << 8) | bytes[13 + 3], 0);
    EXPECT_EQ(NetLink.tcpSequence, 1);
}

TEST_F(FrameFixture, CipherCoversEverythingAfterTheLengthField) {
    InstallCipher();
    NetLink.linkState = LinkState::Cipher;
    const auto payload = Pattern(33, 9);
    SendTcpFrame(payload.data(), 5, 33, 0);
    auto frame = Queued();
    ASSERT_EQ(frame.size(), 45u);
    EXPECT_EQ((frame[0] << 8) | frame[1], 33) << "the length stays plain";
    StreamDecrypt(frame.data() + 2, frame.size() - 2, NetLink.streamCipher->State());
    EXPECT_EQ(frame[9], 5);
    EXPECT_TRUE(std::equal(frame.begin() + 10, frame.end() - 2, payload.begin()));
    EXPECT_EQ((frame[43] << 8) | frame[44], FrameChecksum(frame.data(), 43));
}

TEST_F(FrameFixture, PublicKeyFrameIsReadableByTheService) {
    InitPacketCrypto();
    NetLink.serviceKey.reset(ImportServiceKey(kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlobSize));
    NetLink.linkState = LinkState::PublicKey;
    const auto payload = Pattern(70, 1);
    const int queued = SendTcpFrame(payload.data(), 244, 70, 0);
    const auto frame = Queued();
    ASSERT_EQ(static_cast<std::size_t>(queued), frame.size());
    EXPECT_EQ((frame[0] << 8) | frame[1], queued - 12) << "length field is the output length minus 10";
    const std::string fields = RunStandinPython(
        "import json\n"
        "from protocol import PrivateKey, parse_client_frame\n"
        "k = json.load(open(sys.path[0] + '/standin_test_key.json'))\n"
        "key = PrivateKey(int(k['n'], 16), int(k['e'], 16), int(k['d'], 16))\n"
        "plain = key.decrypt_chunks(bytes.fromhex(open(sys.argv[1]).read().strip())[2:])\n"
        "f = parse_client_frame(plain, len(plain) - 10)\n"
        "print(f['code'], f['checksum_ok'], f['payload'].hex())",
        ToHex(frame));
    EXPECT_EQ(fields, "244 True " + ToHex(payload) + "\n");
}

TEST_F(FrameFixture, PublicKeyStepWithoutAKeyQueuesNothing) {
    NetLink.linkState = LinkState::PublicKey;
    const std::uint8_t byte = 1;
    EXPECT_EQ(SendTcpFrame(&byte, 244, 1, 0), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(NetLink.keyExchangeFailed, 1);
    EXPECT_EQ(NetLink.tcpSequence, 0);
}

TEST_F(FrameFixture, SendRingRefusesWhatCannotFit) {
    std::vector<std::uint8_t> block(2060, 0xAB);
    int accepted = 0;
    while (QueueTcpBytes(block.data(), 2060) >= 0) {
        ++accepted;
    }
    EXPECT_EQ(accepted, (kRingSize - 1) / 2060);
    EXPECT_EQ(RingUsed(NetLink.sendWrite, NetLink.sendRead), accepted * 2060);
    const auto payload = Pattern(2048, 0);
    EXPECT_EQ(SendTcpFrame(payload.data(), 1, 2048, 0), 0);
    EXPECT_EQ(NetLink.tcpSequence, 0);
}

TEST_F(FrameFixture, ServerTcpFramesAcrossTheRingEndAndInPieces) {
    InstallCipher();
    NetLink.linkState = LinkState::Cipher;
    NetLink.receiveWrite = NetLink.receiveRead = kRingSize - 5;
    const auto first = ServerTcpFrame(40, Pattern(20, 2), true);
    const auto second = ServerTcpFrame(41, Pattern(1, 7), true);
    Arrive(first);
    std::vector<std::uint8_t> head(second.begin(), second.begin() + 3);
    Arrive(head);
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    ASSERT_EQ(NextTcpFrame(payload, &code, &length), 1);
    EXPECT_EQ(code, 40);
    EXPECT_EQ(std::vector<std::uint8_t>(payload, payload + length), Pattern(20, 2));
    const int readBefore = NetLink.receiveRead;
    EXPECT_EQ(NextTcpFrame(payload, &code, &length), 0) << "the last byte has not arrived";
    EXPECT_EQ(NetLink.receiveRead, readBefore);
    Arrive({second.back()});
    ASSERT_EQ(NextTcpFrame(payload, &code, &length), 1);
    EXPECT_EQ(code, 41);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(payload[0], Pattern(1, 7)[0]);
    EXPECT_EQ(NetLink.tcpFramesReceived, 2);
    EXPECT_EQ(NetLink.tcpBytesReceived, 23 + 4);
    EXPECT_NE(NetLink.lastTcpFrameTime, 0u);
    EXPECT_EQ(NextTcpFrame(payload, &code, &length), 0);
}

TEST_F(FrameFixture, OversizedServerTcpFrameDropsTheConnection) {
    struct Case {
        int length;
        int taken;
    };
    for (const Case c : {Case{2057, 1}, Case{2058, 0}, Case{65535, 0}}) {
        ResetLinkForTest();
        Arrive(ServerTcpFrame(9, std::vector<std::uint8_t>(static_cast<std::size_t>(std::min(c.length, 3000))), false));
        NetLink.receiveRing[0] = static_cast<std::uint8_t>(c.length >> 8);
        NetLink.receiveRing[1] = static_cast<std::uint8_t>(c.length);
        std::uint8_t payload[kFrameBufferSize];
        int code = 0;
        int length = 0;
        EXPECT_EQ(NextTcpFrame(payload, &code, &length), c.taken) << c.length;
        if (c.taken == 0) {
            EXPECT_EQ(NetLink.receiveRead, NetLink.receiveWrite) << "the rest is discarded, " << c.length;
        }
    }
}

TEST_F(FrameFixture, DatagramFramesInOneDatagram) {
    InstallCipher();
    NetLink.linkState = LinkState::Cipher;
    std::vector<std::uint8_t> datagram;
    for (int i = 0; i < 3; ++i) {
        const auto frame = ServerUdpFrame(i, 60 + i, Pattern(static_cast<std::size_t>(i * 10), static_cast<unsigned>(i)), true);
        datagram.insert(datagram.end(), frame.begin(), frame.end());
    }
    const auto partial = ServerUdpFrame(3, 63, Pattern(30, 0), true);
    datagram.insert(datagram.end(), partial.begin(), partial.end() - 1);
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    const int size = static_cast<int>(datagram.size());
    int offset = 0;
    for (int i = 0; i < 3; ++i) {
        offset = ParseUdpFrames(datagram.data(), offset, size, payload, &code, &length);
        ASSERT_GT(offset, 0);
        EXPECT_EQ(code, 60 + i);
        EXPECT_EQ(std::vector<std::uint8_t>(payload, payload + length), Pattern(static_cast<std::size_t>(i * 10), static_cast<unsigned>(i)));
    }
    EXPECT_EQ(ParseUdpFrames(datagram.data(), offset, size, payload, &code, &length), 0) << "trailing partial frame";
    EXPECT_EQ(NetLink.udpFramesReceived, 3);
    EXPECT_EQ(NetLink.udpFramesLost, 0);
}

TEST_F(FrameFixture, DatagramFramesUpToThePayloadBufferAreDelivered) {
    const struct {
        int length;
        bool delivered;
    } cases[] = {{2055, true}, {2056, true}, {kFrameBufferSize, true}, {kFrameBufferSize + 1, false}};
    for (const auto& c : cases) {
        const auto sent = Pattern(static_cast<std::size_t>(c.length), 7);
        std::vector<std::uint8_t> datagram = ServerUdpFrame(0, 1, sent, false);
        std::uint8_t payload[kFrameBufferSize];
        int code = 0;
        int length = 0;
        const int next = ParseUdpFrames(datagram.data(), 0, static_cast<int>(datagram.size()), payload, &code, &length);
        if (!c.delivered) {
            EXPECT_EQ(next, 0) << c.length;
            continue;
        }
        EXPECT_EQ(next, c.length + kUdpServerHeaderSize) << c.length;
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(std::vector<std::uint8_t>(payload, payload + length), sent) << c.length;
    }
}

TEST(CountUdpLoss, Rules) {
    struct Case {
        const char* name;
        int previous;
        std::vector<int> sequences;
        int lost;
    };
    const Case cases[] = {
        {"in order", 1, {2, 3, 4}, 0},
        {"a gap counts every skipped number", 2, {6}, 3},
        {"late and repeated frames count none", 2, {6, 5, 5, 6}, 3},
        {"a restarted sequence at 1 counts none", 100, {1, 2}, 0},
        {"wrap from above 65000 to below 500", 65530, {3}, 8},
        {"65535 then 0 counts none", 65535, {0}, 0},
        {"65535 then 2 counts 0 and 1", 65535, {2}, 2},
        {"a backward jump that is no wrap", 64000, {3}, 0},
        {"wrap to 500 or more is late", 65530, {500}, 0},
    };
    for (const Case& c : cases) {
        CountUdpLoss(c.previous);
        NetLink.udpFramesLost = 0;
        for (int sequence : c.sequences) {
            CountUdpLoss(sequence);
        }
        EXPECT_EQ(NetLink.udpFramesLost, c.lost) << c.name;
    }
    NetLink.Reset();
}

}  // namespace
