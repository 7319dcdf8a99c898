/*
 * Stores a table of text cells, headers and column widths in memory and serves them through the
 * ListModel calls. All rows up to the capacity exist from construction, and rowCount_ marks how
 * many are in use: SetCell raises it and ClearRows returns it to 0. Changes to cells and headers
 * raise separate flags that stay set until ClearChanged.
 */
#include "ui/framework/widgets/lists/list_table.h"

#include <algorithm>

namespace {

constexpr int kAscending = 1;
constexpr int kDescending = 2;

}  // namespace

// Negative counts become 0 before the casts to size_t, where they would turn into huge sizes.
ListTable::ListTable(int iColumns, int iRowCapacity, bool bHeaders)
    : ListModel(std::max(iColumns, 0), bHeaders),
      m_kWidths(static_cast<size_t>(columnCount_), 0),
      m_kRows(static_cast<size_t>(std::max(iRowCapacity, 0)), std::vector<ListTableCell>(static_cast<size_t>(columnCount_))),
      m_kHeaders(static_cast<size_t>(columnCount_))
{
}

void ListTable::Clear()
{
    for (std::string& kHeader : m_kHeaders)
        kHeader.clear();
    m_bHeadersChanged = true;
    ClearRows();
}

void ListTable::ClearRows()
{
    for (auto& kRow : m_kRows)
        for (ListTableCell& kCell : kRow)
            kCell = ListTableCell{};
    rowCount_ = 0;
    m_bCellsChanged = true;
}

bool ListTable::GetCell(ListCellData& kInfo, int iRow, int iColumn)
{
    if (iRow < 0 || iRow >= rowCount_ || !IsColumn(iColumn))
        return false;
    const ListTableCell& kCell = m_kRows[static_cast<size_t>(iRow)][static_cast<size_t>(iColumn)];
    kInfo.Reset();
    kInfo.column = iColumn;
    kInfo.row = iRow;
    kInfo.greyed = kCell.greyed;
    // The selected row is shown highlighted whatever its cells hold; a selection of -1 matches no
    // row.
    kInfo.highlighted = iRow == m_iSelectedRow ? 1 : kCell.highlighted;
    kInfo.iconId = kCell.iconId;
    // Points into the stored string, so it must not be used after the cell is rewritten or
    // cleared.
    kInfo.text = kCell.text.c_str();
    kInfo.value = kCell.value;
    return true;
}

int ListTable::GetColumnWidth(int iColumn) { return IsColumn(iColumn) ? m_kWidths[static_cast<size_t>(iColumn)] : -1; }

bool ListTable::GetHeaderText(ListCellData& kInfo, int iColumn)
{
    if (!IsColumn(iColumn))
        return false;
    kInfo.Reset();
    kInfo.column = iColumn;
    kInfo.text = m_kHeaders[static_cast<size_t>(iColumn)].c_str();
    return true;
}

void ListTable::SetCell(const ListCellData& kInfo)
{
    if (!IsColumn(kInfo.column) || kInfo.row < 0 || kInfo.row >= GetRowCapacity())
        return;
    ListTableCell& kCell = m_kRows[static_cast<size_t>(kInfo.row)][static_cast<size_t>(kInfo.column)];
    kCell = ListTableCell{};
    kCell.greyed = kInfo.greyed;
    kCell.iconId = kInfo.iconId;
    // Null text is stored as an empty string, and the cell still counts as filled when sorting.
    kCell.text = kInfo.text ? kInfo.text : "";
    kCell.value = kInfo.value;
    kCell.highlighted = kInfo.highlighted;
    kCell.empty = false;
    m_bCellsChanged = true;
    // Writing row 4 of an unused table makes the count 5, so rows 0 to 3 are readable too.
    rowCount_ = std::max(rowCount_, kInfo.row + 1);
}

void ListTable::SetHeader(const ListCellData& kInfo)
{
    if (!IsColumn(kInfo.column) || !kInfo.text)
        return;
    m_kHeaders[static_cast<size_t>(kInfo.column)] = kInfo.text;
    m_bHeadersChanged = true;
}

// With 3 rows in use, 0 to 2 can be selected; 3 or -5 clears the selection.
void ListTable::SelectRow(int iRow) { m_iSelectedRow = iRow >= 0 && iRow < rowCount_ ? iRow : -1; }

void ListTable::SortByColumn(int iColumn)
{
    if (!IsColumn(iColumn))
        return;
    // Flips between 1 and 2: from 2, 3 is too large and gives 1. The direction is shared by all
    // columns, so sorting another column flips it as well.
    m_iSortDirection = m_iSortDirection + 1 > kDescending ? kAscending : m_iSortDirection + 1;
    m_iSortColumn = iColumn;
    const size_t uiColumn = static_cast<size_t>(iColumn);
    const bool bAscending = m_iSortDirection == kAscending;
    std::sort(m_kRows.begin(), m_kRows.end(), [&](const auto& kA, const auto& kB) {
        const ListTableCell& a = kA[uiColumn];
        const ListTableCell& b = kB[uiColumn];
        // Unfilled cells go last in both directions, so spare rows do not move ahead of filled
        // ones. Two unfilled cells count as equal, as std::sort requires.
        if (a.empty || b.empty)
            return !a.empty && b.empty;
        // std::string compares its characters as unsigned bytes.
        const int iOrder = a.text.compare(b.text);
        // The order is by text, not by number, so ascending puts "10" before "9".
        return bAscending ? iOrder < 0 : iOrder > 0;
    });
    m_bCellsChanged = true;
}

void ListTable::SetColumnWidth(int iColumn, int iWidth)
{
    if (IsColumn(iColumn))
        m_kWidths[static_cast<size_t>(iColumn)] = iWidth;
}

void ListTable::ClearChanged()
{
    m_bHeadersChanged = false;
    m_bCellsChanged = false;
}
