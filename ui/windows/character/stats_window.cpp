/*
 * Keeps the character panel's data blocks and page state, and answers lookups into them. The
 * setters copy the caller's memory into fixed arrays and raise redraw, so the caller's buffer is
 * not needed afterwards. State derived from that data (member bars, doll slots, row counts) is
 * recomputed by the setter that changes its input. Draw lays out the inventory cells before it
 * draws, and DrawOverlay adds the doll figure.
 */
#include "ui/windows/character/stats_window.h"

#include <algorithm>
#include <cstring>

#include "ui/framework/core/interface_host.h"
#include "engine/render/image/ni_pixel_layout.h"
#include "ui/framework/core/ui_geometry.h"
#include "ui/framework/draw/ui_image_element.h"
#include "ui/framework/widgets/figure/figure_view.h"
#include "ui/manager/records/line_search.h"

namespace {

// A group member record: its name at 16, the bar values as the first and
// fourth integers, the second integer -1 when the member has no second bar.
constexpr int kMemberNameOffset = 16;
constexpr int kMemberSecondValue = 4;
// The selection kind of the panel's cells.
constexpr int kStatsSelectionKind = 7;
// The doll figure is a close view drawn as its own picture.
constexpr int kCloseFigureMode = 0;
// The inventory page's marks: a gold frame and strip, as big as a frame.
constexpr std::uint8_t kMarkColour[] = {232, 188, 64};
constexpr std::uint32_t kMarksWidth = 40;
constexpr std::uint32_t kMarksHeight = 38;

// Builds a solid block of kMarkColour, 40 by 38 pixels, three bytes to a pixel. Pixels for which
// PixelAt gives null are skipped. The result is a raw pointer, which the constructor hands to
// m_spMarks.
UIImageElement* MakeMarks() {
    auto* pkMarks = new UIImageElement(NiPixelLayout::LAYOUT_RGB, kMarksWidth, kMarksHeight);
    for (std::uint32_t y = 0; y < kMarksHeight; ++y)
        for (std::uint32_t x = 0; x < kMarksWidth; ++x)
            if (std::uint8_t* pucPixel = pkMarks->PixelAt(x, y)) std::memcpy(pucPixel, kMarkColour, sizeof kMarkColour);
    return pkMarks;
}

// A null source leaves the destination as it was, so a setter called with null keeps the earlier
// data and still asks for a redraw. Any other source must hold at least uiSize readable bytes.
void CopyBlock(std::uint8_t* pucTo, const std::uint8_t* pucFrom, std::size_t uiSize) {
    if (pucFrom != nullptr) std::memcpy(pucTo, pucFrom, uiSize);
}

}  // namespace

StatsWindow::StatsWindow(UIImageElement* pkSkin, InterfaceHost* pkHost, PixelFont* pkFont,
                         const IconSheetSet* pkIcons)
    : GridPanel(pkSkin, kStatsSelectionKind),
      m_pkHost(pkHost),
      m_pkFont(pkFont),
      m_pkIcons(pkIcons),
      m_spDollFigure(std::make_unique<FigureView>(true, kCloseFigureMode)),
      m_spMarks(MakeMarks()) {
    // The slot array starts as zeros, which would read as slot 0 for each position, so it is
    // filled before anyone can ask. Tooltip regions wait for the first SetOrigin or
    // SetBackpackPage.
    MapDollSlots();
    m_spDollFigure->SetPosition(originX + kDollFigureX, originY + kDollFigureY);
}

// Defined here because unique_ptr needs the complete FigureView to delete it, and the header only
// declares that class.
StatsWindow::~StatsWindow() = default;

bool StatsWindow::SetDollFigure(int iFigure, int iSize, int iAnimation) {
    // The arguments change order on the way: SetFigure takes the size before the figure.
    const bool bRendered = m_spDollFigure->SetFigure(iSize, iFigure, iAnimation);
    // The or keeps a redraw that is already pending when this figure does not render.
    redraw = redraw || bRendered;
    return bRendered;
}

void StatsWindow::SetPage(std::int32_t iPage) {
    if (iPage < 0) {
        m_iPage = m_iPage >= kPageNone ? kPageAttributes : m_iPage + 1;
    } else if (iPage <= kPageNone) {
        m_iPage = iPage;
    }
    // The bars show on the group page only, so their flags depend on m_iPage and have to follow
    // each change of it.
    ApplyMemberBars();
    redraw = true;
}

void StatsWindow::SetBackpackPage(std::int32_t iPage) {
    if (iPage < 0 || iPage >= kBackpackPages) return;
    m_iBackpackPage = iPage;
    // DollSlot takes the backpack page as input, so the map is rebuilt after the new page is
    // stored. Done earlier it would still hold the old page's slots.
    MapDollSlots();
    RegisterTooltipRegions();
    redraw = true;
}

