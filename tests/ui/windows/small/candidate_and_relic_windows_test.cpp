/*
 * Checks that the manager builds the candidate and relic windows as their own classes, and that a
 * click in the candidate list leaves the list's data unselected. The title window's list takes the
 * same click as a control case, to show that the difference comes from the candidate window.
 */
#include <gtest/gtest.h>

#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/ui/windows/support/list_row_click.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/calls/ifm_highlight.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/small/candidate_window.h"
#include "ui/windows/small/mino_relic_window.h"

namespace {

using CandidateAndRelicWindows = DemoInterfaceTest;

TEST_F(CandidateAndRelicWindows, TheManagerBuildsTheirClasses)
{
    EXPECT_NE(dynamic_cast<CandidateWindow*>(manager->GetTemplateWindow(kWindowCandidate)), nullptr);
    EXPECT_NE(dynamic_cast<MinoRelicWindow*>(manager->GetTemplateWindow(kWindowMinoRelic)), nullptr);
    IFM_ShowWindow(61, 1);
    EXPECT_TRUE(manager->IsWindowShown(kWindowMinoRelic));
}

// A row clicked in the candidate list is not selected in the list's data,
// while a plain template list (the title window's) selects it.
TEST_F(CandidateAndRelicWindows, TheCandidateListKeepsItsOwnSelection)
{
    // A modelRow of -1 means that the data holds no selection after the click.
    struct Case {
        int window;
        int list;
        int modelRow;
    };
    const Case cases[] = {
        {kWindowCandidate, CandidateWindow::kCandidateList, -1},
        {kWindowTitle, 1002, 1},
    };
    for (const Case& c : cases) {
        UIWindowBase* pkWindow = manager->GetTemplateWindow(c.window);
        ASSERT_NE(pkWindow, nullptr) << c.window;
        auto* pkList = dynamic_cast<ListBox*>(pkWindow->FindControlById(c.list));
        ASSERT_NE(pkList, nullptr) << c.window;
        const RowClick kClick = ClickSecondStandInRow(*pkList);
        // Rows count from 0, so the second row is 1. Both lists must report it, which proves that
        // the click landed even where the data stays at -1.
        EXPECT_EQ(kClick.listRow, 1) << c.window;
        EXPECT_EQ(kClick.dataRow, c.modelRow) << c.window;
    }
}

}  // namespace
