/*
 * Shows the house's permission entries in pages of twenty rows and lets the user edit them without
 * touching the stored levels. SetEntry fills an entry and its pending level; clicks on a row then
 * change the pending level or the removal mark, and GetFirstChange compares these with the stored
 * entry to find an edit. Regions and button pictures are tied together by row number, which
 * EntryOfRow turns into an entry of the page shown. Clicks change this state and set redraw, and
 * Draw repaints the picture from it.
 */
#include "ui/windows/housing/house_permissions_list_window.h"

#include <cstdio>
#include <iterator>

#include "ui/framework/core/ui_layer.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "util/string_table.h"

namespace {

// The last index of kLevels. The arrows wrap here and LevelText rejects anything above it, so it
// must change together with the table.
constexpr int32_t kTopLevel = 9;
constexpr int32_t kTitleY = 4;
constexpr int32_t kHeaderY = 28;
constexpr int32_t kFirstRowY = 45;
constexpr int32_t kRowStep = 17;
constexpr int32_t kTypeX = 8;
constexpr int32_t kNameX = 75;
// The level column fills the gap between the arrows: it starts at 190 + 16 = 206 and ends at 206 +
// 76 = 282, where the lower arrow begins. Moving an arrow means changing these values too.
constexpr int32_t kLevelX = 206;
constexpr int32_t kLevelWidth = 76;
constexpr int32_t kRaiseX = 190;
constexpr int32_t kLowerX = 282;
constexpr int32_t kRemoveX = 300;
constexpr int32_t kArrowSize = 16;
constexpr int32_t kButtonWidth = 58;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kScrollX = 366;
constexpr int32_t kScrollTop = 25;
constexpr int32_t kScrollHeight = 350;
constexpr int32_t kButtonsY = 21;
constexpr int32_t kRaisePiece = 10;
constexpr int32_t kLowerPiece = 11;
constexpr int32_t kRemovePiece = 2;
constexpr int32_t kApplyPiece = 12;
constexpr int32_t kCancelPiece = 13;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;
constexpr int32_t kEmptyColour = 6;
constexpr int32_t kRemovedColour = 1;
constexpr int32_t kSameColour = 0;
constexpr int32_t kChangedColour = 2;

constexpr HouseGameText kLevels[] = {{"None", 248},     {"Visitor", 1247},  {"Guest", 1248},        {"Resident", 1249},
                                 {"Tenant", 1250},  {"Acquaintance", 1251}, {"Associate", 1252}, {"Friend", 1253},
                                 {"Ally", 1254},    {"Partner", 1255}};
// Types count from 1 because 0 marks an empty entry, so type 3 reads element 2, "Guild Rank".
constexpr HouseGameText kTypes[] = {{"Player", 1260}, {"Guild", 1258},    {"Guild Rank", 1259}, {"Account", 1294},
                                {"Everyone", 1256}, {"Class", 1439}, {"Race", 1438}};

}  // namespace

HousePermissionsListWindow::HousePermissionsListWindow(UIImageElement* pkSkin, PixelFont* pkFont,
                                                       const HouseButtonSheets& kSheets)
    : HouseButtonPanel(pkSkin, kPermissionsListPanelCode), m_pkFont(pkFont)
{
    const int32_t iButtonsY = height - kButtonsY;
    // The order of the Add calls must match the Button and RowButton enums: apply is 0, cancel 1,
    // then raise, lower and remove for each row. Row 1 thus owns 5, 6 and 7, as RowButtonOf
    // computes with 2 + 1 * 3 + 0 to 2.
    Buttons().Add(kSheets.first, kApplyPiece, width / 2 - 59, iButtonsY, kButtonWidth, kButtonHeight);
    Buttons().Add(kSheets.first, kCancelPiece, width / 2 + 1, iButtonsY, kButtonWidth, kButtonHeight);
    for (int32_t k = 0; k < kRows; ++k) {
        const int32_t y = kFirstRowY + kRowStep * k;
        // The region's id tells raise (0) from lower (1), its type names the event and its extra
        // value carries the row, not the entry, so the regions stay valid when the page changes.
        AddRegion(kRaiseX, kRaiseX + kArrowSize, y, y + kArrowSize, 0, kLevelEvent, k);
        AddRegion(kLowerX, kLowerX + kArrowSize, y, y + kArrowSize, 1, kLevelEvent, k);
        AddRegion(kRemoveX, kRemoveX + kButtonWidth, y, y + kButtonHeight, 0, kRemoveEvent, k);
        Buttons().Add(kSheets.first, kRaisePiece, kRaiseX, y, kArrowSize, kArrowSize);
        Buttons().Add(kSheets.first, kLowerPiece, kLowerX, y, kArrowSize, kArrowSize);
        Buttons().Add(kSheets.second, kRemovePiece, kRemoveX, y, kButtonWidth, kButtonHeight);
    }
    AddRegion(width / 2 - 59, width / 2 - 1, iButtonsY, iButtonsY + kButtonHeight, 0, kApplyEvent, 0);
    AddRegion(width / 2 + 1, width / 2 + 59, iButtonsY, iButtonsY + kButtonHeight, 0, kCancelEvent, 0);
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
    m_kScrollArrows.Init(picture, this, kScrollX, kScrollTop, kScrollHeight, false, 0);
    redraw = true;
}

