/*
 * Runs typed chat commands and lines made by the interface through the connected hooks and checks
 * the frames that reach the service. Commands go out as text, apart from those the client handles
 * itself, such as a merchant purchase or quitting offline. The connection mode decides between
 * sending and acting locally, so the tests set it before running a command.
 */
#include <string>
#include <vector>

#include "client/net/link_settings.h"
#include "client/startup/chat_links.h"
#include "client/startup/interface_links.h"
#include "client/state/client_state.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "ui/manager/calls/ifm_items.h"
#include "ui/manager/core/manager_hooks.h"
#include "ui/windows/commands/chat_command.h"
#include "ui/windows/commands/command_hooks.h"
#include "game/state/player/player_session.h"

namespace {

class CommandLinks : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        ConnectInterfaceHooks();
        // Discards whatever set-up sent, so that the frame counts in the tests cover their own
        // commands.
        TakeSentFrames();
    }
    void TearDown() override {
        // The hooks are process-wide; empty ones keep later tests from reaching the client through
        // them.
        SetCommandHooks(CommandHooks{});
        Client().run.quitRequested = 0;
        ProtocolTest::TearDown();
    }
};

TEST_F(CommandLinks, TypedCommandsReachTheServiceAsTextCommands) {
    ConnectionMode = kConnectionOnline;
    RunChatCommand("&gc edit 3 dues 5 gold", false);
    RunChatCommand("&sit", false);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(frames[0].code, 175);
    // The text starts after 8 bytes of payload and includes its closing zero, which has to be
    // appended because a string built from a literal leaves it out. The word "dues" goes out as
    // "due", while the rest of the line is unchanged.
    EXPECT_EQ(std::string(frames[0].payload.begin() + 8, frames[0].payload.end()), std::string("&gc edit 3 due 5 gold") + '\0');
    EXPECT_EQ(std::string(frames[1].payload.begin() + 8, frames[1].payload.end()), std::string("&sit") + '\0');
}

TEST_F(CommandLinks, TheInterfacesGeneratedLinesGoOutAsCommands) {
    ConnectChatHooks();
    ConnectionMode = kConnectionOnline;
    // The interface writes its commands with a slash; they must leave with an ampersand, as typed
    // commands do.
    for (const char* line : {"/settitle", "/gc info 2"}) GetManagerHooks().sendTypedLine(line, 2);
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 2u);
    EXPECT_EQ(std::string(frames[0].payload.begin() + 8, frames[0].payload.end()), std::string("&settitle") + '\0');
    EXPECT_EQ(std::string(frames[1].payload.begin() + 8, frames[1].payload.end()), std::string("&gc info 2") + '\0');
}

TEST_F(CommandLinks, MerchantBuyAndOfflineQuitUseTheClient) {
    ConnectionMode = kConnectionOnline;
    // The typed line gives just the count, 4, so the dragged item is set up beforehand.
    RecordedInterfaceItemCalls().dragKind = 6;
    RecordedInterfaceItemCalls().dragSlot = 12;
    PlayerMotion motion;
    PlayerMotion* before = Session().records.motion;
    // The session points at a local object here, so the former pointer is put back as soon as the
    // command has run.
    Session().records.motion = &motion;
    RunChatCommand("&mbuy 4", false);
    Session().records.motion = before;
    const auto frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].code, 120);
    EXPECT_EQ(frames[0].payload[12], 4) << "the count";
    // Offline there is no service to ask, so quitting sets the client's own flag and sends no
    // frame.
    ConnectionMode = kConnectionOffline;
    RunChatCommand("&q", false);
    EXPECT_EQ(Client().run.quitRequested, 1);
    EXPECT_TRUE(TakeSentFrames().empty());
}

}  // namespace
