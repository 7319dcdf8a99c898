/*
 * Compares the SHA-256 and MGF1 code with Python's results for the same inputs, and checks the
 * rule for feeding a message in pieces. Inputs go out as one line of text each and results come
 * back in the same order, so they are matched by index.
 */
#include "client/net/sha256.h"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "client/net/oaep_sha256.h"
#include "tests/client/net/python_helper.h"

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

TEST(Sha256, MatchesHashlibAcrossBlockAndTailBoundaries) {
    // Padding adds one byte and an eight-byte length: 55 + 9 = 64 still fits one block, while 56
    // needs a second. 119 and 120 are the same edge one block later. Length 0 is sent as a blank
    // line, which Python hashes as an empty message.
    const std::vector<std::size_t> lengths = {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 1000};
    std::string input;
    for (std::size_t length : lengths) {
        input += ToHex(Pattern(length, 3)) + "\n";
    }
    const auto expected = Lines(RunStandinPython(
        "import hashlib\n"
        "for line in open(sys.argv[1]):\n"
        "    print(hashlib.sha256(bytes.fromhex(line.strip())).hexdigest())",
        input));
    ASSERT_EQ(expected.size(), lengths.size());
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        const auto message = Pattern(lengths[i], 3);
        std::uint8_t digest[kSha256DigestSize];
        ASSERT_EQ(Sha256Digest(message.data(), message.size(), digest), 0);
        EXPECT_EQ(ToHex(digest, sizeof(digest)), expected[i]) << "length " << lengths[i];
    }
}

// The total is declared at the start. Each piece must be a full 64-byte block until the last,
// which must be exactly what remains.
TEST(Sha256, PieceRule) {
    const auto message = Pattern(200, 1);
    struct Case {
        const char* name;
        std::uint64_t total;
        std::vector<std::size_t> pieces;
        std::vector<int> results;
        int done;
    };
    // With a total of 200, a piece of 10 after 64 is refused since 136 bytes remain; with 100, a
    // second 64 exceeds the 36 left. Both make Sha256Done fail too. With 70, the message is
    // complete after 64 + 6, so the extra byte is refused but the digest is still given.
    const Case cases[] = {
        {"blocks then a short final piece", 200, {64, 64, 64, 8}, {0, 0, 0, 0}, 0},
        {"short piece before the end", 200, {64, 10}, {0, -1}, -1},
        {"full block past the end", 100, {64, 64}, {0, -1}, -1},
        {"data after the final piece", 70, {64, 6, 1}, {0, 0, -1}, 0},
        {"multiple of the block size ends on a block", 128, {64, 64}, {0, 0}, 0},
        {"empty message fed as an empty final piece", 0, {0}, {0}, 0},
        {"done before the end", 128, {64}, {0}, -1},
    };
    for (const Case& c : cases) {
        Sha256State state;
        Sha256Init(&state, c.total);
        std::size_t offset = 0;
        for (std::size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(Sha256Process(&state, message.data() + offset, c.pieces[i]), c.results[i])
                << c.name << " piece " << i;
            offset += c.pieces[i];
        }
        std::uint8_t digest[kSha256DigestSize];
        EXPECT_EQ(Sha256Done(&state, digest), c.done) << c.name;
        // The digest is compared only where Sha256Done is expected to succeed.
        if (c.done == 0) {
            std::uint8_t whole[kSha256DigestSize];
            Sha256Digest(message.data(), c.total, whole);
            EXPECT_EQ(ToHex(digest, sizeof(digest)), ToHex(whole, sizeof(whole))) << c.name;
        }
    }
}

TEST(Mgf1Sha256, MatchesPythonMgf1) {
    struct Case {
        std::size_t seedLength;
        std::size_t outputLength;
    };
    // MGF1 hashes the seed plus a four-byte counter, so seeds of 59, 60 and 61 give 63, 64 and 65
    // bytes, either side of a block. Outputs such as 95 = 32 + 32 + 31 end in a partial digest.
    // The pairs 32 to 95 and 95 to 32 are the two masks of a 128-byte OAEP block.
    const Case cases[] = {{0, 1}, {32, 32}, {32, 95}, {59, 33}, {60, 64}, {61, 32}, {95, 32}, {124, 200}, {128, 7}};
    std::string input;
    for (const Case& c : cases) {
        // An empty seed leaves just the length on the line, which the snippet recognises by
        // finding one part instead of two.
        input += ToHex(Pattern(c.seedLength, 9)) + " " + std::to_string(c.outputLength) + "\n";
    }
    const auto expected = Lines(RunStandinPython(
        "from protocol import mgf1_sha256\n"
        "for line in open(sys.argv[1]):\n"
        "    parts = line.split()\n"
        "    seed = bytes.fromhex(parts[0]) if len(parts) == 2 else b''\n"
        "    print(mgf1_sha256(seed, int(parts[-1])).hex())",
        input));
    ASSERT_EQ(expected.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto seed = Pattern(cases[i].seedLength, 9);
        std::vector<std::uint8_t> mask(cases[i].outputLength);
        // For the empty seed, data() may be null, so this also covers a null pointer with length
        // 0.
        ASSERT_EQ(Mgf1Sha256(seed.data(), seed.size(), mask.data(), mask.size()), 0);
        EXPECT_EQ(ToHex(mask), expected[i]) << "seed " << cases[i].seedLength;
    }
}

}  // namespace
