/*
 * Runs the info window and the group results window of a built interface through simulated input.
 * For the info window, wheel turns are sent at chosen points and the text area's scroll position
 * is compared. For the group results window, rows are written to the data store, clicked through
 * the list and followed into the detail label and the event queue. Since the queue is shared by a
 * whole test, each check on events first drains what earlier steps posted.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/ui/framework/drained_events.h"
#include "tests/ui/manager/support/manager_fixture.h"
#include "ui/framework/core/ui_events.h"
#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/factory/control_factory.h"
#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/framework/widgets/text/text_area.h"
#include "ui/manager/core/window_index.h"
#include "ui/manager/data/store_access.h"
#include "ui/manager/windows/group_results_window.h"
#include "ui/manager/windows/info_window.h"

namespace {

// The info window of the demo interface showing 40 numbered lines.
class InfoWindowTest : public DemoManagerTest {
protected:
    void SetUp() override
    {
        DemoManagerTest::SetUp();
        info = dynamic_cast<InfoWindow*>(manager->GetTemplateWindow(kWindowInfo));
        ASSERT_NE(info, nullptr);
        text = ControlCast::AsTextArea(info->FindControlById(InfoWindow::kTextControl));
        ASSERT_NE(text, nullptr);
        std::string kLines;
        for (int i = 0; i < 40; ++i)
            kLines += "line " + std::to_string(i) + "\n";
        text->SetText(kLines.c_str());
        ASSERT_GT(text->GetTotalLines(), text->GetVisibleLines() + 4);
    }
    // A wheel turn over the middle of the text area, in window points.
    void Wheel(int iNotches)
    {
        // The middle is well inside the area, so the wheel is sure to hit it; a test that wants a
        // miss calls the window directly.
        const UIPoint kMiddle{text->GetPosition().x + text->GetWidth() / 2,
                              text->GetPosition().y + text->GetHeight() / 2};
        info->HandleMouseWheel(kMiddle, iNotches);
    }
    int LastPageTop() const { return text->GetTotalLines() - text->GetVisibleLines(); }

    InfoWindow* info = nullptr;
    TextArea* text = nullptr;
};

TEST_F(InfoWindowTest, EachNotchMovesOneLineAndNeverPastTheFirst)
{
    const struct {
        int top;
        int notches;
        int expected;
    } kCases[] = {
        {5, 2, 3},   // away from the user: towards the first line
        {1, 3, 1},   // would pass the first line: stays
        {1, 1, 0},
        {3, -2, 5},  // towards the user: towards the end
    };
    for (const auto& kCase : kCases) {
        text->ScrollTo(kCase.top);
        Wheel(kCase.notches);
        EXPECT_EQ(text->GetScrollTop(), kCase.expected) << kCase.top << " " << kCase.notches;
    }
    // Past the last page the text stops at it.
    text->ScrollTo(LastPageTop() - 2);
    // Four lines down from two before the last page would overshoot by two. Unlike at the top, the
    // turn is shortened to the limit here.
    Wheel(-4);
    EXPECT_EQ(text->GetScrollTop(), LastPageTop());
}

TEST_F(InfoWindowTest, OnlyAnEnabledTextAreaUnderThePointScrolls)
{
    text->ScrollTo(5);
    // One point left of the area's edge, at a height that is inside it, so only the horizontal
    // test can reject it.
    info->HandleMouseWheel({text->GetPosition().x - 1, text->GetPosition().y + 2}, 2);
    EXPECT_EQ(text->GetScrollTop(), 5);
    // The same middle point is used again, so being disabled is the only reason left for the text
    // not to move.
    text->SetDisabled(true);
    Wheel(2);
    EXPECT_EQ(text->GetScrollTop(), 5);
}

// The group results window of the demo interface over four found players.
class GroupResultsWindowTest : public DemoManagerTest {
protected:
    void SetUp() override
    {
        DemoManagerTest::SetUp();
        queue.Init();
        // The global pointer refers to a member of this fixture, so TearDown must reset it before
        // the queue is destroyed.
        SetUIEventQueue(&queue);
        window = dynamic_cast<GroupResultsWindow*>(manager->GetTemplateWindow(kWindowGroupResults));
        ASSERT_NE(window, nullptr);
        list = ControlCast::AsListBox(window->FindControlById(GroupResultsWindow::kResultsControl));
        detail = ControlCast::AsLabel(window->FindControlById(GroupResultsWindow::kDetailControl));
        ASSERT_TRUE(list && detail);
        ListModel* pkRows = manager->GetDataStore()->FindList(GroupResultsWindow::kResultsList);
        ASSERT_NE(pkRows, nullptr);
        const char* const kDetails[] = {"Tank, level 40", "Healer, level 38", "Bard", ""};
        // The name goes to column 0 and the detail to its own column of the same row, so a
        // selected row leads straight to its detail. The last detail is empty on purpose.
        for (int iRow = 0; iRow < 4; ++iRow) {
            const std::string kName = "Player" + std::to_string(iRow);
            SetStoreCell(*pkRows, StoreCell{iRow, 0, kName.c_str()});
            SetStoreCell(*pkRows, StoreCell{iRow, GroupResultsWindow::kDetailColumn, kDetails[iRow]});
        }
        window->SetVisible(true);
        // Comes after the rows are written and the window is shown, so that the list has cell
        // labels for ClickRow to aim at.
        window->Update();
    }
    void TearDown() override { SetUIEventQueue(nullptr); }

    // A press on the first cell of a row, as the player makes it.
    void ClickRow(int iRow)
    {
        Label* pkCell = list->GetCellLabel(iRow, 0);
        ASSERT_NE(pkCell, nullptr) << iRow;
        // Adds up the cell's place on the screen and moves 2 points inward, away from its edge.
        // The next line subtracts the list's own screen place, because the list expects a point
        // relative to itself.
        const UIPoint kAt = pkCell->GetScreenOrigin() + pkCell->GetPosition() + UIPoint{2, 2};
        list->OnLeftButtonDown(kAt - list->GetScreenOrigin() - list->GetPosition());
        // The press only reaches the list, so the window is told of the click by hand; the
        // selection must already have changed by then.
        window->OnControlClicked(list);
    }
    // The events posted since the last call.
    std::vector<UIEvent> Posted()
    {
        // Draining removes the events, so calling this and ignoring the result serves to discard
        // old ones.
        return DrainedEvents(queue);
    }

    UIEventQueue queue;
    GroupResultsWindow* window = nullptr;
    ListBox* list = nullptr;
    Label* detail = nullptr;
};

TEST_F(GroupResultsWindowTest, ASelectedRowShowsItsDetailText)
{
    ClickRow(2);
    EXPECT_EQ(list->GetSelectedRow(), 2);
    EXPECT_EQ(detail->GetNarrowText(), "Bard");
    ClickRow(0);
    EXPECT_EQ(detail->GetNarrowText(), "Tank, level 40");
    // Row 3 follows a row with a detail, so a label that was merely left alone would still show
    // the tank's text.
    ClickRow(3);
    EXPECT_EQ(detail->GetNarrowText(), "") << "an empty detail empties the label";
}

TEST_F(GroupResultsWindowTest, TheMessageControlPostsTheSelectedRow)
{
    UIControl* pkSend = window->FindControlById(GroupResultsWindow::kMessageControl);
    ASSERT_NE(pkSend, nullptr);
    Posted();
    window->OnControlClick(pkSend);
    ClickRow(0);
    // Drops the event from the send without a selection and whatever the row click posted, so that
    // exactly one event is left to count.
    Posted();
    window->OnControlClick(pkSend);
    const std::vector<UIEvent> kAfterRow = Posted();
    ASSERT_EQ(kAfterRow.size(), 1u);
    EXPECT_EQ(kAfterRow[0].eventId, UI_EVENT_MESSAGE_GROUP_RESULT);
    EXPECT_EQ(kAfterRow[0].controlId, GroupResultsWindow::kMessageControl);
    EXPECT_EQ(kAfterRow[0].windowId, window->GetWindowId());
    EXPECT_EQ(kAfterRow[0].param1, 0);
    // The second parameter is the selected row, 0 here, which differs from the -1 sent when
    // nothing is selected.
    EXPECT_EQ(kAfterRow[0].param2, 0);
}

TEST_F(GroupResultsWindowTest, NothingSelectedPostsRowMinusOne)
{
    Posted();
    window->OnControlClick(window->FindControlById(GroupResultsWindow::kMessageControl));
    const std::vector<UIEvent> kEvents = Posted();
    ASSERT_EQ(kEvents.size(), 1u);
    EXPECT_EQ(kEvents[0].param2, -1);
}

// A control that only carries an id and a click event.
class PlainControl : public UIControl {
public:
    PlainControl(int iId, UIWindowBase* pkWindow) : UIControl({0, 0}, iId, 10, 10, 0, pkWindow)
    {
        // Gives the control an event number of its own, so the test can tell that the window
        // posted this control's event.
        SetClickEvent(102);
    }
    int GetControlType() const override { return 0; }
};

TEST_F(GroupResultsWindowTest, ControlsTwoThousandToTwoThousandSixPostNothing)
{
    // The ids 1999 and 2007 sit just outside the silent range and 2000 and 2006 are its two ends,
    // so a limit that is off by one fails here.
    const struct {
        int id;
        bool posts;
    } kCases[] = {{1999, true}, {2000, false}, {2003, false}, {2006, false}, {2007, true}};
    for (const auto& kCase : kCases) {
        PlainControl kControl(kCase.id, window);
        // Empties the queue after the control is built, so only the click can account for an
        // event.
        Posted();
        window->OnControlClick(&kControl);
        const std::vector<UIEvent> kEvents = Posted();
        EXPECT_EQ(kEvents.size(), kCase.posts ? 1u : 0u) << kCase.id;
        if (!kEvents.empty()) {
            EXPECT_EQ(kEvents[0].eventId, 102);
        }
    }
}

}  // namespace
