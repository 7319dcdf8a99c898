#include "client/net/stream_cipher.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/client/net/python_helper.h"

namespace {

struct CipherFixture : ::testing::Test {
    std::uint8_t state[kStreamStateSize];
    void SetUp() override {
        std::uint8_t key[kSessionKeySize];
        for (int i = 0; i < kSessionKeySize; ++i) {
            key[i] = static_cast<std::uint8_t>(i * 13 + 1);
        }
        ScheduleStreamKey(key, state);
    }
    static std::vector<std::uint8_t> Plain(std::size_t length) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            // Gives 5, 36, 67 and so on, wrapping at 256. A byte depends only on its position, so
            // frames of different lengths begin alike.
            bytes[i] = static_cast<std::uint8_t>(i * 31 + 5);
        }
        return bytes;
    }
};

TEST_F(CipherFixture, RoundTripsEveryLengthAndRestartsPerFrame) {
    // Covers odd and even lengths, and 255 to 257 around the point where a byte-sized counter
    // wraps.
    for (std::size_t length : {1u, 2u, 3u, 4u, 5u, 17u, 255u, 256u, 257u, 2058u}) {
        const auto plain = Plain(length);
        // Encryption overwrites its input, so each run needs its own copy.
        auto first = plain;
        auto second = plain;
        ASSERT_EQ(StreamEncrypt(first.data(), first.size(), state), 1);
        ASSERT_EQ(StreamEncrypt(second.data(), second.size(), state), 1);
        EXPECT_EQ(first, second) << "the state must not carry over, length " << length;
        EXPECT_NE(first, plain) << length;
        ASSERT_EQ(StreamDecrypt(first.data(), first.size(), state), 1);
        EXPECT_EQ(first, plain) << length;
    }
}

TEST_F(CipherFixture, UpperHalfFirstWithTheMiddleByteInIt) {
    // A one-byte frame is the upper part alone: it takes the first keystream
    // byte, as does the middle byte of a three-byte frame.
    auto one = Plain(1);
    StreamEncrypt(one.data(), one.size(), state);
    // The frame is 5, 5, 67: its middle byte equals the only byte of the other frame. The upper
    // part starts at length / 2, which is index 1 of three and index 0 of one.
    auto three = std::vector<std::uint8_t>{Plain(3)[0], Plain(1)[0], Plain(3)[2]};
    StreamEncrypt(three.data(), three.size(), state);
    EXPECT_EQ(three[1], one[0]);
}

TEST_F(CipherFixture, PlainBytesFeedTheIndex) {
    // Changing one plain byte of the upper half changes every later byte.
    auto a = Plain(8);
    auto b = a;
    // Index 4 is the first byte of the upper half of eight, so it is handled first, and 5, 6, 7,
    // 0, 1, 2, 3 follow.
    b[4] ^= 0x40;
    StreamEncrypt(a.data(), a.size(), state);
    StreamEncrypt(b.data(), b.size(), state);
    EXPECT_NE(a[4], b[4]);
    int differing = 0;
    for (int i : {5, 6, 7, 0, 1, 2, 3}) {
        differing += a[i] != b[i];
    }
    // Two different keystreams can still agree on a byte by chance, so five of the seven later
    // bytes are enough.
    EXPECT_GE(differing, 5);
}

TEST_F(CipherFixture, RefusesMissingPointersAndEmptyFrames) {
    auto data = Plain(4);
    const auto before = data;
    // A null frame, a zero length and a null state are each refused with 0, and the data must stay
    // untouched.
    EXPECT_EQ(StreamEncrypt(nullptr, 4, state), 0);
    EXPECT_EQ(StreamEncrypt(data.data(), 0, state), 0);
    EXPECT_EQ(StreamDecrypt(data.data(), 4, nullptr), 0);
    EXPECT_EQ(data, before);
}

TEST_F(CipherFixture, AgreesWithTheStandinService) {
    // The first line is the state and the others are one frame each, the order in which the Python
    // code reads them.
    std::string input = ToHex(state, kStreamStateSize) + "\n";
    std::vector<std::vector<std::uint8_t>> frames;
    for (std::size_t length : {1u, 2u, 7u, 64u, 301u}) {
        frames.push_back(Plain(length));
        input += ToHex(frames.back()) + "\n";
    }
    const std::string output = RunStandinPython(
        "from protocol import encipher\n"
        "lines = open(sys.argv[1]).read().split()\n"
        "state = bytes.fromhex(lines[0])\n"
        "for line in lines[1:]:\n"
        "    print(encipher(bytes.fromhex(line), state).hex())",
        input);
    std::string expected;
    // Copies each frame, because StreamEncrypt writes over it.
    for (auto frame : frames) {
        StreamEncrypt(frame.data(), frame.size(), state);
        expected += ToHex(frame) + "\n";
    }
    EXPECT_EQ(output, expected);
}

TEST(StreamKeySchedule, MatchesTheStandinService) {
    std::uint8_t key[kSessionKeySize];
    for (int i = 0; i < kSessionKeySize; ++i) {
        key[i] = static_cast<std::uint8_t>(255 - i * 3);
    }
    std::uint8_t state[kStreamStateSize];
    ScheduleStreamKey(key, state);
    const std::string output = RunStandinPython(
        "from protocol import schedule_key\n"
        "print(schedule_key(bytes.fromhex(open(sys.argv[1]).read().strip())).hex())",
        ToHex(key, sizeof(key)));
    // Python's print ends its line with a newline, which the expected text has to include.
    EXPECT_EQ(output, ToHex(state, sizeof(state)) + "\n");
}

}  // namespace
