#include "client/net/packet_crypto.h"

#include <gtest/gtest.h>

#include <vector>

#include "client/net/built_in_service_key.h"
#include "client/net/oaep_sha256.h"
#include "client/net/service_key.h"
#include "tests/client/net/python_helper.h"

namespace {

struct PacketCryptoFixture : ::testing::Test {
    ServiceKey* key = nullptr;
    // If the key import fails, the test body is skipped but TearDown still runs with a null key,
    // which FreeServiceKey accepts.
    void SetUp() override {
        InitPacketCrypto();
        key = ImportServiceKey(kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlobSize);
        ASSERT_NE(key, nullptr);
    }
    void TearDown() override { FreeServiceKey(key); }

    // Counts up from 1, so a lost, repeated or swapped chunk shows in the decrypted text. The
    // largest size used here is 125, which stays below the wrap to 0.
    static std::vector<std::uint8_t> Message(std::size_t length) {
        std::vector<std::uint8_t> bytes(length);
        for (std::size_t i = 0; i < length; ++i) {
            bytes[i] = static_cast<std::uint8_t>(i + 1);
        }
        return bytes;
    }

    // The stand-in's private key reverses the chunks; "None" when it cannot.
    static std::string StandinDecrypt(const std::vector<std::uint8_t>& chunks) {
        // The snippet can use sys without importing it because RunStandinPython puts that import
        // in front. Output ends with the newline of print, so callers compare with ToHex(...) +
        // "\n".
        return RunStandinPython(
            "import json\n"
            "from protocol import PrivateKey\n"
            "k = json.load(open(sys.path[0] + '/standin_test_key.json'))\n"
            "key = PrivateKey(int(k['n'], 16), int(k['e'], 16), int(k['d'], 16))\n"
            "plain = key.decrypt_chunks(bytes.fromhex(open(sys.argv[1]).read().strip()))\n"
            "print('None' if plain is None else plain.hex())",
            ToHex(chunks));
    }
};

TEST_F(PacketCryptoFixture, ChunkLimitsFollowTheModulus) {
    // OAEP with SHA-256 costs two 32-byte digests and two more bytes, which leaves 62 of 128 for
    // data. Library padding takes a third, 42 after integer division. An unknown mode returns its
    // error code in place of a size.
    EXPECT_EQ(RsaMaxChunk(kRsaModeOaep, key), 128 - 66);
    EXPECT_EQ(RsaMaxChunk(kRsaModeLibraryPadding, key), 128 / 3);
    EXPECT_EQ(RsaMaxChunk(5, key), kRsaUnknownMode);
}

// 80 bytes split into 62 and 18. Both high length bytes must be 0, so the low byte alone gives the
// chunk length. If both ciphers are 129 bytes, the second header starts at index 131 and the total
// is 2 + 129 + 2 + 129 = 262.
TEST_F(PacketCryptoFixture, SessionKeyFrameBecomesTwoChunksTheServiceCanRead) {
    const auto input = Message(80);
    std::vector<std::uint8_t> output(2058);
    std::size_t length = output.size();
    ASSERT_EQ(RsaEncryptPacket(kRsaModeOaep, key, input.data(), input.size(), output.data(), &length), kRsaOk);
    ASSERT_GE(length, 4u);
    EXPECT_EQ(output[0], 0);
    const std::size_t first = output[1];
    EXPECT_LE(first, 129u);
    ASSERT_LT(first + 2, length);
    EXPECT_EQ(output[first + 2], 0);
    EXPECT_EQ(first + 2 + 2 + output[first + 3], length) << "exactly two chunks";
    output.resize(length);
    EXPECT_EQ(StandinDecrypt(output), ToHex(input) + "\n");
}

// Input and output share one start, and the first chunk written is longer than the 62 bytes it
// replaces, so it covers plaintext of the second chunk. The sizes sit around the limits: 62 fills
// one chunk, 63 needs two, 124 fills two and 125 needs three.
TEST_F(PacketCryptoFixture, InPlaceEncryptionAndSizesAroundTheChunkLimit) {
    for (std::size_t size : {1u, 61u, 62u, 63u, 124u, 125u}) {
        std::vector<std::uint8_t> frame(2060);
        const auto input = Message(size);
        std::copy(input.begin(), input.end(), frame.begin() + 2);
        std::size_t length = frame.size() - 2;
        ASSERT_EQ(RsaEncryptPacket(kRsaModeOaep, key, frame.data() + 2, size, frame.data() + 2, &length), kRsaOk)
            << size;
        std::vector<std::uint8_t> chunks(frame.begin() + 2, frame.begin() + 2 + static_cast<long>(length));
        EXPECT_EQ(StandinDecrypt(chunks), ToHex(input) + "\n") << size;
    }
}

TEST_F(PacketCryptoFixture, ReportsErrorsWithoutWritingPastTheRoom) {
    const auto input = Message(80);
    std::vector<std::uint8_t> output(300, 0xEE);
    struct Case {
        const char* name;
        int mode;
        std::size_t capacity;
        int result;
    };
    // A capacity of 1 is short of the two-byte header; 60 holds the header but not the cipher; 132
    // holds a first chunk of at most 131 bytes but no complete second one.
    const Case cases[] = {
        {"no room for the first header", kRsaModeOaep, 1, kRsaNoRoom},
        {"no room for the first cipher", kRsaModeOaep, 60, kRsaNoRoom},
        {"no room for the second chunk", kRsaModeOaep, 132, kRsaNoRoom},
        {"unknown mode", 9, 300, kRsaUnknownMode},
    };
    for (const Case& c : cases) {
        std::fill(output.begin(), output.end(), 0xEE);
        std::size_t length = c.capacity;
        EXPECT_EQ(RsaEncryptPacket(c.mode, key, input.data(), input.size(), output.data(), &length), c.result) << c.name;
        // On failure the length keeps the capacity passed in. Bytes below the capacity may have
        // changed, so just those from it onward must still be 0xEE.
        EXPECT_EQ(length, c.capacity) << c.name;
        for (std::size_t i = c.capacity; i < output.size(); ++i) {
            ASSERT_EQ(output[i], 0xEE) << c.name << " wrote past the room at " << i;
        }
    }
    // Empty input succeeds without storing a length, so 77 stays and must not be read as a count
    // of bytes written.
    std::size_t untouched = 77;
    EXPECT_EQ(RsaEncryptPacket(kRsaModeOaep, key, input.data(), 0, output.data(), &untouched), kRsaOk);
    EXPECT_EQ(untouched, 77u);
}

TEST_F(PacketCryptoFixture, LibraryPaddingModeEncrypts) {
    const auto input = Message(50);
    std::vector<std::uint8_t> output(400);
    std::size_t length = output.size();
    ASSERT_EQ(RsaEncryptPacket(kRsaModeLibraryPadding, key, input.data(), input.size(), output.data(), &length),
              kRsaOk);
    // Only a lower bound is checked: two headers make 4 bytes, and each cipher is expected to be
    // about as long as the modulus, well over 100.
    EXPECT_GT(length, 2u * 2u + 2u * 100u) << "two chunks of 42 and 8 bytes";
}

TEST(OaepEncodeSha256, SizeLimitAndLayout) {
    InitPacketCrypto();
    const std::size_t k = 128;
    // One byte over the limit, so the same buffer serves both the refused and the longest accepted
    // message.
    std::vector<std::uint8_t> message(k - kOaepOverhead + 1, 0x5A);
    std::vector<std::uint8_t> em(k);
    EXPECT_EQ(OaepEncodeSha256(message.data(), k - kOaepOverhead + 1, em.data(), k), -4);
    ASSERT_EQ(OaepEncodeSha256(message.data(), k - kOaepOverhead, em.data(), k), 0);
    // The leading byte is 1 here, where standard OAEP has 0; the decoder in Python has to agree
    // with that.
    EXPECT_EQ(em[0], 1);
    std::vector<std::uint8_t> empty(k);
    ASSERT_EQ(OaepEncodeSha256(message.data(), 0, empty.data(), k), 0);
    const std::string decoded = RunStandinPython(
        "from protocol import oaep_decode\n"
        "for line in open(sys.argv[1]):\n"
        "    em = bytes.fromhex(line.strip())\n"
        "    print('[' + oaep_decode(em, len(em)).hex() + ']')",
        ToHex(em) + "\n" + ToHex(empty) + "\n");
    // The brackets make the empty message show as "[]" rather than as a blank line.
    const std::string hex = ToHex(message.data(), k - kOaepOverhead);
    EXPECT_EQ(decoded, "[" + hex + "]\n[]\n");
}

}  // namespace
