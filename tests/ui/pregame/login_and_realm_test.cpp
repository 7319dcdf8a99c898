// The login and realm selection screens over the demo's pre-game set,
// without a renderer: typed fields, focus, the save box and the realm
// choice.

#include <gtest/gtest.h>

#include <string>

#include "tests/ui/pregame/pregame_install.h"
#include "ui/pregame/screens/login_screen.h"
#include "ui/pregame/screens/pregame_keys.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/pregame/screens/realm_selection_screen.h"

namespace {

class LoginAndRealm : public PregameInstallTest {
protected:
    void TearDown() override {
        Pregame_DestroyLoginScreen();
        Pregame_DestroyRealmSelection();
    }

    // A login screen with its fields live.
    static void OpenLogin(int saveinfo = 1) {
        ASSERT_EQ(Pregame_CreateLoginScreen("1.18", "", "", saveinfo), 1);
        Pregame_ActivateLoginFields();
    }
    static void Type(const std::string& text) {
        for (const char c : text) Pregame_LoginKeyChar(static_cast<unsigned char>(c));
    }
    static std::string Account() {
        char account[64];
        char password[64];
        Pregame_GetLoginFields(account, sizeof account, password, sizeof password);
        return account;
    }
    static std::string Password() {
        char account[64];
        char password[64];
        Pregame_GetLoginFields(account, sizeof account, password, sizeof password);
        return password;
    }
    static void Click(int x, int y) {
        Pregame_RealmSelectMouseEvent(x, y, 0);
        Pregame_RealmSelectMouseEvent(x, y, 3);
        Pregame_RealmSelectMouseEvent(x, y, 4);
    }

    PregameScreens screens_;

};

TEST_F(LoginAndRealm, FieldsTakeThirtyTwoCharactersAndSpacesAndTabMovesOn) {
    ASSERT_EQ(Pregame_CreateLoginScreen("1.18", "", "", 1), 1);
    Type("early");
    EXPECT_EQ(Account(), "") << "the splash takes no typing";
    Pregame_ActivateLoginFields();
    Type(std::string(33, 'a'));
    EXPECT_EQ(Account(), std::string(32, 'a'));
    Type("\t\bpass word");
    EXPECT_EQ(Password(), "pass word") << "Backspace on an empty field does nothing";
    Type("\b");
    EXPECT_EQ(Password(), "pass wor");
    EXPECT_EQ(Pregame_UpdateLoginScreen(-1), 0);
}

TEST_F(LoginAndRealm, EnterLogsInExceptOnQuitAndSpaceTogglesTheSaveBox) {
    struct Case {
        int tabs;
        int result;
    };
    for (const Case& c : {Case{0, 1}, Case{1, 1}, Case{2, 1}, Case{3, -1}, Case{4, 1}}) {
        OpenLogin();
        Type(std::string(static_cast<std::size_t>(c.tabs), '\t') + "\r");
        EXPECT_EQ(Pregame_UpdateLoginScreen(0), c.result) << c.tabs << " tabs";
        Pregame_DestroyLoginScreen();
    }
    OpenLogin(1);
    Type("\t\t\t\t ");
    EXPECT_EQ(Pregame_GetSaveInfo(), 0);
    Type(" ");
    EXPECT_EQ(Pregame_GetSaveInfo(), 1);
    EXPECT_EQ(Account(), "");
}

// The fields are shown texts, not controls that take the focus: a click on
// the password field leaves the focus where Tab put it.
TEST_F(LoginAndRealm, AClickOnThePasswordFieldLeavesTheFocus) {
    OpenLogin();
    for (const int kind : {0, 3, 4}) Pregame_LoginMouseEvent(460, 511, kind);
    Type("name");
    EXPECT_EQ(Account(), "name");
    EXPECT_EQ(Password(), "");
}

// An error screen adds its reason, an empty line and the way out: all stay
// in view, under the version line.
TEST_F(LoginAndRealm, TheLoadingTextShowsEveryLineAddedOnePerRow) {
    struct Case {
        const char* version;
        const char* shown;
    };
    for (const Case& c : {Case{"1.18", " Loading v. 1.18\nYour Password is Incorrect!\n\nHit ESC to exit game."},
                          Case{"", "Your Password is Incorrect!\n\nHit ESC to exit game."}}) {
        ASSERT_EQ(Pregame_CreateLoginScreen(c.version, "", "", 0), 1);
        for (const char* line : {"Your Password is Incorrect!", "", "Hit ESC to exit game."}) {
            Pregame_SetLoadingText(line);
        }
        EXPECT_EQ(Pregame_LoadingText(), c.shown) << c.version;
    }
}

TEST_F(LoginAndRealm, TheLoadingTextKeepsTheLastThirtyTwoLines) {
    ASSERT_EQ(Pregame_CreateLoginScreen("", "", "", 0), 1);
    std::string shown;
    for (int line = 0; line < 40; ++line) {
        Pregame_SetLoadingText(std::to_string(line).c_str());
        if (line >= 8) shown += (shown.empty() ? "" : "\n") + std::to_string(line);
    }
    EXPECT_EQ(Pregame_LoadingText(), shown);
}

TEST_F(LoginAndRealm, ARealmIsChosenByItsClickAndQuitQuits) {
    ASSERT_EQ(Pregame_CreateRealmSelection(), 1);
    EXPECT_EQ(Pregame_UpdateRealmSelection(1.0f), 0);
    Pregame_KeyChar('\r');
    EXPECT_EQ(Pregame_UpdateRealmSelection(1.0f), 0) << "Enter before a realm was chosen";
    Click(850, 145);
    EXPECT_EQ(Pregame_UpdateRealmSelection(1.0f), 1);
    EXPECT_EQ(Pregame_GetChosenRealm(), 3);
    EXPECT_EQ(Pregame_UpdateRealmSelection(1.0f), 0) << "the result is read once";
    Pregame_DestroyRealmSelection();

    // Quit lies inside the third realm's large hot area and still quits.
    Pregame_CreateRealmSelection();
    Click(890, 630);
    EXPECT_EQ(Pregame_UpdateRealmSelection(1.0f), 2);
}

// A realm's name button, its description button and its description text, at
// their edges, pick that realm and no neighbour.
TEST_F(LoginAndRealm, EachRealmsNameAndDescriptionPickThatRealm) {
    struct Case {
        int x, y, realm;
    };
    const Case cases[] = {
        {111, 141, 1}, {189, 159, 1}, {76, 181, 1}, {154, 199, 1}, {76, 221, 1}, {334, 419, 1},
        {502, 141, 2}, {580, 159, 2}, {435, 181, 2}, {513, 199, 2}, {435, 221, 2}, {693, 419, 2},
        {812, 141, 3}, {890, 159, 3}, {762, 181, 3}, {840, 199, 3}, {762, 221, 3}, {1020, 419, 3},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(Pregame_CreateRealmSelection(), 1);
        Click(c.x, c.y);
        EXPECT_EQ(Pregame_UpdateRealmSelection(1.0f), 1) << c.x << "," << c.y;
        EXPECT_EQ(Pregame_GetChosenRealm(), c.realm) << c.x << "," << c.y;
        Pregame_DestroyRealmSelection();
    }
}

}  // namespace
