#pragma once

#include <string>
#include <vector>

#include "util/text_table/list_model.h"

// One cell of a list table.
struct ListTableCell {
    bool empty = true;
    int iconId = -1;
    std::string text;
    uint8_t greyed = 0;
    int value = -1;
    uint8_t highlighted = 0;
};

// The data store's list value: rows by columns of cells with column headers
// and widths, a selected row and sorting by a column. The shape is fixed at
// creation; rows and columns outside it are ignored.
class ListTable final : public ListModel {
public:
    ListTable(int iColumns, int iRowCapacity, bool bHeaders);

    // Empties the headers and every row.
    void Clear() override;
    // Every cell empty, no used rows.
    void ClearRows();
    bool GetCell(ListCellData& kInfo, int iRow, int iColumn) override;
    bool RowsChanged() override { return m_bCellsChanged; }
    int GetColumnWidth(int iColumn) override;
    bool GetHeaderText(ListCellData& kInfo, int iColumn) override;
    bool HeadersChanged() override { return m_bHeadersChanged; }
    void SetCell(const ListCellData& kInfo) override;
    void SetHeader(const ListCellData& kInfo) override;
    // A row outside the used ones selects none.
    void SelectRow(int iRow) override;
    // Ascending and descending alternate from sort to sort, whatever the
    // column; empty cells go last either way.
    void SortByColumn(int iColumn) override;
    void SetColumnWidth(int iColumn, int iWidth) override;
    void ClearChanged() override;

    int GetSelectedRow() const override { return m_iSelectedRow; }
    int GetSortColumn() const { return m_iSortColumn; }
    int GetSortDirection() const { return m_iSortDirection; }
    int GetRowCapacity() const { return static_cast<int>(m_kRows.size()); }

private:
    bool IsColumn(int iColumn) const { return iColumn >= 0 && iColumn < columnCount_; }

    int m_iSelectedRow = -1;
    std::vector<int> m_kWidths;
    int m_iSortColumn = -1;
    int m_iSortDirection = 0;
    std::vector<std::vector<ListTableCell>> m_kRows;
    std::vector<std::string> m_kHeaders;
    bool m_bHeadersChanged = false;
    bool m_bCellsChanged = false;
};
