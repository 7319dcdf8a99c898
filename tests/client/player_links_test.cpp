#include <gtest/gtest.h>

#include "client/startup/player_links.h"
#include "client/state/client_state.h"
#include "game/play/input/interface_hooks.h"
#include "game/play/input/mouse_input.h"
#include "game/play/input/quick_binds.h"
#include "game/state/notices/service_hooks.h"
#include "game/state/notices/system_line.h"
#include "game/play/player/player_control.h"
#include "game/state/relations/object_relations.h"
#include "ui/manager/calls/ifm_quick_binds.h"

namespace {

class PlayerLinksTest : public ::testing::Test {
protected:
    void TearDown() override {
        Interface() = InterfaceHooks{};
        Service() = ServiceHooks{};
        Relations() = RelationSources{};
        SetSystemLineSink(nullptr);
        SetFlyingAllowed(nullptr);
        SetMouseScreenHandler(nullptr);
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
