/*
 * Feeds interface events and a confirmation answer into the dispatch code and checks the codes of
 * the client messages captured by the protocol fixture. An event goes through the global
 * WindowActions hook table into the client's functions, and TakeSentFrames hands over what was
 * sent since its last call. The hook table and the player session outlive a test, so whatever a
 * test puts into them has to be taken out again. One test looks at the hook table itself instead
 * of the messages.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "client/startup/player_links.h"
#include "client/startup/window_action_links.h"
#include "client/state/records/inventory_table.h"
#include "game/play/dialogs/confirmations.h"
#include "game/play/player/player_control.h"
#include "tests/client/support/player_hooks_reset.h"
#include "tests/client/support/protocol_fixture.h"
#include "tests/client/support/sent_frames.h"
#include "tests/support/fresh_player_session.h"
#include "ui/framework/core/ui_events.h"
#include "ui/windows/dispatch/interface_event_dispatch.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/help/appeals.h"
#include "game/state/player/player_session.h"

namespace {

// The interface's events reach the service as the client messages the
// message builders make.
class WindowActionLinksTest : public ProtocolTest {
protected:
    // The order matters: the table is saved before ConnectWindowActions changes it, and the three
    // stubs go in after that call so that they replace whatever it connected. The last call throws
    // away frames sent during setup, so a test counts only its own.
    void SetUp() override {
        ProtocolTest::SetUp();
        m_saved = WindowActions();
        ConnectWindowActions();
        Session().records.motion = &m_motion;
        WindowActions().showWindow = [](int, bool) {};
        WindowActions().isWindowShown = [](int) { return false; };
        WindowActions().systemLine = [](const char*) {};
        TakeSentFrames();
    }
    // The session holds a bare pointer to m_motion, a member of this fixture, so it is cleared
    // before the fixture object goes away.
    void TearDown() override {
        WindowActions() = m_saved;
        Session().records.motion = nullptr;
        ProtocolTest::TearDown();
    }

    // Keeps the order of sending and drops the payloads, so a test can compare a whole sequence at
    // once.
    static std::vector<int> Codes(const std::vector<SentFrame>& frames) {
        std::vector<int> codes;
        for (const SentFrame& frame : frames) codes.push_back(frame.code);
        return codes;
    }

    // Copy of the hook table as it was before connecting; TearDown writes it back.
    WindowActionHooks m_saved;
    // Position-stamped messages need the player's motion record.
    PlayerMotion m_motion;
};

TEST_F(WindowActionLinksTest, EventsBecomeTheirClientMessages) {
    // Pairs of interface event and expected client message code: event 153 must send message 135.
    const std::pair<int, int> cases[] = {{153, 135}, {154, 159}, {114, 202}, {155, 245}, {165, 138},
                                         {181, 29},  {142, 216}, {170, 113}, {143, 133}, {145, 132},
                                         {378, 72},  {141, 220}, {139, 224}};
    for (const auto& [event, code] : cases) {
        // Taking the frames inside the loop empties the capture, so the first code belongs to this
        // event and not to an earlier one.
        DispatchInterfaceEvent(UIEvent{1, 2, event, 1, 12});
        const std::vector<int> codes = Codes(TakeSentFrames());
        // Stops the test before front() is called on an empty vector. Further frames after the
        // first are allowed.
        ASSERT_FALSE(codes.empty()) << event;
        EXPECT_EQ(codes.front(), code) << event;
    }
}

TEST_F(WindowActionLinksTest, TextCommandCarriesTheCommandWord) {
    DispatchInterfaceEvent(UIEvent{1, 2, 107, 0, 0});
    const std::vector<SentFrame> frames = TakeSentFrames();
    ASSERT_EQ(frames.size(), 1u);
    // Built from the iterator range, so zero bytes in the payload do not cut the string short
    // before the search.
    const std::string payload(frames[0].payload.begin(), frames[0].payload.end());
    EXPECT_NE(payload.find("&afk"), std::string::npos);
}

TEST_F(WindowActionLinksTest, ServerQuestionAnswerCarriesTheStoredValues) {
    // The context has to be stored before the button is answered, as the answer is made from it;
    // declining context 21 sends the single message 130.
    StoreConfirmationContext(21, 1234, 5, 6);
    AnswerConfirmationButton(kConfirmDeclineButton);
    const std::vector<SentFrame> frames = TakeSentFrames();
    ASSERT_EQ(Codes(frames), std::vector<int>{130});
}

TEST_F(WindowActionLinksTest, QuiverDumpDropsOnlyFilledSlots) {
    ItemRecord arrows;
    arrows.objectRow = 7;
    // One slot is filled, so exactly one message 221 is expected; a dump that also sent empty
    // slots would give a longer list.
    StoreInventoryItem(15, arrows);
    DispatchInterfaceEvent(UIEvent{1, 2, 179, 0, 0});
    EXPECT_EQ(Codes(TakeSentFrames()), std::vector<int>{221});
    // Empties the slot again so that the arrows do not reach later tests.
    ClearInventorySlots(15, 15);
}

// Every hook the game has a function for is connected at start-up (the
// interface's readings are the hooks' own defaults, the world's and the
// player's actions come from the client); only the two values whose source
// the service never names stay at their "none".
TEST_F(WindowActionLinksTest, NoHookIsLeftDoingNothing) {
    using Same = bool (*)(const WindowActionHooks&, const WindowActionHooks&);
    // The hooks have different types, so each comparison is hidden behind one function signature
    // and all of them fit in one array.
    struct Hook {
        const char* name;
        Same same;
        bool connected;
    };
// Turns a field name into its text for the failure message and into a lambda without captures,
// which converts to the plain function pointer. The field's type must support ==.
#define HOOK(field, connected) {#field, [](const WindowActionHooks& a, const WindowActionHooks& b) { return a.field == b.field; }, connected}
    const Hook hooks[] = {
        HOOK(sendRequest, true),          HOOK(sendTextCommand, true),     HOOK(sendChatLine, true),
        HOOK(interactKeyword, true),      HOOK(draggedInventorySlot, true), HOOK(cancelDrag, true),
        HOOK(setModalFlag, true),         HOOK(setMapPosition, true),       HOOK(siegeAmmunition, true),
        HOOK(selectedListRow, true),      HOOK(championSelection, true),    HOOK(championSubclass, true),
        HOOK(askDeleteQuest, true),       HOOK(nameListEntry, true),        HOOK(refreshTrainerWindow, true),
        HOOK(sendSelectedTitle, true),    HOOK(keepUpgradeChoice, true),    HOOK(emblemChoice, true),
        HOOK(playerZonePosition, true),   HOOK(playerRealm, true),
        HOOK(serverRuleType, true),       HOOK(playerDead, true),           HOOK(playerName, true),
        HOOK(itemName, true),             HOOK(quiverSlotFilled, true),     HOOK(merchantItemUsable, true),
        HOOK(toggleAttackMode, true),     HOOK(toggleSitting, true),        HOOK(autoFollow, true),
        HOOK(cycleCompassMode, true),     HOOK(targetGroupMember, true),    HOOK(targetPet, true),
        HOOK(siegeWeaponId, false),       HOOK(championTrainerLine, false),
    };
#undef HOOK
    // A default-built table is the measure: a hook counts as connected when it differs from its
    // default here.
    const WindowActionHooks unconnected{};
    // Passes when "same as default" and "connected" are opposites: sendRequest must differ from
    // its default, siegeWeaponId must equal it.
    for (const Hook& hook : hooks) EXPECT_NE(hook.same(WindowActions(), unconnected), hook.connected) << hook.name;
}

// The sit and attack-mode buttons reach the service through the player's own
// actions.
TEST_F(WindowActionLinksTest, SitAndAttackButtonsBecomeTheirClientMessages) {
    // The fixture connects only the window actions; these two buttons also need the player's hooks
    // and a state record.
    ConnectPlayerHooks();
    PlayerState state;
    Session().records.state = &state;
    DispatchInterfaceEvent(UIEvent{1, 2, 103, 0, 0});
    DispatchInterfaceEvent(UIEvent{1, 2, 100, 0, 0});
    // Event 103 gives message 199 and event 100 gives 116, in the order dispatched.
    EXPECT_EQ(Codes(TakeSentFrames()), (std::vector<int>{199, 116}));
    // The pointer leads to a local variable, so it is cleared before the session is renewed and
    // the test returns.
    Session().records.state = nullptr;
    FreshPlayerSession();
    DisconnectPlayerHooks();
}

}  // namespace
