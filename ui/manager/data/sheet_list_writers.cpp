#include "ui/manager/data/sheet_list_writers.h"

#include <cstdio>
#include <string>

#include "ui/framework/data/interface_data_store.h"
#include "ui/manager/records/record_layouts.h"
#include "util/text_table/list_model.h"

namespace {

constexpr int kHeadingValue = -1;
constexpr int kEntryValue = -2;
constexpr int kListIcon = 72;
constexpr int kListLevel = 68;
constexpr int kTradeSkillValue = 84;

ListModel* ClearedList(InterfaceDataStore& kStore, const char* pcKey)
{
    ListModel* pkList = kStore.FindList(pcKey);
    if (pkList)
        pkList->Clear();
    return pkList;
}

std::string Name(const std::uint8_t* pucRecord, int iSize) { return std::string(RecordText(pucRecord, 0, iSize)); }

// The icon of a list record; 0 stands for none.
int ListIcon(const std::uint8_t* pucRecord)
{
    const int iIcon = RecordInt(pucRecord, kListIcon);
    return iIcon == 0 ? -1 : iIcon;
}

// Clears the list and visits each named record of the list's records.
template <class Visit>
void ForEachNamedRecord(InterfaceDataStore& kStore, const char* pcKey, const std::uint8_t* pucRecords, int iCount,
                        Visit&& kVisit)
{
    ListModel* pkList = ClearedList(kStore, pcKey);
    if (!pkList)
        return;
    for (int i = 0; i < iCount; ++i) {
        const std::uint8_t* pucRecord = pucRecords + i * kListRecordSize;
        if (HasName(pucRecord))
            kVisit(*pkList, i, pucRecord, Name(pucRecord, kListRecordNameSize));
    }
}

}  // namespace

void WriteLineTable(InterfaceDataStore& kStore, const char* pcList, const std::uint8_t* pucLines, int iLines)
{
    ListModel* pkList = ClearedList(kStore, pcList);
    if (!pkList)
        return;
    int iRow = 0;
    for (int iLine = 0; iLine < iLines; ++iLine) {
        const std::uint8_t* pucLine = pucLines + iLine * kLineSize;
        if (!HasName(pucLine))
            continue;
        const std::string kLineName = Name(pucLine, kLineNameSize);
        for (int iColumn = 0; iColumn < 2; ++iColumn)
            SetStoreCell(*pkList, {iRow, iColumn, kLineName.c_str(), -1, kHeadingValue});
        ++iRow;
        for (int iEntry = 0; iEntry < kEntriesPerLine; ++iEntry) {
            const std::uint8_t* pucEntry = LineEntryAt(pucLine, iEntry);
            if (!HasName(pucEntry))
                continue;
            const std::string kName = Name(pucEntry, kEntryNameSize);
            const int iIcon = RecordWord(pucEntry, kEntryIcon);
            const int iLevel = RecordWord(pucEntry, kEntrySortValue);
            for (int iColumn = 0; iColumn < 3; ++iColumn)
                SetStoreCell(*pkList, {iRow, iColumn, kName.c_str(), iIcon, iColumn == 2 ? iLevel : kEntryValue});
            ++iRow;
        }
    }
}

void WriteSpecializations(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    ForEachNamedRecord(kStore, "stats_specs", pucRecords, kSpecializationRecords,
                       [](ListModel& kList, int i, const std::uint8_t* pucRecord, const std::string& kName) {
                           const int iLevel = RecordInt(pucRecord, kListLevel);
                           const int iBase = iLevel & 0xFF;
                           const int iBonus = (iLevel >> 8) & 0xFF;
                           char acLevel[24];
                           if (iBonus != 0)
                               std::snprintf(acLevel, sizeof(acLevel), "%d+%d", iBase, iBonus);
                           else
                               std::snprintf(acLevel, sizeof(acLevel), "%d", iBase);
                           SetStoreCell(kList, {i, 0, nullptr, ListIcon(pucRecord)});
                           SetStoreCell(kList, {i, 1, kName.c_str(), -1, -1, iBonus != 0});
                           SetStoreCell(kList, {i, 2, acLevel, -1, -1, iBonus != 0});
                       });
}

void WriteAbilities(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    ForEachNamedRecord(kStore, "stats_abil", pucRecords, kAbilityRecords,
                       [](ListModel& kList, int i, const std::uint8_t* pucRecord, const std::string& kName) {
                           SetStoreCell(kList, {i, 0, nullptr, ListIcon(pucRecord)});
                           SetStoreCell(kList, {i, 1, kName.c_str()});
                       });
}

void WriteTradeSkills(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    ForEachNamedRecord(kStore, "stats_trades", pucRecords, kTradeSkillRecords,
                       [](ListModel& kList, int i, const std::uint8_t* pucRecord, const std::string& kName) {
                           char acLevel[16];
                           std::snprintf(acLevel, sizeof(acLevel), "%d", RecordInt(pucRecord, kListLevel));
                           SetStoreCell(kList, {i, 0, nullptr, RecordInt(pucRecord, kListIcon),
                                                RecordInt(pucRecord, kTradeSkillValue)});
                           SetStoreCell(kList, {i, 1, kName.c_str()});
                           SetStoreCell(kList, {i, 2, acLevel});
                       });
}

void WriteAdditionalInfo(InterfaceDataStore& kStore, const std::uint8_t* pucRecords)
{
    ForEachNamedRecord(kStore, "stats_additional_info", pucRecords, kAdditionalInfoRecords,
                       [](ListModel& kList, int i, const std::uint8_t*, const std::string& kName) {
                           SetStoreCell(kList, {i, 0, kName.c_str()});
                       });
}
