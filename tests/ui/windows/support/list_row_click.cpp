/*
 * Puts a real click through a list box that shows temporary rows, so that a test can compare the
 * list's own selection with that of its data.
 */
#include "tests/ui/windows/support/list_row_click.h"

#include <gtest/gtest.h>

#include "ui/framework/widgets/label.h"
#include "ui/framework/widgets/lists/list_box.h"
#include "util/text_table/data_store_table.h"

RowClick ClickSecondStandInRow(ListBox& kList)
{
    constexpr int kRows = 3;
    DataStoreTable kStandIn(kRows, false);
    for (int iRow = 0; iRow < kRows; ++iRow) {
        ListCellData kCell;
        kCell.row = iRow;
        kCell.column = 0;
        kCell.text = "row";
        kStandIn.SetCell(kCell);
    }
    ListModel* pkBound = kList.GetModel();
    kList.SetModel(&kStandIn);
    kList.Update();
    RowClick kResult;
    if (Label* pkLabel = kList.GetCellLabel(1, 0)) {
        // The label's position is relative to the list, and one pixel more lands inside the cell.
        EXPECT_TRUE(kList.DispatchLeftButtonDown(kList.GetPosition() + pkLabel->GetPosition() + UIPoint{1, 1}));
        kResult = RowClick{kList.GetSelectedRow(), kStandIn.SelectedRow()};
    } else {
        ADD_FAILURE() << "the list shows no second row";
    }
    // kStandIn dies on return, so the list must let go of it first, also when no label was found.
    kList.SetModel(pkBound);
    return kResult;
}
