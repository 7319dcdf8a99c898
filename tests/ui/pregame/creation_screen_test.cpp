// The character creation screen over the demo's pre-game set, without a
// renderer: name typing, the checks of Continue, the service's verdict, the
// appearance page's size lock and customising.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "engine/start/ni_engine_start.h"
#include "game/state/records/game_records.h"
#include "game/world/tables/creature_tables.h"
#include "tests/ui/pregame/pregame_install.h"
#include "ui/framework/core/ui_events.h"
#include "ui/pregame/creation/creation_choices.h"
#include "ui/pregame/screens/creation_screen.h"
#include "ui/pregame/screens/pregame_screens.h"
#include "ui/pregame/slots/slot_summary.h"

namespace {

class CreationScreen : public PregameInstallTest {
protected:
    void TearDown() override {
        Pregame_DestroyCharacterCreation();
        CreationChoicesOf(1) = CreationChoices{};
    }

    static int Frame() { return Pregame_UpdateCharacterCreation(1.0f); }
    static int Post(int event, int value = 0) {
        PostUIEvent(911, 0, event, value, 0);
        return Frame();
    }
    static void Type(const char* text) {
        for (const char* c = text; *c != '\0'; ++c) Pregame_CreationKeyChar(*c);
    }
    static std::string Name() {
        char name[100];
        Pregame_GetCreationName(name, sizeof name);
        return name;
    }
    // Ten points on each of the first three stats: the thirty points spent.
    static void SpendThePoints() {
        for (int stat = 0; stat < 3; ++stat) {
            for (int point = 0; point < 10; ++point) Post(467, stat);
        }
    }
    static int Size() {
        unsigned char choice[kAppearanceChoiceSize];
        Pregame_GetCreationChoice(choice);
        return choice[6] - 1;
    }

