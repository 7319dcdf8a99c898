/*
 * Checks the window in which the outside of a house is chosen, along with the stepping and key
 * mapping it relies on. Choices are added to groups, one is confirmed and one is current in a
 * group, and the cost and the reported list indexes follow from the difference between the two.
 * Clicks are aimed at the window's own regions and judged by the code left in its selection and by
 * the button pictures, which stay pressed for a set number of draws.
 */
#include <gtest/gtest.h>

#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/windows/housing/house_external_options_window.h"

namespace {

constexpr int32_t kTent = HouseExternalOptionsWindow::kTentColourGroup;

// A new fixture is built for each test, so choices, selections and pressed buttons do not carry
// over from one to the next.
class HouseExternalOptions : public ::testing::Test {
protected:
    HouseExternalOptions() : window_(new UIImageElement(NiPixelLayout::LAYOUT_RGB, 380, 400)) {}

    // Clicks the centre of the first region with that id and event; the
    // window's reported code.
    int32_t Click(int32_t id, int32_t event) {
        // Cleared first, so that a code left by an earlier click cannot pass for the result of
        // this one.
        window_.selection.index = 0;
        for (const HotRegion& r : window_.GetRegions()) {
            if (r.cellId == id && r.cellType == event) {
                // Regions are relative to the window while OnClick takes screen positions, hence
                // the added origin.
                window_.OnClick(window_.originX + (r.x0 + r.x1) / 2, window_.originY + (r.y0 + r.y1) / 2, layer_,
                                nullptr);
                return window_.selection.index;
            }
        }
        ADD_FAILURE() << "no region " << id << " of event " << event;
        return 0;
    }

    HouseExternalOptionsWindow window_;
    UILayer layer_;
};

}  // namespace

