// The character selection screen over the demo's pre-game templates, without
// a renderer: the results its events and typed characters give the loop.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "tests/ui/pregame/pregame_install.h"
#include "ui/pregame/screens/character_select_screen.h"
#include "ui/windows/options/pregame_options_window.h"
#include "util/folders/data_folders.h"
#include "util/ini/ini_file.h"
#include "ui/pregame/screens/pregame_keys.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/pregame/slots/slot_summary.h"

namespace {

// Where the demo templates put the controls clicked here.
constexpr int kDelete[] = {839, 648};
constexpr int kDeleteConfirm[] = {457, 416};
constexpr int kRealm[] = {160, 710};
constexpr int kOptions[] = {30, 705};
// The options window sits at (137, 109): its Cancel and Accept buttons and,
// without shader support, its figure-version link.
constexpr int kOptionsCancel[] = {747, 632};
constexpr int kOptionsAccept[] = {827, 632};
constexpr int kFigureVersionLink[] = {172, 297};

class CharacterSelect : public PregameInstallTest {
protected:
    void TearDown() override {
        Pregame_DestroyCharacterSelect();
        Pregame_SetServerRuleType(0);
        Pregame_SetOptionsEnvironment(PregameOptionsEnvironment{});
    }
    // Escapes until the screen quits; the number of presses it took.
    static int EscapesToQuit() {
        for (int presses = 1; presses <= 6; ++presses) {
            Pregame_KeyChar(27);
            if (Frame() == kSelectQuit) return presses;
        }
        return 0;
    }

    static SlotSummary Named(const char* name) {
        SlotSummary summary;
        std::snprintf(summary.name, sizeof summary.name, "%s", name);
        std::snprintf(summary.className, sizeof summary.className, "%s", "Armsman");
        summary.level = 5;
        return summary;
    }
    static void Click(const int (&point)[2]) {
        Pregame_CharSelectMouseEvent(point[0], point[1], 0);
        Pregame_CharSelectMouseEvent(point[0], point[1], 3);
        Pregame_CharSelectMouseEvent(point[0], point[1], 4);
    }
    static void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) Pregame_KeyChar(*c);
    }
    static int Frame() { return Pregame_UpdateCharacterSelect(1.0f); }

    PregameScreens screens_;

};

// The selected slot's character may arrive after the screen is up: it is
// selected then, and its figure is asked for; before, there is nothing to
// show.
TEST_F(CharacterSelect, TheSelectedCharacterArrivingLateIsSelected) {
    ASSERT_EQ(Pregame_CreateCharacterSelect(0, 1), 1);
    EXPECT_EQ(Frame(), kSelectNothing) << "no summary yet";
    const SlotSummary hero = Named("Hero");
    Pregame_SetSlotSummary(0, &hero);
    EXPECT_EQ(Frame(), kSelectFigureChanged);
    EXPECT_EQ(Frame(), kSelectNothing);
}

TEST_F(CharacterSelect, EscapeAsksAndASecondEscapeQuits) {
    Pregame_CreateCharacterSelect(0, 1);
    Frame();
    Pregame_KeyChar(27);
    EXPECT_EQ(Frame(), kSelectNothing);
    Pregame_KeyChar(27);
    EXPECT_EQ(Frame(), kSelectQuit);
}

// Deleting needs Y, E and S in this order, in either case; the confirm
// button does nothing before.
TEST_F(CharacterSelect, DeletionNeedsYesTypedInOrder) {
    Pregame_CreateCharacterSelect(0, 1);
    const SlotSummary hero = Named("Hero");
    Pregame_SetSlotSummary(0, &hero);
    EXPECT_EQ(Frame(), kSelectFigureChanged);
    for (const char* typed : {"", "Y", "YS", "SEY"}) {
        Click(kDelete);
        Frame();
        Type(typed);
        Click(kDeleteConfirm);
        EXPECT_EQ(Frame(), kSelectNothing) << typed;
        Pregame_KeyChar(27);
        Frame();
    }
    Click(kDelete);
    Frame();
    Type("ySeS");
    Click(kDeleteConfirm);
    EXPECT_EQ(Frame(), kSelectDelete);
}

// A realm holding a character keeps the player in it, unless the service's
// rules let characters of several realms be played.
TEST_F(CharacterSelect, ARealmWithACharacterGreysTheRealmChange) {
    struct Case {
        int rule;
        bool named;
        int result;
    };
    for (const Case& c : {Case{0, true, kSelectNothing}, Case{0, false, kSelectChangeRealm},
                          Case{1, true, kSelectChangeRealm}, Case{3, true, kSelectChangeRealm},
                          Case{2, true, kSelectNothing}}) {
        Pregame_SetServerRuleType(c.rule);
        Pregame_CreateCharacterSelect(0, 1);
        const SlotSummary summary = c.named ? Named("Hero") : SlotSummary{};
        Pregame_SetSlotSummary(1, &summary);
        Frame();
        Click(kRealm);
        EXPECT_EQ(Frame(), c.result) << "rule " << c.rule << (c.named ? ", a character" : ", none");
        Pregame_DestroyCharacterSelect();
    }
}

// Esc closes what the options opened, innermost first, before it asks to
// quit: the figure-version window, then the options window.
TEST_F(CharacterSelect, EscapeClosesTheOptionsBeforeAskingToQuit) {
    PregameOptionsEnvironment environment;
    environment.hardwareFigures = true;
    Pregame_SetOptionsEnvironment(environment);
    Pregame_CreateCharacterSelect(0, 1);
    Frame();
    Click(kOptions);
    EXPECT_EQ(Frame(), kSelectNothing);
    Click(kFigureVersionLink);
    EXPECT_EQ(Frame(), kSelectNothing);
    EXPECT_EQ(EscapesToQuit(), 4);
}

// Accept stores the figure versions and asks for the figure again; Cancel
// only closes. Either way the options are closed afterwards.
TEST_F(CharacterSelect, OptionsAcceptAndCancel) {
    const std::string user = GetFolderPath(kUserFolder, "user.dat");
    for (const bool accept : {false, true}) {
        Pregame_CreateCharacterSelect(0, 1);
        Frame();
        Click(kOptions);
        Frame();
        Click(accept ? kOptionsAccept : kOptionsCancel);
        EXPECT_EQ(Frame(), accept ? kSelectFigureChanged : kSelectNothing) << accept;
        int version = -1;
        EXPECT_EQ(IniGetInt(user.c_str(), "character_version", "0-0", &version, -1, false), accept ? 1 : 0)
            << accept;
        EXPECT_EQ(EscapesToQuit(), 2) << accept;
        Pregame_DestroyCharacterSelect();
    }
}

}  // namespace
