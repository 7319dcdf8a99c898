/*
 * Checks a two-column text table with a fixed row capacity, going through its public calls alone.
 * Cells are written with SetCell and read back with GetCell, which fills a caller's ListCellData
 * and reports whether the position exists. Two sizes matter throughout: the capacity given to the
 * constructor bounds reads and writes, while the used row count bounds the selection. The change
 * marks stay set until ClearChanged, so tests call it before checking what a later step marks.
 */
#include "util/text_table/data_store_table.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Builds the input for SetCell and SetHeader; fields not set here keep the defaults of
// ListCellData.
ListCellData Cell(int row, int column, const char* text, bool mark = false)
{
    ListCellData cell;
    cell.row = row;
    cell.column = column;
    cell.text = text;
    cell.greyed = mark ? 1 : 0;
    return cell;
}

// Builds a std::string from the text, so EXPECT_EQ compares characters and not pointers. A null
// text would break that, so this suits positions inside the capacity.
std::string TextAt(DataStoreTable& table, int row, int column)
{
    ListCellData cell;
    EXPECT_TRUE(table.GetCell(cell, row, column));
    return cell.text;
}

TEST(DataStoreTable, CreatedEmptyWithDefaultWidths)
{
    DataStoreTable table(50, false);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_FALSE(table.HasHeaders());
    EXPECT_EQ(table.SelectedRow(), -1);
    EXPECT_EQ(table.GetColumnWidth(0), 100);
    EXPECT_EQ(table.GetColumnWidth(1), 200);
    // A column outside 0 and 1 gets the width of the last column.
    EXPECT_EQ(table.GetColumnWidth(7), 200);
    EXPECT_FALSE(table.RowsChanged());
    EXPECT_FALSE(table.HeadersChanged());
}

TEST(DataStoreTable, CellsGrowTheUsedRows)
{
    DataStoreTable table(50, false);
    table.SetCell(Cell(7, 1, "seventh"));
    // The count is the highest written row plus one, so writing row 7 into an empty table gives 8,
    // and the later write to row 2 leaves it at 8.
    EXPECT_EQ(table.RowCount(), 8);
    EXPECT_TRUE(table.RowsChanged());
    for (int row = 0; row < 7; ++row)
        EXPECT_EQ(TextAt(table, row, 0), "");
    EXPECT_EQ(TextAt(table, 7, 1), "seventh");
    EXPECT_EQ(TextAt(table, 49, 0), ""); // beyond the used rows, inside the array
    table.SetCell(Cell(2, 0, "second"));
    EXPECT_EQ(table.RowCount(), 8);

    ListCellData cell;
    // A leftover value shows that GetCell overwrites the caller's fields instead of merging into
    // them.
    cell.value = 5;
    ASSERT_TRUE(table.GetCell(cell, 7, 1));
    EXPECT_EQ(cell.row, 7);
    EXPECT_EQ(cell.column, 1);
    EXPECT_EQ(cell.value, -1);
    EXPECT_EQ(cell.iconId, -1);
    EXPECT_EQ(cell.highlighted, 0);
}

TEST(DataStoreTable, OutOfRangeCells)
{
    DataStoreTable table(50, false);
    // With 50 rows and 2 columns the valid positions run from 0,0 to 49,1; the cases step just
    // outside each edge and once far beyond.
    struct Case {
        int row, column;
    } const cases[] = {{50, 0}, {0, 2}, {-1, 0}, {0, -1}, {1000, 1}};
    for (const Case& c : cases) {
        ListCellData cell;
        // Old contents prove that a failed read also resets the cell, so callers can't mistake
        // stale text for a result.
        cell.text = "left";
        cell.row = 3;
        EXPECT_FALSE(table.GetCell(cell, c.row, c.column)) << c.row << "," << c.column;
        EXPECT_EQ(cell.text, nullptr);
        EXPECT_EQ(cell.row, -1);

        table.SetCell(Cell(c.row, c.column, "ignored"));
        EXPECT_EQ(table.RowCount(), 0);
        EXPECT_FALSE(table.RowsChanged());
    }
}

