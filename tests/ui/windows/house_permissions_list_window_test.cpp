/*
 * Checks the list of those who hold rights to a house: how entries are filled, how level changes
 * and removals stay pending until they are applied or cancelled, and how pages and pressed buttons
 * behave. The tests click on the window's own regions, which carry an event, an id and a row. A
 * row counts from the top of the shown page, so it equals the entry number only on page 0.
 */
#include <gtest/gtest.h>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/housing/house_permissions_list_window.h"

namespace {

using Window = HousePermissionsListWindow;

class HousePermissionsList : public ::testing::Test {
protected:
    HousePermissionsList() : window_(new UIImageElement(NiPixelLayout::LAYOUT_RGB, 390, 400)) {}

    // Regions that belong to no row are found with the default row 0. The selection is not cleared
    // here, so a test that reads the code afterwards does that itself.
    void Click(int32_t event, int32_t id, int32_t row = 0) {
        for (const HotRegion& r : window_.GetRegions()) {
            if (r.cellType == event && r.cellId == id && r.extra == row) {
                window_.OnClick(window_.originX + (r.x0 + r.x1) / 2, window_.originY + (r.y0 + r.y1) / 2, layer_,
                                nullptr);
                return;
            }
        }
        ADD_FAILURE() << "no region of event " << event << " id " << id << " row " << row;
    }
    // Clears first, because setting entries can raise the count but does not lower it. The
    // arguments after the entry are its type, level and name.
    void Fill(int32_t count) {
        window_.ClearEntries();
        for (int32_t e = 0; e < count; ++e) window_.SetEntry(e, 1, 3, "Someone");
    }
    Window window_;
    UILayer layer_;
};

}  // namespace

TEST_F(HousePermissionsList, StartsWithFiftyFourEmptyEntriesAndIgnoresEntriesPastTheLast) {
    EXPECT_EQ(window_.GetEntryCount(), Window::kInitialCount);
    window_.ClearEntries();
    EXPECT_EQ(window_.GetEntryCount(), 0);
    window_.SetEntry(60, 1, 3, "Nobody");
    EXPECT_EQ(window_.GetEntryCount(), 0);
    // Setting entry 4 in an empty list makes the count 5, so entries 0 to 3 count too although
    // they were not set. The name is cut to 23 characters.
    window_.SetEntry(4, 2, 7, "A guild whose name runs on past the field");
    EXPECT_EQ(window_.GetEntryCount(), 5);
    EXPECT_EQ(window_.GetPendingLevel(4), 7);
    EXPECT_STREQ(window_.GetEntry(4).name, "A guild whose name runs") << "longer names are cut";
}

TEST_F(HousePermissionsList, LevelArrowsWrapAndRemovalOutranksALevelChange) {
    Fill(3);
    window_.SetEntry(1, 1, 9, "Partner");
    window_.SetEntry(2, 1, 0, "Stranger");
    // Id 0 raises the level and id 1 lowers it. Levels run from 0 to 9 and wrap at both ends.
    Click(Window::kLevelEvent, 0, 1);
    Click(Window::kLevelEvent, 1, 2);
    EXPECT_EQ(window_.GetPendingLevel(1), 0) << "raising 9 gives None";
    EXPECT_EQ(window_.GetPendingLevel(2), 9) << "lowering 0 gives Partner";
    int32_t entry = 0, level = 0;
    // Reports one change at a time, the lowest entry first: entry 2 has changed as well but has to
    // wait.
    window_.GetFirstChange(entry, level);
    EXPECT_EQ(entry, 1);
    EXPECT_EQ(level, 0);

    // Entry 1 now has both a new level and a removal mark, and the mark is what gets reported.
    Click(Window::kRemoveEvent, 0, 1);
    window_.GetFirstChange(entry, level);
    EXPECT_EQ(level, Window::kRemovedLevel);

    // Rows without an entry keep their regions, so the window itself has to check the row against
    // the count.
    Click(Window::kLevelEvent, 0, 5);  // a row past the last entry does nothing
    EXPECT_EQ(window_.GetPendingLevel(5), 0);

    window_.selection.index = 0;
    // Apply just reports its code and leaves the pending changes in place, so the caller can still
    // read them.
    Click(Window::kApplyEvent, 0);
    EXPECT_EQ(window_.selection.index, Window::kApplyCode);
    Click(Window::kCancelEvent, 0);
    window_.GetFirstChange(entry, level);
    EXPECT_EQ(entry, -1) << "cancel drops every pending change";
    EXPECT_EQ(level, -1);
    EXPECT_FALSE(window_.IsMarkedForRemoval(1));
}

