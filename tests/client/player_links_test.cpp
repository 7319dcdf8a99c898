#include <gtest/gtest.h>

#include <cstdio>

#include "client/startup/player_links.h"
#include "client/state/client_state.h"
#include "client/state/records/inventory_table.h"
#include "game/play/input/input_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/quick_binds.h"
#include "tests/client/support/player_hooks_reset.h"
#include "ui/manager/calls/ifm_commands.h"
#include "ui/manager/calls/ifm_quick_binds.h"
#include "ui/windows/chat/chat_output.h"
#include "ui/windows/chat/command_history.h"

namespace {

class PlayerLinksTest : public ::testing::Test {
protected:
    void TearDown() override {
        DisconnectPlayerHooks();
        Input().quickBinds = QuickBindTable{};
        Client().run.gameState = kStateFrontEnd;
    }
};

// Quick binds are kept by the interface manager, which saves them with the
// character's layout file and holds them again once the next world entry has
// read it; the table itself is tested with the manager.
TEST_F(PlayerLinksTest, QuickBindsAreKeptByTheInterface) {
    ConnectPlayerHooks();
    EXPECT_EQ(Interface().storeQuickBinds, &IFM_SetQuickBinds);
    EXPECT_EQ(Interface().fetchQuickBinds, &IFM_GetQuickBinds);
    // Without an interface nothing is kept.
    SetQuickBind(1, 2, 3, 30, 4);
    Input().quickBinds = QuickBindTable{};
    ValidateQuickBinds();
    EXPECT_EQ(FindQuickBind(30, 4, kQuickBindCount), -1);
}

// The chat-line and reply keys read the chat's history and reply names
// (with the advice mark), the craft and information keys the interface's
// selection and the backpack's item names.
TEST_F(PlayerLinksTest, CommandKeysReadTheChatAndTheSelection) {
    ConnectPlayerHooks();
    InterfaceHooks& ui = Interface();
    AddCommandHistory("/s well met");
    EXPECT_EQ(ui.chatHistoryLine(0), "/s well met");
    EXPECT_EQ(ui.chatHistoryLine(10), "");

    const ReplyNameList savedNames = ReplyNames();
    std::snprintf(ReplyNames()[1].name, ReplyName::kSize, "%s", "Brin");
    ReplyNames()[1].fromKind9 = 1;
    ReplyNames()[2] = ReplyName{};
    bool advice = false;
    EXPECT_EQ(ui.replyName(1, &advice), "Brin");
    EXPECT_TRUE(advice);
    EXPECT_EQ(ui.replyName(2, &advice), "");
    EXPECT_FALSE(advice);
    EXPECT_EQ(ui.replyName(3, &advice), "");
    ReplyNames() = savedNames;

    ScreenSelection() = ScreenSelectionRecord{5, 12};
    std::snprintf(Inventory().inventory[23].name, sizeof Inventory().inventory[23].name, "%s", "Iron Ore");
    int kind = 0;
    EXPECT_EQ(ui.selectedObject(&kind), 12);
    EXPECT_EQ(kind, 5);
    EXPECT_EQ(ui.backpackItemName(12), "Iron Ore");
    EXPECT_EQ(ui.backpackItemName(13), "");
    ScreenSelection() = ScreenSelectionRecord{};
    Inventory() = InventoryTable{};
}

}  // namespace
