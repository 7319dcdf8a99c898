/*
 * Maps icon ids to cells of the sheet pictures and copies one cell into a target picture. The
 * constructor fetches a small and a big picture for each sheet name and puts an empty element
 * where the source has none, so the entries stay complete. DrawIcon picks the sheet from the id,
 * CopyCell checks and copies the cell, and a failure falls back to icon 0.
 */
#include "ui/framework/draw/icon_table.h"

#include <cstdio>

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/canvas_source.h"
#include "ui/framework/draw/ui_image_element.h"

namespace {

// The position in this list fixes the ids: entry i serves 100 * i to 100 * i + 99, so reordering
// or inserting names changes which icon an id shows.
constexpr const char* kSheetNames[IconTable::kSheets] = {
    "spl1",    "itm1",    "wpns1",   "spl2",    "skill1",  "itm2",  "combat1", "combat2", "spl3",  "spl4",  "spl5",
    "spl6",    "spl7",    "spl8",    "spl9",    "spl10",   "combat3", "combat4", "combat5", "spl11", "spl12", "spl13",
    "itm3",    "spl14",   "wpns2",   "wpns3",   "spl15",   "spl16", "itm4",    "spl17",   "spl18", "spl19", "spl20",
    "spl21",   "spl22",   "spl23",   "spl24",   "spl25",   "combat6", "SPL26", "SPL27",   "ITM5"};

constexpr int kSmallSize = 16;
constexpr int kBigSize = 32;
// A picture smaller than this (such as the 2 by 2 placeholder) holds no cells.
constexpr uint32_t kSmallestSheet = 10;

IconTable* g_pkCurrent = nullptr;

}  // namespace

IconTable::IconTable(const CanvasSource& kCanvases)
{
    for (int i = 0; i < kSheets; ++i) {
        Entry& kEntry = m_akEntries[i];
        const std::string kBase = kSheetNames[i];
        for (const bool bBig : {false, true}) {
            // The small picture of "itm1" is looked up as "itm1_s", the big one as "itm1_b".
            const std::string kName = kBase + (bBig ? "_b" : "_s");
            ObjectRef<UIImageElement> spPicture = kCanvases.FindCanvas(kName.c_str());
            if (!spPicture) {
                char acLine[128];
                std::snprintf(acLine, sizeof(acLine), "Missing icon asset '%s'!  Some icons will not appear properly",
                              kName.c_str());
                m_kMissing += acLine;
                m_kMissing += '\n';
                spPicture = new UIImageElement;
            }
            (bBig ? kEntry.big : kEntry.small) = spPicture;
        }
        kEntry.firstId = kIconsPerSheet * i;
    }
    g_pkCurrent = this;
}

IconTable::~IconTable()
{
    // A table made later has replaced this one as the published table and must stay published.
    if (g_pkCurrent == this)
        g_pkCurrent = nullptr;
}

IconTable* IconTable::Current() { return g_pkCurrent; }

bool IconTable::CopyCell(const Entry& kEntry, UIImageElement& kTarget, int iId, bool bBig) const
{
    if (kEntry.firstId < 0 || iId < kEntry.firstId || iId >= kEntry.firstId + kIconsPerSheet)
        return false;
    UIImageElement* pkPicture = bBig ? kEntry.big.Get() : kEntry.small.Get();
    if (!pkPicture || pkPicture->GetWidth() < kSmallestSheet || pkPicture->GetHeight() < kSmallestSheet)
        return false;
    const int iSize = bBig ? kBigSize : kSmallSize;
    // Id 1234 lies in sheet 12 with index 34, so column 4 and row 3; the big cell is copied from
    // (128, 96) to (160, 128).
    const int iIndex = iId - kEntry.firstId;
    const int iColumn = iIndex % kColumns;
    const int iRow = iIndex / kColumns;
    BlitPixelData(*pkPicture, kTarget, 0, 0, iSize * iColumn, iSize * iRow, iSize * (iColumn + 1), iSize * (iRow + 1),
                  false);
    return true;
}

void IconTable::DrawIcon(UIImageElement& kTarget, int iId, bool bBig) const
{
    if (iId < 0)
        iId = 0;
    const int iSheet = iId / kIconsPerSheet;
    if (iSheet < kSheets && CopyCell(m_akEntries[iSheet], kTarget, iId, bBig))
        return;
    // The result is ignored: if sheet 0 has no usable picture either, nothing is copied to the
    // target.
    CopyCell(m_akEntries[0], kTarget, 0, bBig);
}
