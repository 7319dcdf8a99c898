#pragma once

#include <string>
#include <vector>

#include "util/text_table/list_model.h"

// The data store's two-column list: column 0 a number (an icon id or a
// slot's value), column 1 a text with a flag and a colour. Rows grow as they
// are written, up to the capacity given at creation; only the text column
// sorts, alternating ascending and descending.
class DataStoreSlotList final : public ListModel {
public:
    static constexpr int kColumns = 2;

    DataStoreSlotList(int iCapacity, bool bHeaders);

    void Clear() override;
    bool GetCell(ListCellData& kCell, int iRow, int iColumn) override;
    bool RowsChanged() override { return m_bChanged; }
    int GetColumnWidth(int iColumn) override;
    bool GetHeaderText(ListCellData& kCell, int iColumn) override;
    bool HeadersChanged() override { return false; }
    void SetCell(const ListCellData& kCell) override;
    void SetHeader(const ListCellData& kCell) override;
    void SelectRow(int iRow) override;
    void SortByColumn(int iColumn) override;
    void SetColumnWidth(int, int) override {}
    void ClearChanged() override { m_bChanged = false; }

    int GetSelectedRow() const override { return m_iSelectedRow; }
    int GetCapacity() const { return static_cast<int>(m_kRows.size()); }

private:
    struct Row {
        int value = -1;
        std::string text;
        std::uint8_t flag = 0;
        int colour = -1;
    };
    enum SortState { kUnsorted, kAscending, kDescending };

    std::vector<Row> m_kRows;
    std::string m_akHeaders[kColumns];
    int m_iSelectedRow = -1;
    SortState m_eSort = kUnsorted;
    bool m_bChanged = false;
};
