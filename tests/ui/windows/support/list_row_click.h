#pragma once

class ListBox;

// Shows three stand-in rows in the list, clicks the second one and gives the
// row that the list itself selected and the row its rows' data selected
// (-1 for none); the list's own data is put back afterwards.
struct RowClick {
    int listRow = -1;
    int dataRow = -1;
};
RowClick ClickSecondStandInRow(ListBox& kList);