const char* HousePermissionsListWindow::LevelText(int32_t iLevel)
{
    if (iLevel < 0 || iLevel > kTopLevel)
        return GetGameText("Unknown", 1209);
    return GetGameText(kLevels[iLevel].text, kLevels[iLevel].id);
}

const char* HousePermissionsListWindow::TypeText(int32_t iType)
{
    if (iType < 1 || iType > static_cast<int32_t>(std::size(kTypes)))
        return GetGameText("ERROR", 1210);
    return GetGameText(kTypes[iType - 1].text, kTypes[iType - 1].id);
}

void HousePermissionsListWindow::SetEntry(int32_t iEntry, int32_t iType, int32_t iLevel, const char* pcName)
{
    if (iEntry < 0 || iEntry >= kEntries)
        return;
    Entry& kEntry = m_akEntries[iEntry];
    // The copy is cut to 23 characters and a terminator, and a null name becomes an empty one.
    // Passing the name through "%s" keeps percent signs in it from being read as formats.
    std::snprintf(kEntry.name, sizeof kEntry.name, "%s", pcName != nullptr ? pcName : "");
    kEntry.level = iLevel;
    kEntry.type = iType;
    // Starting the pending level at the stored one makes the level count as unchanged until an
    // arrow is clicked. The level is not range checked here; one outside 0 to 9 is shown as
    // "Unknown".
    m_aiPending[iEntry] = iLevel;
    // The count only grows, so entries may arrive in any order. After ClearEntries, setting entry
    // 4 alone gives a count of 5, and entries 0 to 3 remain empty.
    if (m_iCount < iEntry + 1)
        m_iCount = iEntry + 1;
    redraw = true;
}

void HousePermissionsListWindow::ClearEntries()
{
    for (int32_t e = 0; e < kEntries; ++e) {
        m_akEntries[e] = Entry{};
        m_aiPending[e] = 0;
        m_abRemove[e] = false;
    }
    // ShowRemoveButtons only ever shows pictures, so those of the dropped marks have to be hidden
    // here.
    for (int32_t k = 0; k < kRows; ++k)
        Buttons().Show(RowButtonOf(k, kRemoveButton), false);
    m_iCount = 0;
    redraw = true;
}

// Reports a single edit, the one with the lowest entry number. Removal takes precedence over a
// changed level: an entry raised from 3 to 4 gives level 4, but 100 once it is also marked. That
// value lies outside 0 to 9, so it can't be mistaken for a real level.
void HousePermissionsListWindow::GetFirstChange(int32_t& iEntry, int32_t& iLevel) const
{
    for (int32_t e = 0; e < m_iCount && e < kEntries; ++e) {
        if (m_abRemove[e] || m_aiPending[e] != m_akEntries[e].level) {
            iEntry = e;
            iLevel = m_abRemove[e] ? kRemovedLevel : m_aiPending[e];
            return;
        }
    }
    iEntry = iLevel = -1;
}

int32_t HousePermissionsListWindow::EntryOfRow(int32_t iRow) const
{
    // On page 2, row 5 is entry 5 + 2 * 20 = 45. Callers must check for -1 before indexing the
    // arrays.
    const int32_t iEntry = iRow + m_iPage * kRows;
    return iRow >= 0 && iRow < kRows && iEntry < m_iCount && iEntry < kEntries ? iEntry : -1;
}

void HousePermissionsListWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer& kLayer,
                                               InterfaceHost*)
{
    switch (kRegion.cellType) {
    case kApplyEvent:
        PostHouseAction(*this, kApplyCode);
        Buttons().Press(kApplyButton);
        break;
    case kCancelEvent:
        // Cancel restores every entry, not just the page shown, so that edits don't survive until
        // the window is next opened.
        for (int32_t e = 0; e < kEntries; ++e) {
            m_aiPending[e] = m_akEntries[e].level;
            m_abRemove[e] = false;
        }
        Buttons().Press(kCancelButton);
        kLayer.SetVisible(false);
        break;
    case kLevelEvent: {
        const int32_t iEntry = EntryOfRow(kRegion.extra);
        if (iEntry < 0)
            return;
        int32_t& iPending = m_aiPending[iEntry];
        // The levels form a ring: raising 9 gives 0 and lowering 0 gives 9. The comparisons also
        // catch values beyond the ends, so raising a stored 12 gives 0.
        if (kRegion.cellId == 0)
            iPending = iPending >= kTopLevel ? 0 : iPending + 1;
        else
            iPending = iPending <= 0 ? kTopLevel : iPending - 1;
        Buttons().Press(RowButtonOf(kRegion.extra, kRegion.cellId == 0 ? kRaiseButton : kLowerButton));
        break;
    }
    case kRemoveEvent: {
        const int32_t iEntry = EntryOfRow(kRegion.extra);
        if (iEntry < 0)
            return;
        m_abRemove[iEntry] = !m_abRemove[iEntry];
        Buttons().Show(RowButtonOf(kRegion.extra, kRemoveButton), m_abRemove[iEntry]);
        break;
    }
    case kScrollEvent:
        if (kRegion.cellId == kScrollUp) {
            m_kScrollArrows.upPressed = 1;
            m_iPage = m_iPage > 0 ? m_iPage - 1 : 0;
        } else if (kRegion.cellId == kScrollDown) {
            m_kScrollArrows.downPressed = 1;
            // With 54 entries the pages run 0, 1, 2; on page 2, 54 is less than 60, so the
            // division 54 / 20 keeps the page at 2.
            m_iPage = m_iCount < (m_iPage + 1) * kRows ? m_iCount / kRows : m_iPage + 1;
        }
        Buttons().StartPressTimer();
        // The remove pictures belong to rows, so the old page's marks must be hidden before
        // ShowRemoveButtons shows those of the new page on the next draw.
        for (int32_t k = 0; k < kRows; ++k)
            Buttons().Show(RowButtonOf(k, kRemoveButton), false);
        break;
    default: return;
    }
    redraw = true;
}

