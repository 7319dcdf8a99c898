#include <gtest/gtest.h>

#include "client/startup/player_links.h"
#include "client/state/client_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/quick_binds.h"
#include "tests/client/support/player_hooks_reset.h"
#include "ui/manager/calls/ifm_quick_binds.h"

namespace {

class PlayerLinksTest : public ::testing::Test {
protected:
    void TearDown() override {
        DisconnectPlayerHooks();
        QuickBinds() = QuickBindTable{};
        GameState = kStateFrontEnd;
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
    QuickBinds() = QuickBindTable{};
    ValidateQuickBinds();
    EXPECT_EQ(FindQuickBind(30, 4, kQuickBindCount), -1);
}

}  // namespace
