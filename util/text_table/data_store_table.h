#pragma once

#include "util/text_table/list_model.h"

#include <string>
#include <vector>

// A list value of two text columns with a fixed number of rows. Game code
// fills cells; list controls read them and poll the change marks. A row's
// mark travels as the cell record's greyed flag.
class DataStoreTable final : public ListModel {
public:
    DataStoreTable(int rows, bool hasHeaders);

    // Empties every row's texts and mark; the used rows become 0.
    void Clear() override;
    // Any row of the array is readable; rows past the used ones are empty.
    bool GetCell(ListCellData& cell, int row, int column) override;
    // The cells-changed mark.
    bool RowsChanged() override;
    int GetColumnWidth(int column) override;
    bool GetHeaderText(ListCellData& cell, int column) override;
    bool HeadersChanged() override;
    // Stores a cell's text; a set mark stays set until Clear.
    void SetCell(const ListCellData& cell) override;
    void SetHeader(const ListCellData& cell) override;
    // Accepts -1 (none) to the used rows - 1.
    void SelectRow(int row) override;
    // This kind never sorts.
    void SortByColumn(int column) override;
    void SetColumnWidth(int column, int width) override;
    void ClearChanged() override;

    int SelectedRow() const { return selectedRow_; }

private:
    static constexpr int kColumns = 2;

    struct Row {
        std::string text[kColumns];
        bool mark = false;
    };

    bool IsRow(int row) const { return row >= 0 && row < static_cast<int>(rows_.size()); }
    static bool IsColumn(int column) { return column >= 0 && column < kColumns; }

    int selectedRow_ = -1;
    std::string headers_[kColumns];
    std::vector<Row> rows_;
    bool headersChanged_ = false;
    bool cellsChanged_ = false;
    int widths_[kColumns] = {100, 200};
};
