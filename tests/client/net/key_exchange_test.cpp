/*
 * Feeds key exchange replies to the dispatcher and checks what they leave in the link and in the
 * login replies. A reply is a flag byte and four version bytes; a set flag asks for a new session
 * key and cipher, which needs an imported service key. The last test draws session keys directly.
 */
#include "client/net/key_exchange.h"

#include <gtest/gtest.h>

#include <cstring>

#include "client/dispatch/server_dispatcher.h"
#include "client/net/built_in_service_key.h"
#include "client/net/link_settings.h"
#include "client/net/net_link.h"
#include "client/net/packet_crypto.h"
#include "client/net/service_key.h"
#include "client/net/stream_cipher.h"
#include "client/state/service_replies.h"
#include "tests/client/net/link_reset.h"

namespace {

// Code 34 as the pumps hand it in: through the dispatcher, which every game
// state lets it pass.
template <std::size_t N>
void Exchange(const std::uint8_t (&payload)[N]) {
    // The dispatcher takes a writable buffer, so the constant payload is copied first.
    std::uint8_t copy[N];
    std::memcpy(copy, payload, N);
    DispatchServerMessage(34, copy, static_cast<int>(N), nullptr);
}

struct KeyExchange : ::testing::Test {
    void SetUp() override {
        ResetLinkForTest();
        std::memset(Replies().login.serverVersion, 0, sizeof(Replies().login.serverVersion));
        InitPacketCrypto();
    }
    void TearDown() override { ResetLinkForTest(); }
};

TEST_F(KeyExchange, ReplyWithoutTheExchangeFlagKeepsTheLinkState) {
    for (LinkState before : {LinkState::Plain, LinkState::Cipher}) {
        ServiceLink().linkState = before;
        Replies().login.keyExchangeReplied = 0;
        // The leading 0 asks for no exchange, so only the four version bytes are stored and the
        // reply is marked as seen.
        const std::uint8_t payload[] = {0, 0x35, 1, 9, 2};
        Exchange(payload);
        EXPECT_EQ(ServiceLink().linkState, before);
        EXPECT_EQ(Replies().login.keyExchangeReplied, 1);
        EXPECT_EQ(std::memcmp(Replies().login.serverVersion, payload + 1, 4), 0);
        // Holds for the Cipher state too, as the test sets that state without installing a cipher.
        EXPECT_EQ(ServiceLink().streamCipher, nullptr);
    }
}

TEST_F(KeyExchange, ShortReplyIsIgnored) {
    // One byte short of a full reply. The set flag must not start an exchange.
    const std::uint8_t payload[] = {1, 2, 3, 4};
    Exchange(payload);
    EXPECT_EQ(Replies().login.keyExchangeReplied, 0);
    EXPECT_EQ(ServiceLink().linkState, LinkState::Plain);
}

TEST_F(KeyExchange, ExchangeInstallsAFreshCipherEachTime) {
    ServiceLink().serviceKey.reset(ImportServiceKey(kBuiltInServiceKeyBlob, kBuiltInServiceKeyBlobSize));
    // Offline, the answering frame is not sent, yet the cipher is still installed and the exchange
    // does not count as failed.
    ConnectionMode = kConnectionOffline;
    const std::uint8_t payload[] = {1, 0x34, 1, 8, 8};
    Exchange(payload);
    ASSERT_NE(ServiceLink().streamCipher, nullptr);
    EXPECT_EQ(ServiceLink().linkState, LinkState::Cipher);
    EXPECT_EQ(ServiceLink().keyExchangeFailed, 0);
    std::uint8_t first[kStreamStateSize];
    // Copied out, because the second exchange replaces the cipher.
    ServiceLink().streamCipher->CopyState(first);
    Exchange(payload);
    EXPECT_NE(std::memcmp(first, ServiceLink().streamCipher->State(), kStreamStateSize), 0);
}

TEST_F(KeyExchange, MissingServiceKeyFailsTheExchange) {
    const std::uint8_t payload[] = {1, 0x34, 1, 8, 8};
    Exchange(payload);
    EXPECT_EQ(ServiceLink().keyExchangeFailed, 1);
    // The reply counts as received even though the exchange failed, so a caller has to look at
    // keyExchangeFailed as well.
    EXPECT_EQ(Replies().login.keyExchangeReplied, 1);
    EXPECT_NE(ServiceLink().linkState, LinkState::Cipher);
}

TEST(SessionKey, SixtyFourNonZeroBytesThatDifferEachTime) {
    std::uint8_t first[kSessionKeySize];
    std::uint8_t second[kSessionKeySize];
    ASSERT_TRUE(DrawSessionKey(first));
    ASSERT_TRUE(DrawSessionKey(second));
    for (int i = 0; i < kSessionKeySize; ++i) {
        EXPECT_NE(first[i], 0);
        EXPECT_NE(second[i], 0);
    }
    EXPECT_NE(std::memcmp(first, second, kSessionKeySize), 0);
}

}  // namespace