TEST(DataStoreTable, MarksStayUntilClear)
{
    DataStoreTable table(10, false);
    table.SetCell(Cell(1, 0, "marked", true));
    table.SetCell(Cell(1, 1, "later"));
    // This write carries greyed 0, yet the mark set by the first write remains; the text is
    // replaced as usual.
    table.SetCell(Cell(1, 0, "again"));
    ListCellData cell;
    ASSERT_TRUE(table.GetCell(cell, 1, 0));
    EXPECT_EQ(cell.greyed, 1);
    EXPECT_STREQ(cell.text, "again");

    table.SelectRow(1);
    table.ClearChanged();
    table.Clear();
    EXPECT_EQ(table.RowCount(), 0);
    // Row 1 is still readable with a row count of 0, because reads are checked against the
    // capacity of 10.
    ASSERT_TRUE(table.GetCell(cell, 1, 0));
    EXPECT_EQ(cell.greyed, 0);
    EXPECT_STREQ(cell.text, "");
    // The selection and the change marks stay as they were.
    EXPECT_EQ(table.SelectedRow(), 1);
    EXPECT_FALSE(table.RowsChanged());
}

TEST(DataStoreTable, SelectionWithinTheUsedRows)
{
    DataStoreTable table(10, false);
    for (int row = 0; row < 3; ++row)
        table.SetCell(Cell(row, 0, "x"));
    table.ClearChanged();
    // Three rows are used, so 0 to 2 can be selected. Row 5 is refused although it lies within the
    // capacity, and a refused call marks nothing as changed.
    table.SelectRow(5);
    EXPECT_EQ(table.SelectedRow(), -1);
    EXPECT_FALSE(table.RowsChanged());
    table.SelectRow(3);
    table.SelectRow(-2);
    EXPECT_EQ(table.SelectedRow(), -1);
    table.SelectRow(2);
    EXPECT_EQ(table.SelectedRow(), 2);
    EXPECT_TRUE(table.RowsChanged());
    ListCellData cell;
    // Column 1 was not written; the highlight belongs to the whole row.
    table.GetCell(cell, 2, 1);
    EXPECT_EQ(cell.highlighted, 1);
    table.GetCell(cell, 1, 1);
    EXPECT_EQ(cell.highlighted, 0);
    table.SelectRow(-1);
    EXPECT_EQ(table.SelectedRow(), -1);
}

TEST(DataStoreTable, HeadersAndWidths)
{
    DataStoreTable plain(5, false);
    ListCellData cell;
    cell.text = "kept";
    // Without headers the call fails and clears the text. With headers, a column out of range
    // returns true and leaves the cell alone, so the result alone does not prove that text was
    // delivered.
    EXPECT_FALSE(plain.GetHeaderText(cell, 0));
    EXPECT_EQ(cell.text, nullptr);

    DataStoreTable table(5, true);
    table.SetHeader(Cell(-1, 0, "Key"));
    table.SetHeader(Cell(-1, 1, "Action"));
    EXPECT_TRUE(table.HeadersChanged());
    table.ClearChanged();
    table.SetHeader(Cell(-1, 2, "ignored"));
    EXPECT_FALSE(table.HeadersChanged());
    ASSERT_TRUE(table.GetHeaderText(cell, 1));
    EXPECT_STREQ(cell.text, "Action");
    EXPECT_EQ(cell.row, -1);
    EXPECT_EQ(cell.column, 1);
    cell.text = "untouched";
    EXPECT_TRUE(table.GetHeaderText(cell, 5));
    EXPECT_STREQ(cell.text, "untouched");

    table.SetColumnWidth(0, 40);
    table.SetColumnWidth(1, 60);
    table.SetColumnWidth(2, 999);
    EXPECT_EQ(table.GetColumnWidth(0), 40);
    EXPECT_EQ(table.GetColumnWidth(1), 60);
    EXPECT_EQ(table.GetColumnWidth(-3), 60);
    // Sorting leaves the row change mark unset.
    table.SortByColumn(0);
    EXPECT_FALSE(table.RowsChanged());
}

TEST(DataStoreTable, NullTextStoresAnEmptyText)
{
    DataStoreTable table(3, false);
    table.SetCell(Cell(0, 0, "text"));
    table.SetCell(Cell(0, 0, nullptr));
    EXPECT_EQ(TextAt(table, 0, 0), "");
}

} // namespace
