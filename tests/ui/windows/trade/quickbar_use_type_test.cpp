#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/state/player/player_session.h"
#include "tests/support/fresh_player_session.h"
#include "tests/support/game_interface.h"
#include "ui/manager/core/interface_manager.h"
#include "ui/windows/dispatch/window_actions.h"
#include "ui/windows/quickbar/quickbar_use.h"

namespace {

// A backpack item used from a quick bar goes out with the use type the use
// keys chose while their countdown runs, and as a plain use (0) after it.
TEST(QuickbarItemUse, SendsTheUseTypeOfTheUseKeysWhileTheirCountdownRuns)
{
    auto spManager = MakeGameInterface();
    static std::vector<std::string> s_kSent;
    s_kSent.clear();
    const WindowActionHooks kSaved = WindowActions();
    WindowActions().sendRequest = [](WindowRequest eRequest, const WindowRequestValues& kValues) {
        s_kSent.push_back(std::to_string(eRequest) + " " + std::to_string(kValues.a) + " " +
                          std::to_string(kValues.b));
    };
    spManager->SetQuickbarSlot(2, 0, InterfaceManager::kDragKindItem, 41, false, nullptr, 0);
    struct Case {
        int iMode;
        int iCountdown;
    };
    for (const Case kCase : {Case{2, 500}, Case{1, 1}, Case{2, 0}}) {
        Session().controlStep.useMode = kCase.iMode;
        Session().controlTimers.use = kCase.iCountdown;
        UseQuickbarKey(0, 0, 2);
    }
    WindowActions() = kSaved;
    FreshPlayerSession();
    EXPECT_EQ(s_kSent, (std::vector<std::string>{"113 41 2", "113 41 1", "113 41 0"}));
}

}  // namespace