void StatsWindow::SetEncumbrance(std::int32_t iMaximum, std::int32_t iCurrent) {
    m_iMaximumEncumbrance = iMaximum;
    m_iEncumbrance = iCurrent;
    redraw = true;
}

// Counts named rows even after a gap, so the result is the number of filled rows and not the end
// of the list: names in rows 0 and 2 give 2.
int StatsWindow::CountNamed(const std::uint8_t* pucRows, int iRows) {
    int iCount = 0;
    for (int i = 0; i < iRows; ++i) iCount += HasName(pucRows + i * kListRecordSize) ? 1 : 0;
    return iCount;
}

void StatsWindow::SetSkillRows(const std::uint8_t* pucRows) {
    CopyBlock(m_aucSkills.data(), pucRows, m_aucSkills.size());
    // Counted from the member copy and not from pucRows, which may be null; the count then matches
    // the rows kept from before.
    m_iSkillCount = CountNamed(m_aucSkills.data(), kSkillRows);
    redraw = true;
}

void StatsWindow::SetStyleRows(const std::uint8_t* pucRows) {
    CopyBlock(m_aucStyles.data(), pucRows, m_aucStyles.size());
    m_iStyleCount = CountNamed(m_aucStyles.data(), kStyleRows);
    redraw = true;
}

void StatsWindow::SetAbilityRows(const std::uint8_t* pucRows) {
    CopyBlock(m_aucAbilities.data(), pucRows, m_aucAbilities.size());
    redraw = true;
}

void StatsWindow::SetListGroups(const std::uint8_t* pucGroups) {
    CopyBlock(m_aucListGroups.data(), pucGroups, m_aucListGroups.size());
    // Null does not lower the flag once it is up; ClearContents does that.
    m_bHasListGroups = pucGroups != nullptr || m_bHasListGroups;
    redraw = true;
}

void StatsWindow::SetListGroup(int iGroup, const std::uint8_t* pucGroup) {
    if (iGroup < 0 || iGroup >= kListGroups) return;
    // The groups lie back to back, so group 2 starts at byte 2 * kLineSize and the others stay
    // untouched.
    CopyBlock(m_aucListGroups.data() + iGroup * kLineSize, pucGroup, kLineSize);
    m_bHasListGroups = pucGroup != nullptr || m_bHasListGroups;
    redraw = true;
}

void StatsWindow::SetSecondList(const std::uint8_t* pucGroups) {
    CopyBlock(m_aucSecondList.data(), pucGroups, m_aucSecondList.size());
    redraw = true;
}

void StatsWindow::SetEquipmentRecords(const std::uint8_t* pucRecords) {
    CopyBlock(m_aucEquipment.data(), pucRecords, m_aucEquipment.size());
    redraw = true;
}

void StatsWindow::SetWeaponRecords(const std::uint8_t* pucRecords, const std::int32_t (&aiActive)[kWeaponRecords]) {
    CopyBlock(m_aucWeapons.data(), pucRecords, m_aucWeapons.size());
    // The active values are taken over even when pucRecords is null. The array reference fixes
    // their number at compile time.
    std::copy(std::begin(aiActive), std::end(aiActive), m_aiActiveWeapons.begin());
    redraw = true;
}

void StatsWindow::SetBackpackRecords(const std::uint8_t* pucRecords) {
    CopyBlock(m_aucBackpack.data(), pucRecords, m_aucBackpack.size());
    redraw = true;
}

void StatsWindow::SetMountRecords(const std::uint8_t* pucRecords) {
    CopyBlock(m_aucMount.data(), pucRecords, m_aucMount.size());
    redraw = true;
}

void StatsWindow::SetGroupMembers(const std::uint8_t* pucRecords, std::int32_t iValue) {
    CopyBlock(m_aucMembers.data(), pucRecords, m_aucMembers.size());
    m_iGroupValue = iValue;
    // Has to follow the copy, since the new records decide which bars show.
    ApplyMemberBars();
    redraw = true;
}

void StatsWindow::SetMoney(const std::int32_t (&aiMoney)[kMoneyValues]) {
    std::copy(std::begin(aiMoney), std::end(aiMoney), m_aiMoney.begin());
    redraw = true;
}

void StatsWindow::SetListGroupOpen(int iGroup, bool bOpen) {
    if (iGroup < 0 || iGroup >= kListGroups) return;
    m_abGroupOpen[static_cast<std::size_t>(iGroup)] = bOpen;
    redraw = true;
}