TEST(HouseOptionsStep, ArrowsWrapAroundTheChoices) {
    struct Case {
        int32_t current, count;
        bool forward;
        int32_t expected;
    };
    // An index of -1 means nothing is chosen yet: forward starts at the first choice and back at
    // the last, so -1 of 3 going back gives 2. With no choices the result is 0, which is then not
    // a valid index.
    const Case cases[] = {{2, 3, true, 0},  {0, 3, true, 1},   {-1, 3, true, 0}, {0, 3, false, 2},
                          {-1, 3, false, 2}, {2, 3, false, 1}, {-1, 0, false, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(StepChoiceIndex(c.current, c.count, c.forward), c.expected)
            << c.current << " of " << c.count << (c.forward ? " forward" : " back");
}

TEST(HouseOptionsKeys, KeysMapToTheirRowsAndOthersToTheTentColour) {
    // Indexed by key minus 56, and not in order: key 59 gives group 0 and key 62 gives group 5.
    const int32_t groups[] = {6, 7, 8, 0, 1, 2, 5, 3, 4, 9};
    for (int32_t key = 56; key <= 65; ++key) {
        EXPECT_TRUE(HouseExternalOptionsWindow::IsExteriorKey(key));
        EXPECT_EQ(HouseExternalOptionsWindow::GroupOfKey(key), groups[key - 56]) << key;
    }
    // GroupOfKey returns a group even for keys it does not know, so a caller needs IsExteriorKey
    // to tell whether a key belongs here at all.
    for (int32_t key : {55, 66, 0})
        EXPECT_EQ(HouseExternalOptionsWindow::GroupOfKey(key), kTent) << key;
    EXPECT_FALSE(HouseExternalOptionsWindow::IsExteriorKey(52));
}

TEST_F(HouseExternalOptions, NumberedGroupsKeepChoicesAtTheirNumbersAndNamedOnesMergeByName) {
    // The arguments are group, name, list index, number and cost. In a numbered group the number
    // is the slot, so a single choice at 3 makes the count 4, with slots 0 to 2 left without a
    // choice.
    window_.AddChoice(0, "Slate", 7, 3, 500);
    EXPECT_EQ(window_.GetChoiceCount(0), 4);
    EXPECT_STREQ(window_.GetChoice(0, 3).name, "Slate");
    EXPECT_EQ(window_.FindChoice(0, 3), 3);

    window_.AddChoice(kTent, "Red", 1, 12, 100);
    window_.AddChoice(kTent, "Blue", 2, 14, 100);
    // Same name, so it takes over position 0 with its own number and cost. Number 12 can no longer
    // be found afterwards, and "Blue" keeps position 1.
    window_.AddChoice(kTent, "Red", 3, 15, 250);
    EXPECT_EQ(window_.GetChoiceCount(kTent), 2) << "the second red overwrites the first";
    EXPECT_EQ(window_.GetChoice(kTent, 0).number, 15);
    EXPECT_EQ(window_.GetChoice(kTent, 0).cost, 250);
    EXPECT_EQ(window_.FindChoice(kTent, 14), 1);
    EXPECT_EQ(window_.FindChoice(kTent, 12), -1);

    window_.AddChoice(10, "Past the groups", 0, 0, 0);
    window_.AddChoice(1, "", 0, 2, 0);
    // Number 16 is past the slots of a numbered group, so the choice is dropped and the count of
    // group 1 stays 0.
    window_.AddChoice(1, "Beyond the slots", 0, 16, 0);
    EXPECT_EQ(window_.GetChoiceCount(1), 0);

    window_.ClearChoices();
    EXPECT_EQ(window_.GetChoiceCount(0), 0);
    EXPECT_EQ(window_.GetChoiceCount(kTent), 0);
}

TEST_F(HouseExternalOptions, OnlyChangedGroupsCostAndNameTheirListIndexes) {
    window_.AddChoice(0, "Thatch", 10, 0, 1000);
    window_.AddChoice(0, "Slate", 11, 1, 12345678);
    window_.AddChoice(kTent, "Red", 20, 5, 300);
    window_.AddChoice(kTent, "Blue", 21, 8, 400);
    // SetConfirmed and SetCurrent take the number first and the group second, the reverse of
    // AddChoice.
    window_.SetConfirmed(0, 0, true);
    window_.SetCurrent(0, 0, true);
    window_.SetConfirmed(8, kTent, true);
    window_.SetCurrent(8, kTent, true);
    window_.SetCurrent(9, kTent, true);  // no such tent colour: nothing changes
    // Confirmed and current are equal in both groups, so nothing is to be paid and no list index
    // is reported.
    EXPECT_EQ(window_.TotalCost(), 0);
    EXPECT_EQ(window_.GetChangedListIndex(0), -1);
    EXPECT_STREQ(window_.GroupValueText(kTent), "Blue");
    EXPECT_STREQ(window_.GroupValueText(1), "none");

    // Group 0 moves from "Thatch" to "Slate", and the tent from "Blue", its last choice, around to
    // "Red".
    window_.StepGroup(0, true);
    window_.StepGroup(kTent, true);
    EXPECT_TRUE(window_.IsGroupChanged(0));
    EXPECT_EQ(window_.GetCurrentNumber(kTent), 5) << "forward from the last wraps to the first";
    // The new choice is charged in full: the 1000 and 400 of the choices given up are not taken
    // off.
    EXPECT_EQ(window_.TotalCost(), 12345678 + 300);
    EXPECT_EQ(window_.GetChangedListIndex(0), 11);
    EXPECT_EQ(window_.GetChangedListIndex(kTent), 20);

    window_.SetExteriorFlag(false);
    EXPECT_EQ(window_.GetChangedListIndex(kTent), -1) << "a disabled group names no change";
    EXPECT_STREQ(window_.GroupValueText(kTent), "n/a");
    // Switched on again so that the reset below is checked with the tent row taking part.
    window_.SetExteriorFlag(true);

    // The reset drops the confirmed choice as well, so the row shows "none" and does not go back
    // to "Thatch".
    window_.ResetSelections();
    EXPECT_EQ(window_.TotalCost(), 0);
    EXPECT_STREQ(window_.GroupValueText(0), "none");
}

TEST_F(HouseExternalOptions, ButtonsAndArrowsReportTheirCodes) {
    window_.AddChoice(2, "Oak", 4, 0, 0);
    window_.AddChoice(2, "Iron", 5, 1, 0);
    const int32_t buttons = window_.GetButtonCount();
    EXPECT_EQ(buttons, 18) << "two arrows for each of the nine rows";

    // A row's arrows have the ids 2 * row for left and 2 * row + 1 for right, so 4 and 5 belong to
    // row 2.
    EXPECT_EQ(Click(5, HouseOptionsWindow::kArrowEvent), HouseExternalOptionsWindow::kPreviewCode);
    EXPECT_EQ(window_.GetCurrentNumber(2), 0) << "the right arrow of row 2 moves on from none";
    EXPECT_EQ(Click(4, HouseOptionsWindow::kArrowEvent), HouseExternalOptionsWindow::kPreviewCode);
    EXPECT_EQ(window_.GetCurrentNumber(2), 1) << "the left arrow goes back around to the last";

    struct Case {
        int32_t id, code;
    };
    // The four buttons are numbered on from the arrows, starting at one past their count: 19 to 22
    // for 18 arrows.
    const Case cases[] = {{buttons + 1, HouseExternalOptionsWindow::kPurchaseCode},
                          {buttons + 2, HouseExternalOptionsWindow::kCancelCode},
                          {buttons + 3, HouseExternalOptionsWindow::kGardenCode},
                          {buttons + 4, HouseExternalOptionsWindow::kInformationCode}};
    for (const Case& c : cases) EXPECT_EQ(Click(c.id, HouseOptionsWindow::kButtonEvent), c.code) << c.id;

    window_.selection.index = 0;
    // Clicks two pixels in from the top right corner. This goes around Click, so the selection had
    // to be cleared by hand just before.
    window_.OnClick(window_.originX + window_.width - 2, window_.originY + 2, layer_, nullptr);
    EXPECT_EQ(window_.selection.index, HouseExternalOptionsWindow::kCancelCode) << "the close box cancels";
}

TEST_F(HouseExternalOptions, PressedButtonsReturnToNormalOnTheFifthDraw) {
    // Has to refer to the window's own pictures, since the checks below read later changes through
    // it.
    const HouseButtonPictures& pictures = window_.GetButtons();
    const auto buttons = static_cast<size_t>(window_.GetButtonCount());
    ASSERT_EQ(pictures.Count(), buttons + 4) << "the arrows, OK, cancel, garden and information";
    window_.AddChoice(2, "Oak", 4, 0, 0);
    Click(5, HouseOptionsWindow::kArrowEvent);
    // An arrow's region id is also its picture index, but the ids of the four buttons run one
    // ahead: id count + 3 is picture count + 2.
    Click(static_cast<int32_t>(buttons) + 3, HouseOptionsWindow::kButtonEvent);
    EXPECT_TRUE(pictures.IsPressed(5)) << "the right arrow of row 2";
    EXPECT_TRUE(pictures.IsPressed(buttons + 2)) << "the garden button";
    EXPECT_FALSE(pictures.IsPressed(buttons)) << "OK";

    window_.SetExteriorFlag(false);
    // The tent's left arrow still has a region while the row is disabled, so the click arrives and
    // must be ignored.
    Click(2 * kTent, HouseOptionsWindow::kArrowEvent);
    EXPECT_FALSE(pictures.IsPressed(2 * kTent)) << "a disabled row's arrow does not press";

    // Draws one time fewer than the limit, so the buttons are still pressed here and the next draw
    // releases them.
    for (int32_t draw = 1; draw < HouseButtonPictures::kPressDraws; ++draw) window_.Draw();
    EXPECT_TRUE(pictures.IsPressed(5));
    window_.Draw();
    for (size_t b = 0; b < pictures.Count(); ++b) EXPECT_FALSE(pictures.IsPressed(b)) << b;
    Click(static_cast<int32_t>(buttons) + 1, HouseOptionsWindow::kButtonEvent);
    EXPECT_TRUE(pictures.IsPressed(buttons)) << "OK";
}
