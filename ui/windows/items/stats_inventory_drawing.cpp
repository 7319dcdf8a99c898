#include <cstdio>

#include "ui/framework/draw/blit.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/manager/core/icon_sheets.h"
#include "ui/manager/records/record_layouts.h"
#include "ui/windows/character/stats_window.h"
#include "util/string_table.h"

namespace {

constexpr int kPageTextColour = 0;
constexpr int kPageHighlightColour = 1;
constexpr int kEncumbranceX = 44;
constexpr int kEncumbranceY = 216;
constexpr int kPageNameX = 29;
constexpr int kBackpackRowY = 278;
constexpr int kBackpackRowStep = 17;
constexpr int kMoneyX[kMoneyCells] = {15, 55, 95, 135, 175};
constexpr int kMoneyY = 434;
constexpr int kPageNoIcon = -1;
// A frame around each active weapon's slot: 40 by 38 pixels, 2 wide, round
// the weapon squares 0-3 (14, 58, 102, 146 at y 235).
constexpr int kFrameWidth = 40;
constexpr int kFrameHeight = 38;
constexpr int kFrameLine = 2;
constexpr int kFrameX[] = {10, 54, 98, 142};
constexpr int kFrameY = 232;
// The strip at the shown backpack page's button, 14 pixels high.
constexpr int kPageStripX = 172;
constexpr int kPageStripWidth = 16;
constexpr int kPageStripHeight = 14;
constexpr int kPageStripY[kBackpackPages] = {287, 313, 339, 364, 389};

}  // namespace

// Redrawn over the skin picture whenever the panel changed: on the
// inventory page each item slot's icon (big in the doll's squares, small in
// the narrow cells), the encumbrance, the shown backpack rows' names (the
// selected row's in the highlight colour) and the five money amounts; on
// the other pages the skin picture alone.
void StatsWindow::DrawInventoryPage() {
    if (!redraw || !picture || !source) return;
    BlitWholeImage(*source, *picture, 0, 0);
    if (m_iPage != kPageInventory) return;
    for (const std::unique_ptr<HotRegion>& spCell : regions) {
        if (spCell->cellType != kCellItemSlot || !m_pkIcons) continue;
        const std::uint8_t* pucRecord = SlotRecord(spCell->cellId);
        const std::int32_t iIcon = pucRecord && HasName(pucRecord) ? RecordInt(pucRecord, kItemId) : kPageNoIcon;
        if (iIcon == kPageNoIcon) continue;
        if (spCell->x1 - spCell->x0 + 1 >= IconSheetSet::kBigSize)
            m_pkIcons->SetIcon(*picture, iIcon, spCell->x0, spCell->y0);
        else
            m_pkIcons->SetSmallIcon(*picture, iIcon, spCell->x0, spCell->y0);
    }
    DrawPageMarks();
    if (!m_pkFont) return;
    char acText[64];
    std::snprintf(acText, sizeof acText, GetGameText("Enc: %d/%d", 911), m_iEncumbrance, m_iMaximumEncumbrance);
    m_pkFont->DrawNarrow(kEncumbranceX, kEncumbranceY, kPageTextColour, acText, picture);
    const int iHighlight = m_pkFont->GetColorCount() > kPageHighlightColour ? kPageHighlightColour : kPageTextColour;
    const int iFirst = FirstBackpackSlotShown(m_iBackpackPage);
    for (int iRow = 0; iRow < kBackpackRowsShown; ++iRow) {
        const std::uint8_t* pucRecord = SlotRecord(iFirst + iRow);
        if (!pucRecord || !HasName(pucRecord)) continue;
        char acName[kItemNameSize];
        std::snprintf(acName, sizeof acName, "%.*s", kItemNameSize - 1, reinterpret_cast<const char*>(pucRecord));
        m_pkFont->DrawNarrow(kPageNameX, kBackpackRowY + kBackpackRowStep * iRow + 2,
                             selection.index == iFirst + iRow ? iHighlight : kPageTextColour, acName, picture);
    }
    for (int i = 0; i < kMoneyCells; ++i) {
        std::snprintf(acText, sizeof acText, "%d", static_cast<int>(m_aiMoney[static_cast<std::size_t>(i)]));
        m_pkFont->DrawNarrow(kMoneyX[i], kMoneyY, kPageTextColour, acText, picture);
    }
}

void StatsWindow::DrawPageMarks() {
    if (!m_spMarks) return;
    UIImageElement& kMarks = *m_spMarks;
    for (int i = 0; i < kWeaponRecords; ++i) {
        if (m_aiActiveWeapons[static_cast<std::size_t>(i)] == 0) continue;
        const int iX = kFrameX[i];
        BlitPixelData(kMarks, *picture, iX, kFrameY, 0, 0, kFrameWidth, kFrameLine, false);
        BlitPixelData(kMarks, *picture, iX, kFrameY + kFrameHeight - kFrameLine, 0, 0, kFrameWidth, kFrameLine, false);
        BlitPixelData(kMarks, *picture, iX, kFrameY, 0, 0, kFrameLine, kFrameHeight, false);
        BlitPixelData(kMarks, *picture, iX + kFrameWidth - kFrameLine, kFrameY, 0, 0, kFrameLine, kFrameHeight, false);
    }
    BlitPixelData(kMarks, *picture, kPageStripX, kPageStripY[m_iBackpackPage], 0, 0, kPageStripWidth,
                  kPageStripHeight, false);
}