TEST_F(HousePermissionsList, TheDownArrowStopsAtThePageOfTheLastEntry) {
    struct Case {
        int32_t entries;
        int32_t pages[4];  // after each of four presses
    };
    // Pages count from 0 and the last one is the entry count divided by the twenty rows, in whole
    // numbers: 45 / 20 = 2 and 10 / 20 = 0.
    const Case cases[] = {{40, {1, 2, 2, 2}}, {45, {1, 2, 2, 2}}, {10, {0, 0, 0, 0}}};
    for (const Case& c : cases) {
        Fill(c.entries);
        // Goes back to page 0 for the next case. One press is made even when the page is already
        // 0, and it must not go below that.
        Click(Window::kScrollEvent, Window::kScrollUp);
        while (window_.GetPage() > 0) Click(Window::kScrollEvent, Window::kScrollUp);
        for (int32_t press = 0; press < 4; ++press) {
            Click(Window::kScrollEvent, Window::kScrollDown);
            EXPECT_EQ(window_.GetPage(), c.pages[press]) << c.entries << " entries, press " << press;
        }
    }
}

// The two fallbacks differ: a level past 9 reads "Unknown", a type without a name reads "ERROR".
TEST(HousePermissionsListTexts, LevelsAndTypesHaveNamesAndOthersFallBack) {
    EXPECT_STREQ(Window::LevelText(0), "None");
    EXPECT_STREQ(Window::LevelText(9), "Partner");
    EXPECT_STREQ(Window::LevelText(10), "Unknown");
    EXPECT_STREQ(Window::TypeText(1), "Player");
    EXPECT_STREQ(Window::TypeText(7), "Race");
    EXPECT_STREQ(Window::TypeText(0), "ERROR");
}

TEST_F(HousePermissionsList, PressedButtonsShowPressedForFiveDrawsAndMarkedRemovalsStayPressed) {
    const HouseButtonPictures& buttons = window_.GetButtons();
    const auto pressed = [&](int32_t row, Window::RowButton button) {
        return buttons.IsPressed(Window::RowButtonOf(row, button));
    };
    // Rows count from 0, so the first button of row kRows is one past the last picture: 2 + 3 * 20
    // = 62.
    ASSERT_EQ(buttons.Count(), Window::RowButtonOf(Window::kRows, Window::kRaiseButton))
        << "apply, cancel and three buttons on each of the twenty rows";
    // 25 entries put five on the second page, so its row 4 holds a real entry, number 24, that is
    // not marked.
    Fill(25);
    Click(Window::kLevelEvent, 1, 3);
    Click(Window::kRemoveEvent, 0, 4);
    Click(Window::kApplyEvent, 0);
    EXPECT_TRUE(pressed(3, Window::kLowerButton));
    EXPECT_FALSE(pressed(3, Window::kRaiseButton));
    EXPECT_TRUE(pressed(4, Window::kRemoveButton));
    EXPECT_TRUE(buttons.IsPressed(Window::kApplyButton));
    for (int32_t draw = 1; draw < HouseButtonPictures::kPressDraws; ++draw) window_.Draw();
    EXPECT_TRUE(pressed(3, Window::kLowerButton)) << "still pressed on the fourth draw";
    window_.Draw();
    EXPECT_FALSE(pressed(3, Window::kLowerButton));
    EXPECT_FALSE(buttons.IsPressed(Window::kApplyButton));
    // This picture follows the mark, not the count of draws, so it outlasts the other two.
    EXPECT_TRUE(pressed(4, Window::kRemoveButton)) << "a marked entry's remove button stays pressed";

    Click(Window::kScrollEvent, Window::kScrollDown);
    window_.Draw();
    EXPECT_FALSE(pressed(4, Window::kRemoveButton)) << "row 4 of the next page is not marked";
    Click(Window::kScrollEvent, Window::kScrollUp);
    window_.Draw();
    EXPECT_TRUE(pressed(4, Window::kRemoveButton)) << "back on the first page the mark shows again";
    // Released at once: no draw comes between the click and the check.
    Click(Window::kRemoveEvent, 0, 4);
    EXPECT_FALSE(pressed(4, Window::kRemoveButton)) << "unmarking releases it";
}
