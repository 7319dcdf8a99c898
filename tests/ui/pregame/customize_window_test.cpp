// The appearance page's window built in code: the rows of a layout kind at
// their places, the locks, the sliders and colour buttons and the events its
// clicks post.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "tests/ui/framework/drained_events.h"
#include "tests/ui/framework/support/widget_store.h"
#include "ui/framework/templates/window_def.h"
#include "ui/framework/widgets/horizontal_slider.h"
#include "ui/framework/widgets/image_area.h"
#include "ui/framework/widgets/label.h"
#include "ui/pregame/screens/customize_window.h"
#include "ui/pregame/text/pregame_text_bindings.h"

namespace {

// Supplies the templates and fonts the window is built from, under the names it asks for, and a
// queue that catches the events its clicks post.
class CustomizeWindowTest : public ::testing::Test {
protected:
    CustomizeWindowTest() {
        for (const char* name : {"button_left", "button_right", "lock"}) parts_.AddButton(name, 11, 16);
        for (const char* name : {"button_pregame_medium", "quit", "realm", "race_class", "location", "blank"}) {
            parts_.AddButton(name, 80, 20);
        }
        parts_.AddButton("64x16_no_bg", 64, 16);
        auto track = std::make_unique<HorizontalResizeImageTemplate>();
        track->height = 6;
        track->leftWidth = track->rightWidth = track->repeatWidth = 4;
        CopyName32(track->textureName, "sheet");
        parts_.store.AddTemplate<HorizontalResizeImageTemplate>("track", std::move(track));
        auto knob = std::make_unique<ImageAreaTemplate>();
        knob->size = {8, 14};
        CopyName32(knob->textureName, "sheet");
        parts_.store.AddTemplate<ImageAreaTemplate>("knob", std::move(knob));
        auto divider = std::make_unique<ImageAreaTemplate>();
        divider->size = {190, 1};
        CopyName32(divider->textureName, "sheet");
        parts_.store.AddTemplate<ImageAreaTemplate>("medium_horizontal_divider", std::move(divider));
        // The slider refers to its track and knob by template name, so these names must match the
        // two registered above.
        auto slider = std::make_unique<HorizontalSliderTemplate>();
        CopyName32(slider->backgroundHResizeTemplate, "track");
        CopyName32(slider->imageAreaTemplate, "knob");
        slider->height = 14;
        parts_.store.AddTemplate<HorizontalSliderTemplate>("generic_horizontal_slider", std::move(slider));
        for (const char* name : {"button_large", "arial9"}) parts_.store.AddFont(name, std::make_unique<FixedFont>());
        queue_.Init();
        // The queue is installed globally before a test builds its window, so that clicks post
        // into this fixture's queue.
        SetUIEventQueue(&queue_);
    }
    // The global pointer refers to a member, so it is cleared before the queue is destroyed.
    ~CustomizeWindowTest() override { SetUIEventQueue(nullptr); }

    // The layout picks the kind of rows; sizeRow adds the size row at the end, and customising an
    // existing character goes without it.
    std::unique_ptr<CharacterCustomizeWindow> Build(int layout, bool sizeRow) {
        auto window = std::make_unique<CharacterCustomizeWindow>(def_, parts_.store, bindings_, layout, sizeRow);
        window->SetVisible(true);
        return window;
    }

    // A missing control gives (-1, -1), so a position check fails with a readable value instead of
    // following a null pointer.
    static UIPoint At(const CharacterCustomizeWindow& window, int id) {
        const UIControl* control = window.FindControlById(id);
        return control != nullptr ? control->GetPosition() : UIPoint{-1, -1};
    }

    // A press and release of the control with the pointer on it.
    static void Press(CharacterCustomizeWindow& window, int id) {
        // Two pixels inside the corner still hits the smallest button, 11 by 16. For a missing id
        // the press lands at (1, 1), and the test notices only through the events it expects.
        const UIPoint at = At(window, id);
        const UIPoint point{at.x + 2, at.y + 2};
        window.OnLeftButtonDown(point);
        window.OnButtonUp(point);
    }