// Derives both bar flags of each member from its record and the current page. A record is in use
// when the first byte of its name is not zero. On the group page a named member whose second value
// is -1 gets bar 0 alone; on another page both flags are false.
void StatsWindow::ApplyMemberBars() {
    for (int iMember = 0; iMember < kGroupMembers; ++iMember) {
        const std::uint8_t* pucRecord = m_aucMembers.data() + iMember * kGroupMemberSize;
        const bool bInUse = pucRecord[kMemberNameOffset] != 0;
        const bool bShown = bInUse && m_iPage == kPageGroup;
        auto& abBars = m_abMemberBars[static_cast<std::size_t>(iMember)];
        abBars[0] = bShown;
        abBars[1] = bShown && RecordInt(pucRecord, kMemberSecondValue) != -1;
    }
}

// Checks both indices before it forms a pointer, and gives null outside the list. An entry inside
// the list may still be unnamed, which GetEntry tests for itself.
const std::uint8_t* StatsWindow::SecondListEntry(int iGroup, int iRow) const {
    if (iGroup < 0 || iGroup >= kSecondListGroups || iRow < 0 || iRow >= kEntriesPerLine) return nullptr;
    return LineEntryAt(m_aucSecondList.data() + iGroup * kLineSize, iRow);
}

bool StatsWindow::GetEntry(int iGroup, int iRow, std::int32_t& iKind, std::int32_t& iIndex,
                           std::int32_t& iThird) const {
    const std::uint8_t* pucEntry = SecondListEntry(iGroup, iRow);
    // The outputs are written only after this test, so on false the caller's variables keep their
    // values.
    if (pucEntry == nullptr || !HasName(pucEntry)) return false;
    iKind = RecordInt(pucEntry, kEntryType);
    iIndex = RecordInt(pucEntry, kEntryKeyHigh);
    iThird = RecordInt(pucEntry, kEntryKeyLow);
    return true;
}

std::int32_t StatsWindow::EntryNumberAt(int iPosition) const {
    const int iGroup = iPosition / 100;
    const int iRow = iPosition % 100;
    // Position 203 is group 2, row 3. The sign is tested on iPosition itself because -5 / 100 is
    // 0, which would pass as a group, while the remainder -5 would point before the line.
    if (iPosition < 0 || iGroup >= kListGroups || iRow >= kEntriesPerLine) return 0;
    const std::uint8_t* pucEntry = LineEntryAt(m_aucListGroups.data() + iGroup * kLineSize, iRow);
    return HasName(pucEntry) ? LineEntryKey(pucEntry) : 0;
}

std::int32_t StatsWindow::FindEntry(std::int32_t iKind, std::int32_t iKey, std::int32_t iSecondKey) const {
    const int iFound = FindLineEntry(m_aucSecondList.data(), kSecondListGroups, iKind, iKey, iSecondKey);
    // A negative result means no match and becomes 0, which is also the number of group 0, row 0.
    return iFound >= 0 ? iFound : 0;
}

// Counts one row for each named group and, if the group is open, its entries as well. One closed
// group and one open group with three entries give 1 + (1 + 3) = 5. An unnamed group is skipped,
// and the groups after it still count.
int StatsWindow::CountListRows() const {
    if (!m_bHasListGroups) return 0;
    int iRows = 0;
    for (int iGroup = 0; iGroup < kListGroups; ++iGroup) {
        const std::uint8_t* pucGroup = m_aucListGroups.data() + iGroup * kLineSize;
        if (!HasName(pucGroup)) continue;
        ++iRows;
        if (!m_abGroupOpen[static_cast<std::size_t>(iGroup)]) continue;
        // The first unnamed entry ends the group, so entries must be packed from the front to be
        // counted, unlike the rows in CountNamed.
        for (int iRow = 0; iRow < kEntriesPerLine && HasName(LineEntryAt(pucGroup, iRow)); ++iRow) ++iRows;
    }
    return iRows;
}

void StatsWindow::MapDollSlots() {
    for (int iPosition = 0; iPosition < kDollPositions; ++iPosition)
        m_aiDollSlots[static_cast<std::size_t>(iPosition)] = DollSlot(iPosition, m_iBackpackPage);
}

void StatsWindow::RegisterTooltipRegions() {
    if (m_pkHost == nullptr) return;
    for (int i = 0; i < kStatsTooltipRegions; ++i) {
        const TooltipSquare kSquare = StatsTooltipRegion(i);
        // The regions are laid out relative to the panel and registered in screen coordinates, so
        // they must be registered again when the origin moves. The rectangle takes top and left
        // before bottom and right.
        const UIRect kRect{originY + kSquare.top, originX + kSquare.left, originY + kSquare.bottom,
                           originX + kSquare.right};
        m_pkHost->AddTooltipRegion(kSquare.id, kRect, nullptr);
    }
}