    PregameScreens screens_;
};

TEST_F(CreationScreen, ContinueChecksPointsAndNameThenAsksTheService) {
    ASSERT_EQ(Pregame_CreateCharacterCreation(1, false), 1);
    Frame();
    Type("a\bab1C");
    EXPECT_EQ(Name(), "Abc") << "letters only, the first upper case";
    Type("\b");
    EXPECT_EQ(Post(462), kCreationNothing) << "points left";
    SpendThePoints();
    EXPECT_EQ(Post(462), kCreationNothing) << "two letters are too short";
    Type("c");
    EXPECT_EQ(Post(462), kCreationCheckName);
    Type("defghijklmnopqrstuvwxyz");
    EXPECT_EQ(Name().size(), 19u) << "the longest name a slot keeps";

    Pregame_CreationNameResult(nullptr, 0, 1);
    Frame();
    EXPECT_EQ(Pregame_CreationPage(), 0) << "a taken name stays on the page";
    Pregame_CreationNameResult(nullptr, 0, 0);
    Frame();
    EXPECT_EQ(Pregame_CreationPage(), 1);
    EXPECT_EQ(Post(476), kCreationCreate);

    // The next visit to the realm starts afresh.
    Pregame_DestroyCharacterCreation();
    Pregame_CreateCharacterCreation(1, false);
    EXPECT_EQ(Name(), "");
}

// The class description's bracketed items are links: clicking a subclass
// shows its description, and clicking " [Auto Allocate Points]" spends the
// 30 points as the race, class and subclass recommend. The text sits at
// 730, 276 (270 by 260); the sweep clicks across it until the points are
// spent.
TEST_F(CreationScreen, TheAutoAllocateItemOfTheClassTextSpendsThePoints) {
    ASSERT_EQ(Pregame_CreateCharacterCreation(1, false), 1);
    Frame();
    ASSERT_EQ(CreationChoicesOf(1).stats.left, 30);
    bool spent = false;
    for (int pass = 0; pass < 3 && !spent; ++pass) {
        for (int y = 279; y < 536 && !spent; y += 5) {
            for (int x = 733; x < 1000 && !spent; x += 6) {
                Pregame_CreationMouseEvent(x, y, 3);
                Pregame_CreationMouseEvent(x, y, 4);
                Frame();
                spent = CreationChoicesOf(1).stats.left != 30;
            }
        }
    }
    EXPECT_TRUE(spent);
}

// After a race change the appearance page opens with the size locked:
// Random keeps it until the player unlocks the row.
TEST_F(CreationScreen, ARaceChangeLocksTheSizeOnTheAppearancePage) {
    Pregame_CreateCharacterCreation(1, false);
    Frame();
    Post(464, 2);
    Type("Hal");
    SpendThePoints();
    Post(462);
    Pregame_CreationNameResult(nullptr, 0, 0);
    Frame();
    ASSERT_EQ(Pregame_CreationPage(), 1);
    const int size = Size();
    for (int draw = 0; draw < 20; ++draw) Post(505);
    EXPECT_EQ(Size(), size);
    // Classic figures: face, hair colour and size; the size row's lock is
    // the third, at 992, 115 + 2 x 45.
    Pregame_CreationMouseEvent(996, 209, 3);
    Pregame_CreationMouseEvent(996, 209, 4);
    bool changed = false;
    for (int draw = 0; draw < 20; ++draw) {
        Post(505);
        changed = changed || Size() != size;
    }
    EXPECT_TRUE(changed);
}

TEST_F(CreationScreen, CustomisingOpensTheAppearancePageAndEndsWithDone) {
    Pregame_CreateCharacterCreation(1, true);
    SlotSummary summary;
    std::strcpy(summary.name, "Hero");
    summary.figure.model = 1;
    summary.figure.sizeChoice = 3;
    summary.figure.modelRow = 2;
    Pregame_LoadCreationFromSummary(summary);
    EXPECT_EQ(Frame(), kCreationRebuildFigure);
    EXPECT_EQ(Pregame_CreationPage(), 1);
    EXPECT_EQ(Size(), 2);
    for (int draw = 0; draw < 10; ++draw) Post(505);
    EXPECT_EQ(Size(), 2) << "customising keeps the size";
    EXPECT_EQ(Post(476), kCreationCustomised);
}

// The pre-game set with the demo's figures and their tables.
class CreationFigureCamera : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        NiStartEngine();
        install_ = std::make_unique<DemoInstallation>(
            std::string("tools/content/areas/pregame.toml tools/content/areas/figures.toml "
                        "tools/content/areas/gamedata.toml --tools ") +
            GAME_BINARY_DIR + "/tools");
    }
    static void TearDownTestSuite() {
        install_.reset();
        NiStopEngine();
    }
    void SetUp() override {
        ASSERT_TRUE(install_->built);
        ClearGameRecords();
    }
    void TearDown() override {
        Pregame_DestroyCharacterCreation();
        CreationChoicesOf(1) = CreationChoices{};
        ClearGameRecords();
    }

    PregameScreens screens_;

private:
    static inline std::unique_ptr<DemoInstallation> install_;
};

// The appearance page opens fully zoomed in on the head: the focus moves
// from the body (height 44) to between the figure's head and helmet nodes.
TEST_F(CreationFigureCamera, TheAppearancePageLooksAtTheHead) {
    ASSERT_TRUE(LoadCreatureTables(false));
    float heights[2] = {};
    for (const bool figure : {false, true}) {
        Pregame_CreateCharacterCreation(1, false);
        Pregame_UpdateCharacterCreation(1.0f);
        if (figure) {
            unsigned char choice[kAppearanceChoiceSize];
            Pregame_GetCreationChoice(choice);
            ASSERT_EQ(Pregame_ShowCreationFigure(choice), 1);
        }
        PostUIEvent(911, 0, 516, 0, 0);
        Pregame_UpdateCharacterCreation(1.0f);
        ASSERT_EQ(Pregame_CreationPage(), 1);
        float camera[3];
        ASSERT_TRUE(Pregame_GetCreationCameraPosition(camera));
        heights[figure ? 1 : 0] = camera[2];
        Pregame_DestroyCharacterCreation();
    }
    // Without a figure the camera stays on the body's focus; the demo
    // figure's head is about 17 units higher.
    EXPECT_GT(heights[1], heights[0] + 12.0f);
    EXPECT_LT(heights[1], heights[0] + 22.0f);
}

}  // namespace
