/*
 * Checks how frames are built, enciphered, queued and taken apart, without a network connection.
 * Send tests read the result back out of the service link's send ring; receive tests build frames
 * as the service would and place them in a receive ring or a datagram buffer. A client TCP frame
 * has ten header bytes, the payload and a two-byte checksum, while a server frame has three header
 * bytes over TCP or five over UDP and no checksum. The checksum and the public-key form are also
 * checked against a Python implementation.
 */
#include "client/net/frame_codec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <memory>
#include <utility>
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

// The sends go out on the client's service link; the receive side and the
// ring work on a link of the test's own.
struct FrameFixture : ::testing::Test {
    void SetUp() override {
        InitTimer();
        ResetLinkForTest();
    }
    void TearDown() override { ResetLinkForTest(); }

    // Bytes queued in the link's send ring (no connection, so nothing is sent).
    static std::vector<std::uint8_t> Queued(const NetLinkBlock& link = ServiceLink()) {
        std::vector<std::uint8_t> bytes;
        // Equal positions mean an empty ring, which is why a ring can hold at most kRingSize - 1
        // bytes.
        for (int at = link.sendRead; at != link.sendWrite; at = (at + 1) % kRingSize) {
            bytes.push_back(link.sendRing[at]);
        }
        return bytes;
    }
    static void InstallCipher(NetLinkBlock& link, std::uint8_t firstKeyByte = 1) {
        std::uint8_t key[kSessionKeySize];
        // The key bytes count up from firstKeyByte, so two links given different first bytes get
        // different ciphers.
        for (int i = 0; i < kSessionKeySize; ++i) key[i] = static_cast<std::uint8_t>(firstKeyByte + i);
        InstallSessionKey(link, key);
    }
    // Appends bytes to the link's receive ring as the read notice would.
    static void Arrive(NetLinkBlock& link, const std::vector<std::uint8_t>& bytes) {
        for (std::uint8_t b : bytes) {
            link.receiveRing[link.receiveWrite] = b;
            link.receiveWrite = (link.receiveWrite + 1) % kRingSize;
        }
    }
    // The frame as the service sends it; enciphered under the link's cipher
    // when one is given.
    static std::vector<std::uint8_t> ServerTcpFrame(int code, const std::vector<std::uint8_t>& payload,
                                                    const NetLinkBlock* cipherOf) {
        // The length counts the payload alone, without the header, so a 20-byte payload makes a
        // 23-byte frame with length 20.
        std::vector<std::uint8_t> frame = {static_cast<std::uint8_t>(payload.size() >> 8),
                                           static_cast<std::uint8_t>(payload.size()), static_cast<std::uint8_t>(code)};
        std::copy(payload.begin(), payload.end(), std::back_inserter(frame));
        // The length stays plain because the receiver needs it to tell where the frame ends before
        // deciphering. The tests encipher several frames first and decipher them afterwards from
        // the same State(), so a call must leave that state as it was.
        if (cipherOf != nullptr) StreamEncrypt(frame.data() + 2, frame.size() - 2, cipherOf->streamCipher->State());
        return frame;
    }
    static std::vector<std::uint8_t> ServerUdpFrame(int sequence, int code, const std::vector<std::uint8_t>& payload,
                                                    const NetLinkBlock* cipherOf) {
        // The sequence sits between the length and the code, and is enciphered along with the code
        // and payload.
        std::vector<std::uint8_t> frame = {static_cast<std::uint8_t>(payload.size() >> 8),
                                           static_cast<std::uint8_t>(payload.size()),
                                           static_cast<std::uint8_t>(sequence >> 8), static_cast<std::uint8_t>(sequence),
                                           static_cast<std::uint8_t>(code)};
        std::copy(payload.begin(), payload.end(), std::back_inserter(frame));
        if (cipherOf != nullptr) StreamEncrypt(frame.data() + 2, frame.size() - 2, cipherOf->streamCipher->State());
        return frame;
    }

    std::unique_ptr<NetLinkBlock> ownLink = std::make_unique<NetLinkBlock>();
    // Refers into ownLink, which must stay declared first because members are initialised in
    // declaration order.
    NetLinkBlock& link = *ownLink;
};

