/*
 * Checks the chat functions that act on whichever interface is current: paging the two panes,
 * choosing a tab and reading the filters. The paging test swaps in a recording handler, while the
 * others go through the demo's real chat window. The last test runs with no interface and expects
 * neutral results.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/manager/calls/ifm_chat_panes.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/chat/chat_pane_calls.h"
#include "ui/windows/chat/chat_window.h"

namespace {

class ChatPaneCallsTest : public DemoInterfaceTest {
protected:
    void TearDown() override {
        // Handlers set with SetChatPaneCalls are not part of the fixture and would reach later
        // tests, so the chat ones are connected again here.
        ConnectChatPaneCalls();
        DemoInterfaceTest::TearDown();
    }
    ChatWindow& Chat() {
        auto* chat = dynamic_cast<ChatWindow*>(manager->GetTemplateWindow(kWindowChat));
        EXPECT_NE(chat, nullptr);
        return *chat;
    }
};

// The recording lambda captures nothing and needs a place it can reach by name. The list lasts
// between tests, hence the clear before use.
std::vector<std::string>& Pages() {
    static std::vector<std::string> pages;
    return pages;
}

TEST_F(ChatPaneCallsTest, EachPagerMovesItsPaneItsWay) {
    Pages().clear();
    ChatPaneCalls calls;
    calls.pagePane = [](UIWindowBase&, int pane, bool forward) {
        Pages().push_back(std::to_string(pane) + (forward ? " down" : " up"));
    };
    SetChatPaneCalls(calls);
    IFM_ChatPageUp();
    IFM_ChatPageDown();
    IFM_ChatPane2PageUp();
    IFM_ChatPane2PageDown();
    EXPECT_EQ(Pages(), (std::vector<std::string>{"0 up", "0 down", "1 up", "1 down"}));
}

TEST_F(ChatPaneCallsTest, TabsAreChosenWithinZeroToFour) {
    ChatWindow& chat = Chat();
    chat.SetTabOutputChannel(3, 7);
    IFM_SelectChatTab(3);
    EXPECT_EQ(chat.GetCurrentTab(), 3);
    EXPECT_EQ(IFM_GetChatTabFlag(), 7) << "the current tab's value";
    // Starting from tab 3 shows that a bad index is ignored; clamping would give 0 or 4.
    for (int refused : {-1, 5, 99}) {
        IFM_SelectChatTab(refused);
        EXPECT_EQ(chat.GetCurrentTab(), 3) << refused;
    }
    IFM_SelectChatTab(0);
    EXPECT_EQ(chat.GetCurrentTab(), 0);
}

TEST_F(ChatPaneCallsTest, FiltersOffAreTheClearFlags) {
    ChatWindow::KindFlags flags{};
    flags[0] = 1;
    flags[5] = 1;
    flags[15] = 1;
    Chat().SetSystemFilters(flags);
    std::uint8_t off[kChatFilterFlags];
    // 7 is neither possible result, so a byte the call fails to write is noticed.
    std::fill(std::begin(off), std::end(off), 7);
    ASSERT_EQ(IFM_GetChatFiltersOff(off), 1);
    for (int i = 0; i < kChatFilterFlags; ++i) EXPECT_EQ(off[i], flags[static_cast<std::size_t>(i)] ? 0 : 1) << i;
}

TEST(ChatPaneCallsWithoutAnInterface, GiveNeutralResults) {
    ASSERT_EQ(InterfaceManager::Current(), nullptr);
    IFM_ChatPageUp();
    IFM_ChatPane2PageDown();
    IFM_SelectChatTab(2);
    EXPECT_EQ(IFM_GetChatTabFlag(), 0);
    std::uint8_t off[kChatFilterFlags] = {9};
    EXPECT_EQ(IFM_GetChatFiltersOff(off), 0);
    EXPECT_EQ(off[0], 9) << "nothing is written";
}

}  // namespace
