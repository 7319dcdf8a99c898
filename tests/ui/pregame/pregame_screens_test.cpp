// The owner of the pre-game screens over the demo's pre-game set, without a
// renderer: the screens live in it and go with it, and no screen is made
// while no owner lives, so none is left for the process's exit to free.

#include <gtest/gtest.h>

#include "tests/ui/pregame/pregame_install.h"
#include "ui/pregame/creation/creation_choices.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/pregame/screens/creation_screen.h"
#include "ui/pregame/screens/loading_screen.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/pregame/screens/realm_selection_screen.h"

namespace {

class PregameScreensOwner : public PregameInstallTest {
protected:
    void TearDown() override { CreationChoicesOf(1) = CreationChoices{}; }

    // Builds the five screens; how many were made.
    static int BuildAll() {
        int made = Pregame_CreateLoginScreen("1.18", "", "", 0) + Pregame_CreateRealmSelection() +
                   Pregame_CreateCharacterSelect(0, 1) + Pregame_CreateCharacterCreation(1, false);
        Pregame_CreateLoadingScreen();
        return made + (LoadingScreenUp() ? 1 : 0);
    }
    // The loading screen always names what loads ("Loading..." at least).
    static bool LoadingScreenUp() { return !Pregame_GetLoadingScreenTexts().name.empty(); }
    // Which of the five screens the pre-game calls find.
    static void ExpectScreens(bool up) {
        EXPECT_EQ(Pregame_GetLoginMode() != 0, up) << "log-in";
        EXPECT_EQ(RealmSelectionKeyChar(' '), up) << "realm selection";
        EXPECT_EQ(Pregame_GetSelectedSlot(nullptr) != -1, up) << "character selection";
        EXPECT_EQ(Pregame_CreationPage() != -1, up) << "creation";
        EXPECT_EQ(LoadingScreenUp(), up) << "loading";
    }
};

TEST_F(PregameScreensOwner, EveryScreenGoesWithItsOwner) {
    {
        const PregameScreens screens;
        ASSERT_EQ(LivePregameScreens(), &screens);
        ASSERT_EQ(BuildAll(), 5);
        ExpectScreens(true);
    }
    EXPECT_EQ(LivePregameScreens(), nullptr);
    ExpectScreens(false);
    // A new owner starts empty: nothing of the last one's screens is left.
    const PregameScreens next;
    ExpectScreens(false);
}

TEST_F(PregameScreensOwner, WithoutAnOwnerNoScreenIsMade) {
    ASSERT_EQ(LivePregameScreens(), nullptr);
    EXPECT_EQ(BuildAll(), 0);
    ExpectScreens(false);
    const PregameScreens screens;
    ExpectScreens(false);
}

}  // namespace