void StatsWindow::BuildInventoryPage() {
    if (regions.size() != static_cast<std::size_t>(kInventoryPageCells)) {
        regions.clear();
        for (int i = 0; i < kInventoryPageCells; ++i) regions.push_back(std::make_unique<HotRegion>());
    }
    HotRegion akCells[kInventoryPageCells];
    LayInventoryPageCells(m_iBackpackPage, akCells);
    // Assigns values into the existing objects, so a pointer to a region stays valid when the page
    // is laid out again.
    for (int i = 0; i < kInventoryPageCells; ++i) *regions[static_cast<std::size_t>(i)] = akCells[i];
}

void StatsWindow::Draw() {
    // SetBackpackPage does not touch the cells; a new backpack page reaches them here, at the next
    // draw.
    if (m_iPage == kPageInventory) BuildInventoryPage();
    DrawInventoryPage();
    GridPanel::Draw();
}

void StatsWindow::DrawOverlay(UIOverlay* pkOverlay) {
    // Figure number 0 counts as no figure.
    if (m_iPage == kPageInventory && m_spDollFigure->GetFigureNumber() != 0) m_spDollFigure->Draw(pkOverlay);
}

void StatsWindow::SetOrigin(std::int32_t iX, std::int32_t iY) {
    // The base takes the new origin first, because the figure's position and the tooltip
    // rectangles are both sums with originX and originY.
    GridPanel::SetOrigin(iX, iY);
    m_spDollFigure->SetPosition(originX + kDollFigureX, originY + kDollFigureY);
    RegisterTooltipRegions();
}

void StatsWindow::SetAlphaPercent(std::int32_t iPercent) {
    GridPanel::SetAlphaPercent(iPercent);
    // The figure is a separate object with its own alpha, so it is given the same percentage to
    // fade with the panel.
    m_spDollFigure->SetAlphaPercent(iPercent);
    redraw = true;
}

// Drops the character's data but keeps the shown page, the backpack page and the doll figure.
void StatsWindow::ClearContents() {
    m_abGroupOpen.fill(false);
    m_bHasListGroups = false;
    m_iEncumbrance = 0;
    m_iMaximumEncumbrance = 0;
    m_aiActiveWeapons.fill(0);
    m_aiMoney.fill(0);
    m_aucSkills.fill(0);
    m_aucStyles.fill(0);
    m_aucAbilities.fill(0);
    m_aucListGroups.fill(0);
    m_aucSecondList.fill(0);
    m_aucEquipment.fill(0);
    m_aucWeapons.fill(0);
    m_aucBackpack.fill(0);
    m_aucMount.fill(0);
    m_iGroupValue = 0;
    m_aucMembers.fill(0);
    m_iSkillCount = 0;
    m_iStyleCount = 0;
    // Runs after the member records are zeroed; with each name empty it turns both bars of each
    // member off.
    ApplyMemberBars();
    redraw = true;
}

// One entry number spans four tables in the order weapons, mount, equipment, backpack. Each
// comparison with the first entry of the next table picks the table, and the lambda then subtracts
// that table's own first entry to get the row.
const std::uint8_t* StatsWindow::ItemTableRecord(int iEntry) const {
    const auto kRecordIn = [iEntry](const auto& kRecords, int iFirst) -> const std::uint8_t* {
        const int iRow = iEntry - iFirst;
        // The row count comes from the array's size, so a negative number, or one past the chosen
        // table's last row, gives null and does not run into other memory. The weapon table ends
        // at row 3.
        const int iRows = static_cast<int>(kRecords.size()) / kItemRecordSize;
        return iRow >= 0 && iRow < iRows ? kRecords.data() + iRow * kItemRecordSize : nullptr;
    };
    if (iEntry < kFirstMountEntry) return kRecordIn(m_aucWeapons, 0);
    if (iEntry < kFirstEquipmentEntry) return kRecordIn(m_aucMount, kFirstMountEntry);
    if (iEntry < kFirstBackpackEntry) return kRecordIn(m_aucEquipment, kFirstEquipmentEntry);
    return kRecordIn(m_aucBackpack, kFirstBackpackEntry);
}

// Takes a row from 0 to 69 and not an item table entry; ItemTableRecord expects the same record at
// kFirstBackpackEntry + iRow.
const std::uint8_t* StatsWindow::BackpackRecord(int iRow) const {
    if (iRow < 0 || iRow >= kBackpackRecords) return nullptr;
    return m_aucBackpack.data() + iRow * kItemRecordSize;
}
