#include "ui/manager/data/slot_list.h"

#include <algorithm>

namespace {

constexpr int kValueColumnWidth = 32;
constexpr int kTextColumnWidth = 512;

}  // namespace

DataStoreSlotList::DataStoreSlotList(int iCapacity, bool bHeaders)
    : ListModel(kColumns, bHeaders), m_kRows(static_cast<size_t>(std::max(iCapacity, 0)))
{
}

void DataStoreSlotList::Clear()
{
    for (Row& kRow : m_kRows)
        kRow = Row();
    rowCount_ = 0;
    m_iSelectedRow = -1;
    m_bChanged = true;
}

bool DataStoreSlotList::GetCell(ListCellData& kCell, int iRow, int iColumn)
{
    kCell.Reset();
    if (iColumn < 0 || iColumn >= kColumns || iRow < 0 || iRow >= rowCount_)
        return false;
    const Row& kRow = m_kRows[static_cast<size_t>(iRow)];
    kCell.row = iRow;
    kCell.column = iColumn;
    kCell.highlighted = iRow == m_iSelectedRow ? 1 : 0;
    if (iColumn == 0) {
        kCell.iconId = kRow.value;
        kCell.value = kRow.value;
    } else {
        kCell.text = kRow.text.c_str();
        kCell.greyed = kRow.flag;
        kCell.value = kRow.colour;
    }
    return true;
}

int DataStoreSlotList::GetColumnWidth(int iColumn) { return iColumn == 1 ? kTextColumnWidth : kValueColumnWidth; }

bool DataStoreSlotList::GetHeaderText(ListCellData& kCell, int iColumn)
{
    kCell.Reset();
    if (iColumn < 0 || iColumn >= kColumns)
        return false;
    kCell.text = m_akHeaders[iColumn].c_str();
    kCell.column = iColumn;
    return true;
}

void DataStoreSlotList::SetCell(const ListCellData& kCell)
{
    if (kCell.column < 0 || kCell.column > 1 || kCell.row < 0 || kCell.row >= GetCapacity())
        return;
    Row& kRow = m_kRows[static_cast<size_t>(kCell.row)];
    rowCount_ = std::max(rowCount_, kCell.row + 1);
    if (kCell.column == 0) {
        kRow.value = kCell.iconId != -1 ? kCell.iconId : kCell.value;
    } else {
        kRow.text = kCell.text ? kCell.text : "";
        kRow.flag = kCell.greyed;
        kRow.colour = kCell.value;
    }
    m_bChanged = true;
}

void DataStoreSlotList::SetHeader(const ListCellData& kCell)
{
    if (kCell.column >= 0 && kCell.column < kColumns)
        m_akHeaders[kCell.column] = kCell.text ? kCell.text : "";
}

void DataStoreSlotList::SelectRow(int iRow)
{
    m_iSelectedRow = iRow >= 0 && iRow < rowCount_ ? iRow : -1;
    m_bChanged = true;
}

void DataStoreSlotList::SortByColumn(int iColumn)
{
    if (iColumn != 1)
        return;
    m_eSort = m_eSort == kAscending ? kDescending : kAscending;
    const bool bAscending = m_eSort == kAscending;
    std::stable_sort(m_kRows.begin(), m_kRows.begin() + rowCount_, [bAscending](const Row& a, const Row& b) {
        return bAscending ? a.text < b.text : b.text < a.text;
    });
    m_bChanged = true;
}
