#pragma once

#include <cstdint>

// The record that list controls and list values exchange for one cell.
struct ListCellData {
    const char* text = nullptr;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int iconId = -1;
    int value = -1;
    std::uint8_t highlighted = 0; // the cell belongs to the selected row
    std::uint8_t greyed = 0;
    int row = -1;
    int column = -1;

    // Zeroes the colour, then resets.
    void Init()
    {
        for (float& channel : colour)
            channel = 0.0f;
        Reset();
    }

    // No text, no icon, value -1, no flags, row and column -1, opaque white.
    void Reset()
    {
        text = nullptr;
        iconId = -1;
        value = -1;
        highlighted = 0;
        greyed = 0;
        row = -1;
        column = -1;
        for (float& channel : colour)
            channel = 1.0f;
    }
};

// The interface through which list controls read and write the list values of
// the interface data store.
class ListModel {
public:
    virtual ~ListModel() = default;

    virtual void Clear() = 0;
    // Fills the record for one cell; false when there is no such cell.
    virtual bool GetCell(ListCellData& cell, int row, int column) = 0;
    // The rows changed since the store last cleared the marks.
    virtual bool RowsChanged() = 0;
    virtual int GetColumnWidth(int column) = 0;
    // Puts the header text of a column into the record.
    virtual bool GetHeaderText(ListCellData& cell, int column) = 0;
    virtual bool HeadersChanged() = 0;
    virtual void SetCell(const ListCellData& cell) = 0;
    virtual void SetHeader(const ListCellData& cell) = 0;
    virtual void SelectRow(int row) = 0;
    // The selected row, -1 when none (or when the model keeps no selection).
    virtual int GetSelectedRow() const { return -1; }
    virtual void SortByColumn(int column) = 0;
    virtual void SetColumnWidth(int column, int width) = 0;
    virtual void ClearChanged() = 0;

    int RowCount() const { return rowCount_; }
    int ColumnCount() const { return columnCount_; }
    // The model has header texts.
    bool HasHeaders() const { return hasHeaders_; }

protected:
    ListModel(int columnCount, bool hasHeaders) : columnCount_(columnCount), hasHeaders_(hasHeaders) {}

    int rowCount_ = 0;
    int columnCount_;
    bool hasHeaders_;
};
