#include <gtest/gtest.h>

#include "tests/ui/manager/support/manager_fixture.h"
#include "tests/ui/windows/support/list_row_click.h"
#include "ui/framework/core/ui_window_base.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "ui/manager/core/window_index.h"
#include "ui/windows/character/stats_sub_windows.h"

namespace {

using StatsSpecAbilLists = DemoInterfaceTest;

// A row clicked in any of the three lists is selected in the list, not in
// the rows' data: the trade skill, specialisation and ability tables keep
// the selection the game gave them.
TEST_F(StatsSpecAbilLists, EachListKeepsItsOwnSelection)
{
    auto* pkWindow = dynamic_cast<StatsSpecAbilWindow*>(manager->GetTemplateWindow(kWindowStatsSpecAbil));
    ASSERT_NE(pkWindow, nullptr);
    for (int iList : {1000, 1001, 1002}) {
        auto* pkList = dynamic_cast<ListBox*>(pkWindow->FindControlById(iList));
        ASSERT_NE(pkList, nullptr) << iList;
        const RowClick kClick = ClickSecondStandInRow(*pkList);
        EXPECT_EQ(kClick.listRow, 1) << iList;
        EXPECT_EQ(kClick.dataRow, -1) << iList;
    }
}

}  // namespace