TEST(FrameChecksum, AgreesWithTheStandinService) {
    std::string input;
    std::vector<std::vector<std::uint8_t>> cases = {{}, {0}, {0xFF}, Pattern(10, 1), Pattern(2058, 200)};
    // The dot keeps a token on the line for the empty case. There split()[0] is the dot, which the
    // script turns back into no bytes; on the other lines the first token is the hex text.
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
    // Payloads beyond 2048 bytes are cut, not refused: 3000 bytes go in and a frame of 2048 + 12 =
    // 2060 bytes is queued, with 2048 in its length field.
    for (const Case c : {Case{0, 0}, Case{1, 1}, Case{2047, 2047}, Case{2048, 2048}, Case{3000, 2048}}) {
        ResetLinkForTest();
        // 513 is 0x0201, so its two bytes differ and a swapped byte order would show.
        ServiceLink().tcpSequence = 513;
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
        // The checksum covers the header and the payload but not its own two bytes.
        const std::uint16_t checksum = FrameChecksum(frame.data(), frame.size() - 2);
        EXPECT_EQ(frame[frame.size() - 2], checksum >> 8);
        EXPECT_EQ(frame[frame.size() - 1], checksum & 0xFF);
        EXPECT_EQ(ServiceLink().tcpSequence, 514);
    }
}

