/*
 * Checks how InterfaceDataStore turns a list's selection into a row number, with -1 for an unknown
 * list, no selection or a row without content.
 */
#include <gtest/gtest.h>

#include <memory>

#include "ui/framework/data/interface_data_store.h"
#include "ui/framework/widgets/lists/list_table.h"

namespace {

TEST(InterfaceDataStore, TheSelectedRowOfAListValue)
{
    InterfaceDataStore kStore;
    // The store takes ownership of the table, so pkTable is valid only as long as kStore. Just
    // rows 0 to 2 are filled below.
    auto* pkTable = static_cast<ListTable*>(kStore.AddList("vault_items", std::make_unique<ListTable>(2, 8, true)));
    for (int iRow = 0; iRow < 3; ++iRow) {
        ListCellData kCell;
        kCell.Reset();
        kCell.text = "item";
        kCell.row = iRow;
        kCell.column = 0;
        pkTable->SetCell(kCell);
    }
    EXPECT_EQ(kStore.GetSelectedRow("vault_items"), -1) << "nothing selected yet";
    pkTable->SelectRow(2);
    EXPECT_EQ(kStore.GetSelectedRow("vault_items"), 2);
    pkTable->SelectRow(5);
    EXPECT_EQ(kStore.GetSelectedRow("vault_items"), -1) << "a row beyond the used ones selects none";
    EXPECT_EQ(kStore.GetSelectedRow("no_such_list"), -1);
}

}  // namespace
