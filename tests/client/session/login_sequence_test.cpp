/*
 * Table-driven checks of three client helpers used around login: the region a realm slot leads to,
 * the text for a refused login, and the error screen. The refusal text and the error screen work
 * through shared state: the refusal test feeds its inputs in through Replies(), and the screen is
 * judged by what it leaves in the debug log. Tests that change such state put it back before they
 * end, since later tests in the same process read it too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/main_loop/main_window.h"
#include "client/session/login_sequence.h"
#include "client/state/service_replies.h"
#include "platform/window/key_codes.h"
#include "platform/window/key_state.h"
#include "tests/client/session/world_install.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/pregame_screens.h"

namespace {

TEST(JoinRegion, HoldingRegionsGiveTheRealmsHomeRegion) {
    struct Case {
        int slotRegion;
        int realm;
        int entered;
    };
    // Slot regions 245, 248, 250, 251, 252 and 253 are replaced by a region chosen from the realm:
    // 1 gives 1, 2 gives 100, 3 gives 200, and realms outside 1 to 3 give 1. So slot region 248
    // with realm 2 enters 100. The neighbours 244, 249 and 254 pass through unchanged, as does 0.
    const std::vector<Case> cases = {
        {7, 1, 7},     {244, 2, 244}, {245, 1, 1},   {248, 2, 100}, {249, 3, 249}, {250, 3, 200},
        {253, 2, 100}, {254, 3, 254}, {251, 0, 1},   {252, 4, 1},   {0, 3, 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JoinRegion(c.slotRegion, c.realm), c.entered) << c.slotRegion << " realm " << c.realm;
    }
}

TEST(LoginRefusal, TheFirstMatchingTextWins) {
    struct Case {
        std::int32_t reason;
        std::int32_t keyRefusal;
        const char* text;
    };
    // The pairs fix the order of the checks. Reasons 1 and 3 win over a key refusal, but a key
    // refusal wins over reason 6: {6, 1} gives the version text and {6, 0} the account text.
    // Reasons without a text of their own, such as 4 and 14, fall through to the general one.
    const std::vector<Case> cases = {
        {1, 1, "Your Password is Incorrect!"},
        {3, 1, "The Authorization Server is Unavailable!"},
        {5, 0, "You do not have the latest version!"},
        {6, 1, "You do not have the latest version!"},
        {0, 1, "You do not have the latest version!"},
        {6, 0, "Error Accessing User Account!"},
        {12, 0, "Too many Players are logged in.  Please try later."},
        {17, 0, "Your account is being logged out!  Try back in 1 minute."},
        {18, 0, "You have not been invited to join this server type."},
        {4, 0, "Service not Available."},
        {14, 0, "Service not Available."},
    };
    for (const Case& c : cases) {
        Replies().login.loginRefusalReason = c.reason;
        Replies().login.keyExchangeRefusal = c.keyRefusal;
        EXPECT_STREQ(LoginRefusalText(), c.text) << c.reason << " " << c.keyRefusal;
    }
    Replies().login.loginRefusalReason = 0;
    Replies().login.keyExchangeRefusal = 0;
}

// The screen is gone once the key was hit; each line it showed is in debug.log.
TEST(ErrorScreen, ShowsTheLinesOfItsReasonOrItsTextUntilEscape) {
    const PregameScreens screens;
    struct Case {
        int reason;
        const char* text;
        std::vector<std::string> lines;
    };
    const std::vector<Case> cases = {
        {1, nullptr, {"An error has occured", "and you were unable to connect."}},
        {2, nullptr,
         {"You have gone linkdead:", "Your client stopped receiving messages from the server.",
          "You have been disconnected."}},
        {5, nullptr, {"An error has occured:", "The server has closed your connection.", "You have been disconnected."}},
        {6, nullptr, {"You cannot connect to two realms on the same server."}},
        {7, nullptr, {"Your quicklogin character could not be found."}},
        {14, nullptr, {"The destination zone could not be loaded."}},
        {3, nullptr, {"An error has occurred."}},
        {0, "Locked for a while.", {"Locked for a while."}},
    };
    // Held down for the whole loop, so a wait for the key ends without anyone at the keyboard.
    SetKeyDown(VK_ESCAPE, true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        // A new install for each case, because the comparison below takes the whole log and lines
        // from an earlier case would break it.
        const WorldInstall install("");
        ShowErrorScreen(c.reason, c.text);
        std::string expected;
        for (const std::string& line : c.lines) expected += line + "\n";
        expected += "\nHit ESC to exit game.\n";
        EXPECT_EQ(install.DebugLogText(), expected);
        EXPECT_TRUE(Pregame_LoadingText().empty());
    }
    SetKeyDown(VK_ESCAPE, false);
}

TEST(ErrorScreen, WithoutAMainWindowItDoesNotWaitForAKey) {
    const PregameScreens screens;
    // Stops the test here if a window exists, since escape is not held down and the screen could
    // then wait for a key that never comes.
    ASSERT_EQ(MainWindowHandle, nullptr);
    const WorldInstall install("");
    ShowErrorScreen(2);
    EXPECT_TRUE(install.DebugLogText().ends_with("\nHit ESC to exit game.\n"));
}

}  // namespace
