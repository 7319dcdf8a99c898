#include "ui/manager/records/line_search.h"

#include "ui/manager/records/record_layouts.h"

int FindLineEntry(const std::uint8_t* pucLines, int iLines, std::int32_t iType, std::int32_t iKey,
                  std::int32_t iSecondKey)
{
    for (int iLine = 0; pucLines != nullptr && iLine < iLines; ++iLine) {
        const std::uint8_t* pucLine = pucLines + iLine * kLineSize;
        if (!HasName(pucLine))
            continue;
        for (int iEntry = 0; iEntry < kEntriesPerLine; ++iEntry) {
            const std::uint8_t* pucEntry = LineEntryAt(pucLine, iEntry);
            if (HasName(pucEntry) && RecordInt(pucEntry, kEntryType) == iType &&
                RecordInt(pucEntry, kEntryKeyHigh) == iKey && RecordInt(pucEntry, kEntryKeyLow) == iSecondKey)
                return iLine * 100 + iEntry;
        }
    }
    return -1;
}
