/*
 * Calls the senders for text commands and id lists and checks the frames they queue, byte by byte.
 * TakeSentFrames hands over what was queued since the last take, so each step sees its own frames.
 * Numbers of two bytes are expected high byte first.
 */
#include <string>
#include <vector>

#include "client/state/service_replies.h"
#include "client/messages/action_messages.h"
#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"

namespace {

using ActionMessages = ProtocolTest;

TEST_F(ActionMessages, TextCommandsKeepTheirWholeFrame) {
    SetPlayerStat(kSessionIdStat, 0x0A0B);
    const std::string text = "&say hi\nthere";
    SendTextCommand(text.c_str(), static_cast<int>(text.size()), 2, 0x0304);
    auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 175);
    // The head holds the session id, the last argument 0x0304 and then the third argument, 2.
    EXPECT_EQ(std::vector<std::uint8_t>(frames[0].payload.begin(), frames[0].payload.begin() + 5),
              (std::vector<std::uint8_t>{0x0A, 0x0B, 0x03, 0x04, 2}));
    // The text starts at byte 8 and runs to the end of the payload; its line break is sent as an
    // asterisk.
    EXPECT_EQ(std::string(frames[0].payload.begin() + 8, frames[0].payload.end()), "&say hi*there");

    const std::string longText = "&" + std::string(3000, 'x');
    SendTextCommand(longText.c_str(), static_cast<int>(longText.size()), 0, 0);
    frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    // The 3001 characters are cut so that head and text together fill 2048 bytes, which leaves
    // 2040 for the text.
    EXPECT_EQ(frames[0].payload.size(), 2048u);

    // Text that starts with a slash or a plain letter, or is empty, queues no frame.
    for (const char* local : {"/who", "plain", ""}) {
        SendTextCommand(local, static_cast<int>(std::string(local).size()), 0, 0);
    }
    EXPECT_TRUE(TakeSentFrames().empty());
}

TEST_F(ActionMessages, TextCommandWhileSeatedInTheWorld) {
    Client().run.gameState = kStateWorld;
    state_.movementMode = 6;
    SendTextCommand("]sit", 4, 0, 99);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    // In movement mode 6 the 99 passed in is replaced by 0, and byte 4 becomes 1 although the
    // caller gave 0.
    EXPECT_EQ(frames[0].payload[2], 0);
    EXPECT_EQ(frames[0].payload[3], 0);
    EXPECT_EQ(frames[0].payload[4], 1);
}

TEST_F(ActionMessages, IdListIsCutToItsFourteenSlots) {
    std::vector<std::uint8_t> ids(20);
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ids[i] = static_cast<std::uint8_t>(i + 1);
    }
    SendMsg64(ids.data(), 20, 0x0102, 0x0304, 9);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    const auto& p = frames[0].payload;
    ASSERT_EQ(p.size(), 20u);
    EXPECT_EQ(p[0], 9);
    // The count is cut along with the list. The ids fill bytes 2 to 15, so byte 15 holds the
    // fourteenth, and the two words follow from byte 16 instead of being overwritten by ids 15 to
    // 20.
    EXPECT_EQ(p[1], 14);
    EXPECT_EQ(p[15], 14);
    EXPECT_EQ(p[16], 0x01);
    EXPECT_EQ(p[17], 0x02);
    EXPECT_EQ(p[19], 0x04);
}

}  // namespace
