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

// A quick bind made in one world session is fetched back from the
// interface's copy at the next world entry instead of being lost.
TEST_F(PlayerLinksTest, QuickBindsOutliveTheWorldEntryThatRefetchesThem) {
    ConnectPlayerHooks();
    SetQuickBind(1, 2, 3, 30, 4);
    QuickBinds() = QuickBindTable{};
    ValidateQuickBinds();
    const int n = FindQuickBind(30, 4, kQuickBindCount);
    ASSERT_GE(n, 0);
    EXPECT_EQ(QuickBinds()[n].bank, 2);
    EXPECT_EQ(QuickBinds()[n].slot, 3);
    EXPECT_EQ(QuickBinds()[n].quickbar, 1);
}

}  // namespace
