/*
 * Sends interface calls into a running manager and checks what comes out in its data store, its
 * windows and the recorded-call structures. The fixture builds the manager before each of its
 * tests, and the helpers read stored values back by key. Several tests make the same call
 * repeatedly, because a later call has to replace what an earlier one left behind. The final test
 * needs no manager; it works on the global client options and resets them itself.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/math/ni_vec3.h"
#include "tests/ui/manager/support/recorded_calls.h"
#include "tests/ui/windows/character/game_windows_fixture.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/draw/screen_image.h"
#include "ui/framework/widgets/figure/figure_view.h"
#include "ui/manager/calls/ifm_figure_view.h"
#include "ui/manager/calls/ifm_layout.h"
#include "ui/manager/calls/ifm_list_mode.h"
#include "ui/manager/calls/ifm_mount.h"
#include "ui/manager/calls/ifm_social.h"
#include "ui/manager/windows/mini_info_window.h"
#include "ui/windows/character/stats_window.h"
#include "ui/windows/options/client_options.h"
#include "ui/windows/small/mount_window.h"

namespace {

// A figure number without a loaded template.
constexpr int kUnloadedFigure = 512;

class FigureAndPetCalls : public GameWindowsBuilt {
protected:
    // The result is dereferenced at once, so the key has to exist in the store; the same holds for
    // the text helper.
    float Number(const std::string& key) { return manager->GetDataStore()->FindNumber(key)->value; }
    std::string Text(const char* key) { return manager->GetDataStore()->FindText(key)->text; }
};

TEST_F(FigureAndPetCalls, TheSecondTargetFillsThePetWindow) {
    // Stances and movements count from 1 while the switch keys count from 0: stance 2 turns on
    // mini_pet_combat1 and movement 3 turns on mini_pet_movement2.
    const struct {
        int stance, movement;
        float stances[3];
        float movements[4];
    } cases[] = {
        {2, 3, {0, 1, 0}, {0, 0, 1, 0}},
        {1, 4, {1, 0, 0}, {0, 0, 0, 1}},
        {0, 5, {0, 0, 0}, {0, 0, 0, 0}},  // outside the modes: every switch off
    };
    for (const auto& c : cases) {
        IFM_SetSecondTarget("12", c.stance, c.movement, 80);
        EXPECT_EQ(Text("mini_pet_title"), "12");
        EXPECT_EQ(Number("mini_pet_life"), 80.0f);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Number("mini_pet_combat" + std::to_string(i)), c.stances[i]) << c.stance << " " << i;
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(Number("mini_pet_movement" + std::to_string(i)), c.movements[i]) << c.movement << " " << i;
    }
    // The null text must replace the "12" left by the loop, and a life of -1 is stored as it is,
    // not raised to 0.
    IFM_SetSecondTarget(nullptr, 1, 1, -1);
    EXPECT_EQ(Text("mini_pet_title"), "") << "an unknown object: no level";
    EXPECT_EQ(Number("mini_pet_life"), -1.0f);
}

TEST_F(FigureAndPetCalls, TheSecondTargetsSpellsBecomeTheSixEffectIcons) {
    const int spells[] = {1, 2, 3, 4, 5, 6, 7, 8};
    // Eight spells go in but the icon keys end at mini_pet_effect5, so spell 6 is the last one
    // kept and 7 and 8 are dropped.
    IFM_SetSecondTargetIcons(spells, 8);
    EXPECT_EQ(RecordedInterfaceSocialCalls().iconCount, 6) << "at most six";
    EXPECT_EQ(Number("mini_pet_effect5"), 6.0f);
    // A shorter list also has to clear the rest: slots 2 to 5 still hold 3 to 6 from the call
    // before and must turn to -1.
    IFM_SetSecondTargetIcons(spells, 2);
    EXPECT_EQ(Number("mini_pet_effect0"), 1.0f);
    EXPECT_EQ(Number("mini_pet_effect1"), 2.0f);
    for (int i = 2; i < 6; ++i) EXPECT_EQ(Number("mini_pet_effect" + std::to_string(i)), -1.0f) << i;
    const int unknown[] = {-3};
    IFM_SetSecondTargetIcons(unknown, 1);
    EXPECT_EQ(Number("mini_pet_effect0"), -1.0f) << "a spell outside the table has no icon";
}

TEST_F(FigureAndPetCalls, TheFriendsWindowListsTheNonEmptyNames) {
    // One row more than the forty the list accepts, so that the last check can offer a name beyond
    // the limit.
    char names[41][32] = {};
    const struct {
        std::initializer_list<const char*> names;
        const char* text;
    } cases[] = {
        {{"Aine", "", "Bjorn"}, "Aine\nBjorn"},
        {{"", "Wren"}, "\nWren"},  // each name after the first goes on a new line
        {{}, ""},
    };
    for (const auto& c : cases) {
        // The call below passes 40 rows every time, so names left from the previous case would
        // show up in the text.
        std::memset(names, 0, sizeof names);
        int count = 0;
        // Copying at most 31 of the 32 bytes keeps the zero written by memset as the end of the
        // name.
        for (const char* name : c.names) std::strncpy(names[count++], name, 31);
        // The line break depends on the row, not on the text so far: "Wren" in row 1 gets one
        // although row 0 is empty. An empty row adds nothing itself, so "Aine" and "Bjorn" are one
        // break apart.
        IFM_SetMiniFriendsText(names, 40);
        EXPECT_EQ(Text("mini_friends_text"), c.text);
    }
    // Fills the whole row and leaves no terminating zero, so the reader has to stop at the row's
    // 32 bytes.
    std::memset(names[0], 'x', sizeof names[0]);
    IFM_SetMiniFriendsText(names, 1);
    EXPECT_EQ(Text("mini_friends_text"), std::string(32, 'x')) << "a full name without its end is cut";
    std::memset(names, 0, sizeof names);
    // Row 39 is the last one read and row 40 is left out, even though the count passed is 41.
    std::strcpy(names[39], "Cian");
    std::strcpy(names[40], "Extra");
    IFM_SetMiniFriendsText(names, 41);
    EXPECT_EQ(Text("mini_friends_text"), "\nCian") << "the list holds forty names";
}

TEST_F(FigureAndPetCalls, RefreshingAWindowKindMarksItsPanel) {
    GridPanel* stats = manager->GetWindowByIndex(kWindowStats);
    ASSERT_NE(stats, nullptr);
    // Cleared first, so that a true value afterwards can only come from the refresh.
    stats->redraw = false;
    IFM_RefreshWindow(4);
    EXPECT_TRUE(stats->redraw);
    // For these two kinds only the record is checked; it keeps the latest number, 99.
    IFM_RefreshWindow(35);
    IFM_RefreshWindow(99);
    EXPECT_EQ(RecordedInterfaceSocialCalls().lastRefreshedWindow, 99);
}

TEST_F(FigureAndPetCalls, ProductIsAThousandTimesTheValue) {
    IFM_SetProduct(7);
    EXPECT_EQ(Number("Product"), 7000.0f);
    // 65535000 is above the range where a float holds every whole number, but it is a multiple of
    // 8 and so is still stored exactly.
    IFM_SetProduct(65535);
    EXPECT_EQ(Number("Product"), 65535000.0f) << "the largest value the service sends";
    // Without a manager there is no store to read, so this call is checked only by the test
    // reaching its end.
    manager.reset();
    IFM_SetProduct(3);
}

TEST_F(FigureAndPetCalls, TheListModeLaysOutTheMiniInfoWindow) {
    auto* window = dynamic_cast<MiniInfoWindow*>(manager->GetTemplateWindow(kWindowMiniInfo));
    ASSERT_NE(window, nullptr);
    // Every case is measured from this starting height, so the extras do not add up: mode 3 after
    // mode 2 gives 90 more than the start, not 162. Modes 4, 0 and 9 return to the start.
    const int first = window->GetSize().height;
    const struct {
        int mode, extra;
    } cases[] = {{2, 72}, {3, 90}, {1, 54}, {4, 0}, {0, 0}, {9, 0}};
    for (const auto& c : cases) {
        IFM_SetListMode(c.mode, 0);
        EXPECT_EQ(window->GetSize().height, first + c.extra) << c.mode;
    }
}

TEST_F(FigureAndPetCalls, AFigureWithoutTemplateLeavesTheDollEmpty) {
    auto* stats = dynamic_cast<StatsWindow*>(manager->GetWindowByIndex(kWindowStats));
    ASSERT_NE(stats, nullptr);
    // The request is recorded with its figure number even though nothing can be shown, while the
    // doll itself stays at figure 0.
    IFM_SetFigureView(kUnloadedFigure, 30, 8);
    EXPECT_EQ(RecordedFigureView().figure, kUnloadedFigure);
    EXPECT_FALSE(RecordedFigureView().shown);
    EXPECT_EQ(stats->GetDollFigure().GetFigureNumber(), 0) << "nothing kept to draw";
    EXPECT_EQ(stats->GetDollFigure().GetRenderCount(), 0);

    stats->SetOrigin(700, 48);
    // Corner 3 is the one that lies at the panel's origin plus the doll's offset; its height also
    // includes the image drop.
    const NiVec3* corners = stats->GetDollFigure().GetImage()->GetQuad()->GetPositions();
    EXPECT_FLOAT_EQ(corners[3].x, 700.0f + StatsWindow::kDollFigureX) << "the doll moves with the panel";
    EXPECT_FLOAT_EQ(corners[3].y, 48.0f + StatsWindow::kDollFigureY + FigureView::kImageDrop);
}

TEST_F(FigureAndPetCalls, AMountWithoutTemplateLeavesThePictureEmpty) {
    auto* mount = dynamic_cast<MountWindow*>(manager->GetTemplateWindow(kWindowMount));
    ASSERT_NE(mount, nullptr);
    IFM_SetMountFigure(40, kUnloadedFigure, 3);
    EXPECT_EQ(RecordedMountWindow().viewFigure, kUnloadedFigure);
    EXPECT_FALSE(RecordedMountWindow().viewShown);
    EXPECT_EQ(mount->GetModelView().GetFigureNumber(), 0);
    EXPECT_EQ(mount->GetPicture(), nullptr);
    EXPECT_FLOAT_EQ(mount->GetModelView().GetAngle(), 3.1415927f) << "the whole figure";
}

TEST(ClientOptionByte, IsTheLowByteOfTheEffectsSetting) {
    KeepEffectsOptionByte(3);
    EXPECT_EQ(ClientOptions.optionByte, 3);
    // 0x1204 has the low byte 0x04; the 0x12 above it is discarded.
    KeepEffectsOptionByte(0x1204);
    EXPECT_EQ(ClientOptions.optionByte, 4);
    // The options are global and outlive this test, so they go back to their defaults.
    ClientOptions = ClientOptionsRecord{};
}

}  // namespace