void HousePermissionsListWindow::ReleasePressedButtons()
{
    Buttons().Show(kApplyButton, false);
    Buttons().Show(kCancelButton, false);
    for (int32_t k = 0; k < kRows; ++k) {
        Buttons().Show(RowButtonOf(k, kRaiseButton), false);
        Buttons().Show(RowButtonOf(k, kLowerButton), false);
    }
    m_kScrollArrows.TakePressed();
}

void HousePermissionsListWindow::ShowRemoveButtons()
{
    // Only turns pictures on; whoever clears a mark or changes the page has to turn them off.
    for (int32_t k = 0; k < kRows; ++k) {
        const int32_t e = EntryOfRow(k);
        if (e >= 0 && m_akEntries[e].type != 0 && m_abRemove[e])
            Buttons().Show(RowButtonOf(k, kRemoveButton), true);
    }
}

void HousePermissionsListWindow::Draw()
{
    // Releasing the buttons has to come before the redraw test, so that their normal look is
    // painted in this same call.
    if (Buttons().StepPressTimer()) {
        ReleasePressedButtons();
        redraw = true;
    }
    if (redraw) {
        ShowRemoveButtons();
        if (source && picture) {
            // The skin goes down first because it wipes the previous texts; without it new names
            // and levels would be drawn over the old ones.
            BlitWholeImage(*source, *picture, 0, 0);
            DrawTexts();
            m_kScrollArrows.Draw();
        }
    }
    HotRegionPanel::Draw();
}

void HousePermissionsListWindow::DrawTexts()
{
    if (!m_pkFont)
        return;
    PixelTextSize kSize;
    const auto DrawCentred = [&](int32_t x, int32_t w, int32_t y, int32_t colour, const char* pcText) {
        // Measures into the shared kSize before each use. A text 30 wide in the level column
        // starts at 206 + (76 - 30) / 2 = 229.
        m_pkFont->MeasureNarrow(pcText, kSize);
        m_pkFont->DrawNarrow(x + (w - kSize.width) / 2, y, colour, pcText, picture);
    };
    DrawCentred(0, width, kTitleY, kSameColour, GetGameText("House Permissions List", 1243));
    m_pkFont->DrawNarrow(kTypeX, kHeaderY, kSameColour, GetGameText("Type", 1244), picture);
    m_pkFont->DrawNarrow(kNameX, kHeaderY, kSameColour, GetGameText("Name", 1245), picture);
    DrawCentred(kLevelX, kLevelWidth, kHeaderY, kSameColour, GetGameText("Level", 1246));
    // Centres the font in the 17 pixel row and moves it one pixel down; a font 9 high gets (17 -
    // 9) / 2 + 1 = 5.
    const int32_t iTextOffset = (kRowStep - m_pkFont->GetHeight()) / 2 + 1;
    for (int32_t k = 0; k < kRows; ++k) {
        const int32_t y = kFirstRowY + kRowStep * k + iTextOffset;
        const int32_t e = EntryOfRow(k);
        // Both a row past the last entry and an unfilled entry within the count show "N/A". The
        // test for -1 must come first, since e is used as an index.
        if (e < 0 || m_akEntries[e].type == 0) {
            DrawCentred(kLevelX, kLevelWidth, y, kEmptyColour, GetGameText("N/A", 1217));
            continue;
        }
        // The removal colour wins over the changed colour, the same precedence GetFirstChange
        // uses. The level drawn below is the pending one, so an edit is visible before it is
        // applied.
        const int32_t iColour = m_abRemove[e]                             ? kRemovedColour
                                : m_aiPending[e] == m_akEntries[e].level ? kSameColour
                                                                          : kChangedColour;
        m_pkFont->DrawNarrow(kTypeX, y, iColour, TypeText(m_akEntries[e].type), picture);
        m_pkFont->DrawNarrow(kNameX, y, iColour, m_akEntries[e].name, picture);
        DrawCentred(kLevelX, kLevelWidth, y, iColour, LevelText(m_aiPending[e]));
    }
}