    // Each event becomes its id and two parameters in posting order, so a whole series of clicks
    // can be compared with one list.
    std::vector<std::vector<int>> Events() {
        std::vector<std::vector<int>> events;
        for (const UIEvent& event : DrainedEvents(queue_)) {
            events.push_back({event.eventId, event.param1, event.param2});
        }
        return events;
    }

    WidgetStore parts_;
    WindowDef def_;
    PregameTextBindings bindings_;
    UIEventQueue queue_;
};

// The first kind with the size row: twelve rows 39 pixels apart, each with
// its caption, divider and lock, then Random and Default and the bottom bar.
TEST_F(CustomizeWindowTest, RowsOfTheFullLayoutStandAtTheirPlaces) {
    auto window = Build(kLayoutTattoosAndHair, true);
    EXPECT_EQ(window->RowCount(), 12);
    struct Row {
        int id;
        int row;
    };
    // Control ids follow the kind of row, not its number, so the table pairs them by hand; row 3,
    // for example, starts at 115 + 3 x 39 = 232.
    for (const Row& row : {Row{1089, 0}, Row{1015, 1}, Row{1016, 2}, Row{1017, 3}, Row{1018, 4}, Row{2020, 5},
                           Row{2010, 6}, Row{2013, 7}, Row{1092, 8}, Row{2016, 9}, Row{1095, 10}, Row{1098, 11}}) {
        EXPECT_EQ(At(*window, row.id), (UIPoint{826, 115 + row.row * 39})) << row.id;
        // Locks, captions and dividers are numbered by row instead, from 1050, 1070 and 2021; the
        // divider lies 26 pixels below the top of its row.
        EXPECT_EQ(At(*window, 1050 + row.row), (UIPoint{992, 115 + row.row * 39})) << "lock of row " << row.row;
        EXPECT_EQ(At(*window, 1070 + row.row).x, 762) << "caption of row " << row.row;
        EXPECT_EQ(At(*window, 2021 + row.row), (UIPoint{791, 141 + row.row * 39})) << "divider of row " << row.row;
    }
    EXPECT_EQ(At(*window, 1091), (UIPoint{837, 115}));
    EXPECT_EQ(At(*window, 1090), (UIPoint{965, 115}));
    // The twelve rows end at 115 + 468 = 583, and Random follows 10 pixels lower at 593.
    EXPECT_EQ(At(*window, 1028), (UIPoint{780, 115 + 12 * 39 + 10}));
    // Default shares its id with the ninth row's caption; a press where it
    // stands finds it.
    const UIPoint kDefault{892, 115 + 12 * 39 + 12};
    window->OnLeftButtonDown(kDefault);
    window->OnButtonUp(kDefault);
    EXPECT_EQ(Events(), (std::vector<std::vector<int>>{{506, 0, 0}}));
    // Row is reused here with its second number as the x position; the whole bar stands at y 706.
    for (const Row& bar : {Row{1002, 70}, Row{1013, 272}, Row{1004, 488}, Row{1003, 908}}) {
        EXPECT_EQ(At(*window, bar.id), (UIPoint{bar.row, 706})) << bar.id;
    }
    // A lock is named by what it locks, and its row depends on the layout; row 10 here makes its
    // button 1050 + 10 = 1060.
    EXPECT_EQ(window->RowOfLock(kLockTattoo), 10);
}

TEST_F(CustomizeWindowTest, LocksToggleAndPostTheirRow) {
    auto window = Build(kLayoutTattoosAndHair, true);
    Press(*window, 1060);
    EXPECT_TRUE(window->Locked(kLockTattoo));
    EXPECT_FALSE(window->Locked(kLockHairColour));
    Press(*window, 1060);
    EXPECT_FALSE(window->Locked(kLockTattoo));
    // Locking and unlocking post the same event with the row only, so a receiver has to ask Locked
    // for the new state.
    EXPECT_EQ(Events(), (std::vector<std::vector<int>>{{496, 10, 0}, {496, 10, 0}}));
    window->SetLocked(kLockSize, true);
    EXPECT_TRUE(window->Locked(kLockSize));
    // Setting a lock from code must also press its button, 1050 + 11 for the size row, or the page
    // would show the wrong state.
    EXPECT_TRUE(dynamic_cast<ButtonBase*>(window->FindControlById(1061))->IsPressed());
}

TEST_F(CustomizeWindowTest, SlidersAndColourButtonsPostTheirValues) {
    auto window = Build(kLayoutTattoosAndHair, true);
    window->SetShape(2, 5);
    // Calling OnControlClick directly leaves the pointer out, so the event carries the value just
    // set: 5 first, then the shape's index 2.
    window->OnControlClick(window->FindControlById(1017));
    window->SetSkinTone(3);
    window->OnControlClick(window->FindControlById(2013));
    // This step ends on eye colour 7, the value posted with event 491; the label counts from 1 and
    // reads 8.
    window->OnControlClick(window->FindControlById(2010));
    window->SetHairColour(15);
    // Stepping on from hair colour 15, the last one, returns to 0, which the label shows as 1.
    window->OnControlClick(window->FindControlById(2017));
    Press(*window, 1089);
    Press(*window, 1028);
    EXPECT_EQ(Events(), (std::vector<std::vector<int>>{
                            {478, 5, 2}, {492, 3, 0}, {491, 7, 0}, {493, 0, 0}, {484, 0, 0}, {505, 0, 0}}));
    EXPECT_EQ(dynamic_cast<Label*>(window->FindControlById(2012))->GetNarrowText(), "Eye Color 8");
    EXPECT_EQ(dynamic_cast<Label*>(window->FindControlById(2018))->GetNarrowText(), "Hair Color 1");
}

// Classic figures: the face and the classic hair colour, whose buttons 1060
// and 1062 step the colour; customising has no size row and ends with Done.
TEST_F(CustomizeWindowTest, ClassicCustomisingLayout) {
    // Classic rows are 45 pixels apart, which puts the colour row at 115 + 45 = 160.
    auto window = Build(kLayoutClassic, false);
    EXPECT_EQ(window->RowCount(), 2);
    EXPECT_EQ(window->FindControlById(1015), nullptr);
    EXPECT_EQ(window->FindControlById(1098), nullptr);
    EXPECT_EQ(window->FindControlById(1013), nullptr);
    EXPECT_EQ(window->FindControlById(1004), nullptr);
    EXPECT_EQ(At(*window, 1060), (UIPoint{826, 160}));
    EXPECT_EQ(At(*window, 1003), (UIPoint{908, 706}));
    EXPECT_FALSE(window->Locked(kLockSize));
    window->SetLocked(kLockSize, true);
    EXPECT_FALSE(window->Locked(kLockSize)) << "a row the layout lacks counts as unlocked";
    // In the full layout 1060 is the lock of row 10; here it steps the colour. The ids do not
    // clash because the few classic rows end well before lock 1060.
    Press(*window, 1060);
    Press(*window, 1062);
    // The lock of row 1 belongs to the hair colour in this layout, whereas the full layout has a
    // shape in that row.
    Press(*window, 1051);
    EXPECT_EQ(Events(), (std::vector<std::vector<int>>{{495, 0, 0}, {494, 0, 0}, {496, 1, 0}}));
    EXPECT_TRUE(window->Locked(kLockHairColour));
}

TEST_F(CustomizeWindowTest, TheMinotaurHasOneShapeAndTallRows) {
    auto window = Build(kLayoutMinotaur, true);
    EXPECT_EQ(window->RowCount(), 8);
    EXPECT_EQ(window->FindControlById(1016), nullptr);
    // With only one shape row, 2020 moves up from row 5 to row 2, at 115 + 134 = 249.
    EXPECT_EQ(At(*window, 2020), (UIPoint{826, 115 + 2 * 67}));
    // The size row stays last: row 7 at 115 + 469 = 584, close to where the twelve lower rows end.
    EXPECT_EQ(At(*window, 1098), (UIPoint{826, 115 + 7 * 67}));
}

}  // namespace
