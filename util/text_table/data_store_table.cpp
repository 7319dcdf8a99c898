/*
 * Stores two columns of text in a row array sized once by the constructor. SetCell, SetHeader and
 * SelectRow raise the change flags; readers poll them and fetch records with GetCell and
 * GetHeaderText, and ClearChanged lowers the flags again. Two limits apply to rows: the array size
 * bounds cell access, while the used-row count, raised by SetCell, bounds selection.
 */
#include "util/text_table/data_store_table.h"

DataStoreTable::DataStoreTable(int rows, bool hasHeaders)
    : ListModel(kColumns, hasHeaders), rows_(static_cast<std::size_t>(rows > 0 ? rows : 0))
{
    Clear();
}

void DataStoreTable::Clear()
{
    for (Row& row : rows_) {
        row.text[0].clear();
        row.text[1].clear();
        row.mark = false;
    }
    rowCount_ = 0;
}

bool DataStoreTable::GetCell(ListCellData& cell, int row, int column)
{
    if (!IsColumn(column) || !IsRow(row)) {
        cell.Reset();
        return false;
    }
    const Row& source = rows_[static_cast<std::size_t>(row)];
    cell.column = column;
    cell.row = row;
    cell.iconId = -1;
    cell.value = -1;
    cell.highlighted = row == selectedRow_ ? 1 : 0;
    // Points into the stored string, so it is valid only until that cell is written or cleared or
    // the table is destroyed.
    cell.text = source.text[column].c_str();
    cell.greyed = source.mark ? 1 : 0;
    return true;
}

bool DataStoreTable::RowsChanged() { return cellsChanged_; }

// Any column but 0 gets the second width, so a bad index cannot leave the array.
int DataStoreTable::GetColumnWidth(int column) { return column == 0 ? widths_[0] : widths_[1]; }

bool DataStoreTable::GetHeaderText(ListCellData& cell, int column)
{
    if (!hasHeaders_) {
        cell.Reset();
        return false;
    }
    if (!IsColumn(column))
        return true;
    cell.column = column;
    cell.row = -1;
    cell.iconId = -1;
    cell.value = -1;
    cell.highlighted = 0;
    cell.greyed = 0;
    cell.text = headers_[column].c_str();
    return true;
}

bool DataStoreTable::HeadersChanged() { return headersChanged_; }

void DataStoreTable::SetCell(const ListCellData& cell)
{
    if (!IsColumn(cell.column) || !IsRow(cell.row))
        return;
    Row& target = rows_[static_cast<std::size_t>(cell.row)];
    // Writing row 4 of an empty table makes 5 rows count as used, with rows 0 to 3 blank.
    if (rowCount_ < cell.row + 1)
        rowCount_ = cell.row + 1;
    // Null is stored as empty text, because a std::string cannot be assigned a null pointer.
    target.text[cell.column] = cell.text != nullptr ? cell.text : "";
    if (cell.greyed != 0)
        target.mark = true;
    cellsChanged_ = true;
}

void DataStoreTable::SetHeader(const ListCellData& cell)
{
    if (!IsColumn(cell.column))
        return;
    headers_[cell.column] = cell.text != nullptr ? cell.text : "";
    headersChanged_ = true;
}

void DataStoreTable::SelectRow(int row)
{
    if (row < -1 || row >= rowCount_)
        return;
    selectedRow_ = row;
    cellsChanged_ = true;
}

void DataStoreTable::SortByColumn(int) {}

void DataStoreTable::SetColumnWidth(int column, int width)
{
    if (IsColumn(column))
        widths_[column] = width;
}

void DataStoreTable::ClearChanged()
{
    headersChanged_ = false;
    cellsChanged_ = false;
}
