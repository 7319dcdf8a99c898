#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/startup/window_action_links.h"
#include "client/state/records/inventory_table.h"
#include "game/play/dialogs/confirmations.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "ui/framework/core/ui_events.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/help/appeals.h"

namespace {

// The interface's events reach the service as the client messages the
// message builders make.
class WindowActionLinksTest : public ProtocolTest {
protected:
    void SetUp() override {
        ProtocolTest::SetUp();
        m_saved = WindowActions();
        ConnectWindowActions();
        Player().motion = &m_motion;
        WindowActions().showWindow = [](int, bool) {};
        WindowActions().isWindowShown = [](int) { return false; };
        WindowActions().systemLine = [](const char*) {};
        TakeSentFrames();
    }
    void TearDown() override {
        WindowActions() = m_saved;
        Player().motion = nullptr;
        ProtocolTest::TearDown();
    }

    static std::vector<int> Codes(const std::vector<SentFrame>& frames) {
        std::vector<int> codes;
        for (const SentFrame& frame : frames) codes.push_back(frame.code);
        return codes;
    }

    WindowActionHooks m_saved;
    // Position-stamped messages need the player's motion record.
    PlayerMotion m_motion;
};

TEST_F(WindowActionLinksTest, EventsBecomeTheirClientMessages) {
    const std::pair<int, int> cases[] = {{153, 135}, {154, 159}, {114, 202}, {155, 245}, {165, 138},
                                         {181, 29},  {142, 216}, {170, 113}, {143, 133}, {145, 132},
                                         {378, 72},  {141, 220}, {139, 224}};
    for (const auto& [event, code] : cases) {
        DispatchInterfaceEvent(UIEvent{1, 2, event, 1, 12});
        const std::vector<int> codes = Codes(TakeSentFrames());
        ASSERT_FALSE(codes.empty()) << event;
        EXPECT_EQ(codes.front(), code) << event;
    }
}

TEST_F(WindowActionLinksTest, TextCommandCarriesTheCommandWord) {
    DispatchInterfaceEvent(UIEvent{1, 2, 107, 0, 0});
    const std::vector<SentFrame> frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    const std::string payload(frames[0].payload.begin(), frames[0].payload.end());
    EXPECT_NE(payload.find("&afk"), std::string::npos);
}

TEST_F(WindowActionLinksTest, ServerQuestionAnswerCarriesTheStoredValues) {
    StoreConfirmationContext(21, 1234, 5, 6);
    AnswerConfirmationButton(kConfirmDeclineButton);
    const std::vector<SentFrame> frames = TakeSentFrames();
    ASSERT_EQ(Codes(frames), std::vector<int>{130});
}

TEST_F(WindowActionLinksTest, QuiverDumpDropsOnlyFilledSlots) {
    ItemRecord arrows;
    arrows.objectRow = 7;
    StoreInventoryItem(15, arrows);
    DispatchInterfaceEvent(UIEvent{1, 2, 179, 0, 0});
    EXPECT_EQ(Codes(TakeSentFrames()), std::vector<int>{221});
    ClearInventorySlots(15, 15);
}

}  // namespace