TEST_F(FrameFixture, OfflineSendsNothing) {
    // Offline, both senders return 0 before a sequence number is used up.
    ConnectionMode = kConnectionOffline;
    const auto payload = Pattern(4, 0);
    EXPECT_EQ(SendTcpFrame(payload.data(), 1, 4, 0), 0);
    EXPECT_EQ(SendUdpFrame(payload.data(), 1, 4, 0), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(ServiceLink().tcpSequence, 0);
}

TEST_F(FrameFixture, SequenceWrapsAfter65535) {
    ServiceLink().tcpSequence = 65535;
    const std::uint8_t byte = 1;
    SendTcpFrame(&byte, 1, 1, 0);
    EXPECT_EQ(SendUdpFrame(&byte, 2, 1, 0), 1);
    EXPECT_EQ(ServiceLink().tcpSequence, 0) << "a datagram does not advance the sequence";
    SendTcpFrame(&byte, 3, 1, 0);
    const auto bytes = Queued();
    // Two TCP frames of 1 + 12 bytes each. The datagram sent between them does not enter the ring,
    // so the second TCP frame starts at byte 13.
    ASSERT_EQ(bytes.size(), 26u);
    EXPECT_EQ((bytes[2] << 8) | bytes[3], 65535);
    EXPECT_EQ((bytes[13 + 2] << 8) | bytes[13 + 3], 0);
    EXPECT_EQ(ServiceLink().tcpSequence, 1);
}

TEST_F(FrameFixture, CipherCoversEverythingAfterTheLengthField) {
    InstallCipher(ServiceLink());
    ServiceLink().linkState = LinkState::Cipher;
    const auto payload = Pattern(33, 9);
    SendTcpFrame(payload.data(), 5, 33, 0);
    auto frame = Queued();
    // 33 payload bytes and 12 bytes of header and checksum; the checksum takes the last two
    // places, 43 and 44.
    ASSERT_EQ(frame.size(), 45u);
    EXPECT_EQ((frame[0] << 8) | frame[1], 33) << "the length stays plain";
    StreamDecrypt(frame.data() + 2, frame.size() - 2, ServiceLink().streamCipher->State());
    EXPECT_EQ(frame[9], 5);
    EXPECT_TRUE(std::equal(frame.begin() + 10, frame.end() - 2, payload.begin()));
    // The check runs on the deciphered bytes, which shows that the checksum is computed first and
    // then enciphered with the rest.
    EXPECT_EQ((frame[43] << 8) | frame[44], FrameChecksum(frame.data(), 43));
}

TEST_F(FrameFixture, PublicKeyFrameIsReadableByTheService) {
    InitPacketCrypto();
    ServiceLink().serviceKey.reset(ImportServiceKey(kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlobSize));
    ServiceLink().linkState = LinkState::PublicKey;
    const auto payload = Pattern(70, 1);
    const int queued = SendTcpFrame(payload.data(), 244, 70, 0);
    const auto frame = Queued();
    ASSERT_EQ(static_cast<std::size_t>(queued), frame.size());
    // The returned count includes the two plain length bytes. The public-key output is therefore
    // queued - 2 bytes, and ten less than that is queued - 12.
    EXPECT_EQ((frame[0] << 8) | frame[1], queued - 12) << "length field is the output length minus 10";
    // After decryption there remain 8 header bytes, 70 payload bytes and 2 checksum bytes. The
    // script passes 80 - 10 = 70 as the payload length, since the length field on the frame
    // describes the larger encrypted output.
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
    ServiceLink().linkState = LinkState::PublicKey;
    const std::uint8_t byte = 1;
    // Without a key the frame is not sent in plain form instead: the call returns 0, marks the
    // exchange as failed and leaves the sequence number unused.
    EXPECT_EQ(SendTcpFrame(&byte, 244, 1, 0), 0);
    EXPECT_TRUE(Queued().empty());
    EXPECT_EQ(ServiceLink().keyExchangeFailed, 1);
    EXPECT_EQ(ServiceLink().tcpSequence, 0);
}

TEST_F(FrameFixture, SendRingRefusesWhatCannotFit) {
    std::vector<std::uint8_t> block(2060, 0xAB);
    int accepted = 0;
    // A negative result means the block did not fit. Blocks are taken whole or not at all, so the
    // bytes in use stay an exact multiple of 2060.
    while (QueueTcpBytes(ServiceLink(), block.data(), 2060) >= 0) {
        ++accepted;
    }
    EXPECT_EQ(accepted, (kRingSize - 1) / 2060);
    EXPECT_EQ(RingUsed(ServiceLink().sendWrite, ServiceLink().sendRead), accepted * 2060);
    const auto payload = Pattern(2048, 0);
    // A 2048-byte payload makes a frame of 2060 bytes, the size just refused. The sequence does
    // not advance for it, so the service would see no gap later.
    EXPECT_EQ(SendTcpFrame(payload.data(), 1, 2048, 0), 0);
    EXPECT_EQ(ServiceLink().tcpSequence, 0);
}

TEST_F(FrameFixture, ServerTcpFramesAcrossTheRingEndAndInPieces) {
    InstallCipher(link);
    link.linkState = LinkState::Cipher;
    // Starting five bytes before the end splits the first frame of 23 bytes: its header and two
    // payload bytes lie before the end, the other 18 payload bytes after it.
    link.receiveWrite = link.receiveRead = kRingSize - 5;
    const auto first = ServerTcpFrame(40, Pattern(20, 2), &link);
    const auto second = ServerTcpFrame(41, Pattern(1, 7), &link);
    Arrive(link, first);
    // The second frame is four bytes long, so these three hold its complete header but not its one
    // payload byte.
    std::vector<std::uint8_t> head(second.begin(), second.begin() + 3);
    Arrive(link, head);
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    ASSERT_EQ(NextTcpFrame(link, payload, &code, &length), 1);
    EXPECT_EQ(code, 40);
    EXPECT_EQ(std::vector<std::uint8_t>(payload, payload + length), Pattern(20, 2));
    const int readBefore = link.receiveRead;
    EXPECT_EQ(NextTcpFrame(link, payload, &code, &length), 0) << "the last byte has not arrived";
    // An incomplete frame must leave the read position alone, so the next call can start again
    // from the same header once more bytes are in.
    EXPECT_EQ(link.receiveRead, readBefore);
    Arrive(link, {second.back()});
    ASSERT_EQ(NextTcpFrame(link, payload, &code, &length), 1);
    EXPECT_EQ(code, 41);
    EXPECT_EQ(length, 1);
    EXPECT_EQ(payload[0], Pattern(1, 7)[0]);
    EXPECT_EQ(link.tcpFramesReceived, 2);
    // The byte count includes the three header bytes: 20 + 3 for the first frame and 1 + 3 for the
    // second.
    EXPECT_EQ(link.tcpBytesReceived, 23 + 4);
    EXPECT_NE(link.lastTcpFrameTime, 0u);
    EXPECT_EQ(NextTcpFrame(link, payload, &code, &length), 0);
}

TEST_F(FrameFixture, OversizedServerTcpFrameDropsTheConnection) {
    struct Case {
        int length;
        int taken;
    };
    // 2057 is the longest payload accepted over TCP, and 2058 is the first one refused.
    for (const Case c : {Case{2057, 1}, Case{2058, 0}, Case{65535, 0}}) {
        link.Reset();
        Arrive(link, ServerTcpFrame(9, std::vector<std::uint8_t>(static_cast<std::size_t>(std::min(c.length, 3000))), nullptr));
        // Overwrites the length in place, which relies on Reset having put the ring positions back
        // to 0. For 65535 only 3003 bytes are in the ring, so the refusal has to come from the
        // length alone, without waiting for the rest.
        link.receiveRing[0] = static_cast<std::uint8_t>(c.length >> 8);
        link.receiveRing[1] = static_cast<std::uint8_t>(c.length);
        std::uint8_t payload[kFrameBufferSize];
        int code = 0;
        int length = 0;
        EXPECT_EQ(NextTcpFrame(link, payload, &code, &length), c.taken) << c.length;
        if (c.taken == 0) {
            EXPECT_EQ(link.receiveRead, link.receiveWrite) << "the rest is discarded, " << c.length;
        }
    }
}

TEST_F(FrameFixture, DatagramFramesInOneDatagram) {
    InstallCipher(link);
    link.linkState = LinkState::Cipher;
    std::vector<std::uint8_t> datagram;
    for (int i = 0; i < 3; ++i) {
        const auto frame = ServerUdpFrame(i, 60 + i, Pattern(static_cast<std::size_t>(i * 10), static_cast<unsigned>(i)), &link);
        datagram.insert(datagram.end(), frame.begin(), frame.end());
    }
    const auto partial = ServerUdpFrame(3, 63, Pattern(30, 0), &link);
    // The last frame lacks its final byte. It must be neither delivered nor counted, although its
    // sequence follows on from the others.
    datagram.insert(datagram.end(), partial.begin(), partial.end() - 1);
    std::uint8_t payload[kFrameBufferSize];
    int code = 0;
    int length = 0;
    const int size = static_cast<int>(datagram.size());
    int offset = 0;
    for (int i = 0; i < 3; ++i) {
        // The result is the offset of the next frame and is passed back in as the start of the
        // following call. With five header bytes and payloads of 0, 10 and 20 bytes it runs 5, 20,
        // 45; a result of 0 means no complete frame is left.
        offset = ParseUdpFrames(link, datagram.data(), offset, size, payload, &code, &length);
        ASSERT_GT(offset, 0);
        EXPECT_EQ(code, 60 + i);
        EXPECT_EQ(std::vector<std::uint8_t>(payload, payload + length), Pattern(static_cast<std::size_t>(i * 10), static_cast<unsigned>(i)));
    }
    EXPECT_EQ(ParseUdpFrames(link, datagram.data(), offset, size, payload, &code, &length), 0) << "trailing partial frame";
    EXPECT_EQ(link.udpFramesReceived, 3);
    EXPECT_EQ(link.udpFramesLost, 0);
}

TEST_F(FrameFixture, DatagramFramesUpToThePayloadBufferAreDelivered) {
    const struct {
        int length;
        // The datagram limit is the size of the payload buffer itself, since one byte more would
        // not fit the caller's array.
        bool delivered;
    } cases[] = {{2055, true}, {2056, true}, {kFrameBufferSize, true}, {kFrameBufferSize + 1, false}};
    for (const auto& c : cases) {
        const auto sent = Pattern(static_cast<std::size_t>(c.length), 7);
        // All four datagrams carry sequence 0 on the same link, so a repeated sequence must not
        // keep a frame from being delivered.
        std::vector<std::uint8_t> datagram = ServerUdpFrame(0, 1, sent, nullptr);
        std::uint8_t payload[kFrameBufferSize];
        int code = 0;
        int length = 0;
        const int next = ParseUdpFrames(link, datagram.data(), 0, static_cast<int>(datagram.size()), payload, &code, &length);
        if (!c.delivered) {
            EXPECT_EQ(next, 0) << c.length;
            continue;
        }
        EXPECT_EQ(next, c.length + kUdpServerHeaderSize) << c.length;
        EXPECT_EQ(length, c.length);
        EXPECT_EQ(std::vector<std::uint8_t>(payload, payload + length), sent) << c.length;
    }
}

// Two links side by side: draining, counting, queueing and failing on one
// leaves the other's rings, counters, cipher and flags where they were.
std::vector<std::pair<int, std::vector<std::uint8_t>>> g_drained;

// Handed over as a plain function pointer, so it cannot capture anything and collects into a
// global. Tests clear that list before each drain.
void KeepDrained(int code, std::uint8_t* payload, int length) {
    g_drained.emplace_back(code, std::vector<std::uint8_t>(payload, payload + length));
}

TEST_F(FrameFixture, TwoLinksKeepTheirOwnState) {
    NetLinkBlock& first = link;
    const auto secondOwner = std::make_unique<NetLinkBlock>();
    NetLinkBlock& second = *secondOwner;
    InstallCipher(first, 1);
    first.linkState = LinkState::Cipher;
    InstallCipher(second, 100);
    second.linkState = LinkState::Cipher;
    // The second link's first frame is 33 bytes, so only two of them lie before the ring's end.
    second.receiveWrite = second.receiveRead = kRingSize - 2;
    Arrive(first, ServerTcpFrame(40, Pattern(9, 1), &first));
    Arrive(second, ServerTcpFrame(50, Pattern(30, 2), &second));
    const auto pending = ServerTcpFrame(51, Pattern(5, 3), &second);
    // Seven of the frame's eight bytes arrive, which are the seven still in use after the second
    // link is drained.
    Arrive(second, std::vector<std::uint8_t>(pending.begin(), pending.end() - 1));

    g_drained.clear();
    EXPECT_EQ(DrainTcpFrames(first, &KeepDrained), 1);
    ASSERT_EQ(g_drained.size(), 1u);
    EXPECT_EQ(g_drained[0].first, 40);
    EXPECT_EQ(g_drained[0].second, Pattern(9, 1)) << "deciphered with the first link's own cipher";
    EXPECT_EQ(second.receiveRead, kRingSize - 2) << "the second ring is untouched";
    EXPECT_EQ(second.tcpFramesReceived, 0);
    EXPECT_EQ(second.lastTcpFrameTime, 0u);

    g_drained.clear();
    EXPECT_EQ(DrainTcpFrames(second, &KeepDrained), 1) << "the frame still missing a byte stays";
    ASSERT_EQ(g_drained.size(), 1u);
    EXPECT_EQ(g_drained[0].first, 50);
    EXPECT_EQ(g_drained[0].second, Pattern(30, 2));
    EXPECT_EQ(first.tcpFramesReceived, 1);
    EXPECT_EQ(first.tcpBytesReceived, 12);
    EXPECT_EQ(second.tcpBytesReceived, 33);
    EXPECT_EQ(first.receiveRead, first.receiveWrite);
    EXPECT_EQ(RingUsed(second.receiveWrite, second.receiveRead), 7);

    CountUdpLoss(first, 2);
    CountUdpLoss(first, 6);
    CountUdpLoss(second, 2);
    EXPECT_EQ(first.udpFramesLost, 2 + 3) << "0 and 1 before the first frame, then 3 to 5";
    EXPECT_EQ(second.udpFramesLost, 2);
    EXPECT_EQ(second.previousUdpSequence, 2);

    const std::vector<std::uint8_t> bytes(100, 0xAB);
    // QueueTcpBytes returns 0 for bytes that were accepted and only wait in the ring; a negative
    // result means refused.
    EXPECT_EQ(QueueTcpBytes(first, bytes.data(), 100), 0) << "no connection: queued, not sent";
    EXPECT_EQ(Queued(first), bytes);
    EXPECT_TRUE(Queued(second).empty());
    EXPECT_TRUE(Queued(ServiceLink()).empty());

    FailKeyExchange(second, "a test of two links");
    EXPECT_EQ(second.keyExchangeFailed, 1);
    EXPECT_EQ(first.keyExchangeFailed, 0);
    EXPECT_EQ(ServiceLink().keyExchangeFailed, 0);
    EXPECT_EQ(ServiceLink().tcpFramesReceived, 0);
}

TEST(CountUdpLoss, Rules) {
    const auto own = std::make_unique<NetLinkBlock>();
    NetLinkBlock& link = *own;
    struct Case {
        const char* name;
        int previous;
        std::vector<int> sequences;
        int lost;
    };
    // A step forward counts the numbers it skips, and a step back counts none unless it is a wrap.
    // From 65530 to 3 the missing ones are 65531 to 65535 and 0 to 2, eight in all.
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
        // Puts the starting sequence in place through the function under test, and the next line
        // discards what that counted. A lower number must also become the previous one: the first
        // case ends at 4 and the second starts from 2, and only from 2 does 6 count 3, 4 and 5.
        CountUdpLoss(link, c.previous);
        link.udpFramesLost = 0;
        for (int sequence : c.sequences) {
            CountUdpLoss(link, sequence);
        }
        EXPECT_EQ(link.udpFramesLost, c.lost) << c.name;
    }
}

}  // namespace
