/*
 * Turns the interface's records into the fixed byte layouts that the table readers expect. Each
 * writer clears its whole record first and then puts names and numbers at fixed offsets, so bytes
 * that no field covers, and the tail of a short name, stay zero. The two line writers share one
 * layout, and so do the two list record writers. The caller supplies the output buffer, which must
 * hold a full line or a full list record.
 */
#include "ui/manager/records/line_conversion.h"

#include <cstdio>
#include <cstring>

#include "ui/manager/records/record_layouts.h"

namespace {

constexpr int kListLevel = 68;
constexpr int kListIcon = 72;

// The width of the written field is the size of T, so the argument's type must match the layout.
// The byte copy also works at offsets that aren't aligned for T.
template <class T>
void Put(std::uint8_t* pucOut, int iOffset, T value)
{
    std::memcpy(pucOut + iOffset, &value, sizeof(value));
}

// Copies at most iSize bytes and no terminator: the end of a shorter name comes from the clearing
// done by the caller, and a name that fills the field has none.
void PutName(std::uint8_t* pucOut, const char* pcName, int iSize)
{
    std::memcpy(pucOut, pcName, strnlen(pcName, static_cast<size_t>(iSize)));
}

}  // namespace

void WriteLineBytes(const SkillLine& kLine, std::uint8_t* pucOut)
{
    std::memset(pucOut, 0, kLineSize);
    PutName(pucOut, kLine.title, kLineNameSize);
    for (int e = 0; e < kEntriesPerLine; ++e) {
        const LineEntry& kEntry = kLine.entries[e];
        std::uint8_t* pucEntry = pucOut + kLineEntryBase + e * kLineEntrySize;
        PutName(pucEntry, kEntry.name, kEntryNameSize);
        Put(pucEntry, kEntrySortValue, kEntry.order);
        Put(pucEntry, kEntryIcon, kEntry.icon);
        Put(pucEntry, kEntryType, kEntry.listKind);
        Put(pucEntry, kEntryKeyHigh, kEntry.line);
        Put(pucEntry, kEntryKeyLow, kEntry.position);
    }
}

void WriteEffectsBarBytes(const EffectsBar& kBar, std::uint8_t* pucOut)
{
    std::memset(pucOut, 0, kLineSize);
    PutName(pucOut, kBar.title, kLineNameSize);
    for (int e = 0; e < kEffectsBarEntries; ++e) {
        const BarEntry& kEntry = kBar.entries[e];
        std::uint8_t* pucEntry = pucOut + kLineEntryBase + e * kLineEntrySize;
        // An empty name gives icon -1, because the cleared value 0 would itself be an icon number.
        const bool bShown = kEntry.name[0] != '\0';
        PutName(pucEntry, kEntry.name, kEntryNameSize);
        // The casts keep both fields at two bytes; a four-byte icon at 110 would run into the
        // timer at 112.
        Put(pucEntry, kEntrySortValue, static_cast<std::int16_t>(kEntry.order));
        Put(pucEntry, kEntryIcon, static_cast<std::int16_t>(bShown ? kEntry.icon : -1));
    }
}

void WriteListRecordBytes(const SheetListEntry& kEntry, std::uint8_t* pucOut)
{
    std::memset(pucOut, 0, kListRecordSize);
    PutName(pucOut, kEntry.name, kListRecordNameSize);
    // The low byte holds the level and the next byte the range mark: value 5 with mark 2 gives 5 +
    // 2 x 256 = 517.
    const std::int32_t iLevel = (kEntry.value & 0xFF) | (kEntry.rangeMark != 0 ? (kEntry.rangeMark & 0xFF) << 8 : 0);
    Put(pucOut, kListLevel, iLevel);
    Put(pucOut, kListIcon, kEntry.icon);
}

void WriteTradeSkillRecordBytes(const InterfaceListRow& kRow, std::uint8_t* pucOut)
{
    std::memset(pucOut, 0, kListRecordSize);
    PutName(pucOut, kRow.name, kListRecordNameSize);
    Put(pucOut, kListLevel, kRow.value);
    Put(pucOut, kListIcon, kRow.icon);
    Put(pucOut, kTradeSkillShown, kRow.shown);
    Put(pucOut, kTradeSkillNumber, kRow.id);
}
