/*
 * Runs a panel where each row shows one group of choices between two arrows, with a total cost,
 * OK, cancel and extra sections below. BuildRows comes first, then AddSection; row r shows group
 * r. Each group holds a confirmed (bought) index and a current (shown) index, -1 for none, and
 * their difference decides cost and text colour. A numbered group stores a choice in the slot of
 * its own number, any other group in order of arrival. Clicks enter through OnRegionClick and
 * leave as posted codes.
 */
#include "ui/windows/housing/house_options_window.h"

#include <cstdio>
#include <cstring>

#include "ui/framework/core/money_text.h"
#include "ui/framework/draw/blit.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kTitleY = 4;
constexpr int32_t kLabelX = 10;
constexpr int32_t kRowStep = 18;
constexpr int32_t kRowNameRight = 150;
constexpr int32_t kLeftArrowX = 160;
constexpr int32_t kRightArrowX = 340;
constexpr int32_t kArrowSize = 16;
constexpr int32_t kValueX = 176;
constexpr int32_t kValueWidth = 164;
constexpr int32_t kButtonWidth = 58;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kSectionButtonX = 250;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;
constexpr int32_t kUnchangedColour = 6;
constexpr int32_t kChangedColour = 0;
constexpr size_t kTotalTextSize = 128;
constexpr int32_t kLeftArrowPiece = 10;
constexpr int32_t kRightArrowPiece = 11;
constexpr int32_t kOkPiece = 0;
constexpr int32_t kCancelPiece = 13;

}  // namespace

// With 4 choices, forward from 3 wraps to 0 and back from 0 wraps to 3. From -1, forward gives 0
// and back gives the last. The result can be 0 for an empty list, so a caller must check the count
// before it indexes a vector.
int32_t StepChoiceIndex(int32_t iCurrent, int32_t iCount, bool bForward)
{
    if (bForward)
        return iCurrent + 1 >= iCount ? 0 : iCurrent + 1;
    if (iCurrent - 1 >= 0)
        return iCurrent - 1;
    return iCount - 1 < 0 ? 0 : iCount - 1;
}

HouseOptionsWindow::HouseOptionsWindow(UIImageElement* pkSkin, int32_t iSelectionKind, ResultCodes kCodes,
                                       GameText kTitle, PixelFont* pkFont, const HouseButtonSheets& kSheets)
    : HouseButtonPanel(pkSkin, iSelectionKind), m_pkFont(pkFont), m_kCodes(kCodes), m_kTitle(kTitle), m_kSheets(kSheets)
{
    // Groups start out numbered. A derived class has to change that before it adds choices, since
    // the flag decides which slot each one goes into.
    for (int32_t g = 0; g < kGroups; ++g)
        m_abNumbered[g] = m_abEnabled[g] = true;
    ClearChoices();
    ResetSelections();
    redraw = true;
}

// Moves iY past all it lays out, so that the caller can go on below. From 32 with nine rows, the
// rows start at 50, the total is at 212, the buttons are at 230 and iY ends at 266.
void HouseOptionsWindow::BuildRows(int32_t& iY, GameText kTitle, const GameText (&akRowNames)[kRowNames])
{
    m_kRowsTitle = kTitle;
    m_iRowsTitleY = iY;
    iY += kRowStep;
    for (const GameText& kName : akRowNames) {
        const int32_t iRow = m_iRowCount++;
        m_akRows[iRow] = {iY, kName};
        AddRegion(kLeftArrowX, kLeftArrowX + kArrowSize, iY, iY + kArrowSize, 2 * iRow, kArrowEvent, 2 * iRow);
        AddRegion(kRightArrowX, kRightArrowX + kArrowSize, iY, iY + kArrowSize, 2 * iRow + 1, kArrowEvent,
                  2 * iRow + 1);
        // The arrows must be the first buttons added: OnRegionClick uses a region's id as the
        // button's index, so row 2 has ids and buttons 4 and 5.
        Buttons().Add(m_kSheets.first, kLeftArrowPiece, kLeftArrowX, iY, kArrowSize, kArrowSize);
        Buttons().Add(m_kSheets.first, kRightArrowPiece, kRightArrowX, iY, kArrowSize, kArrowSize);
        // Only arrows are counted. Nine rows make 18, so OK gets id 19, cancel 20, and section ids
        // have to start at 21.
        m_iButtonCount += 2;
        iY += kRowStep;
    }
    m_iTotalY = iY;
    iY += kRowStep;
    m_uiOkButton = Buttons().Add(m_kSheets.first, kOkPiece, width / 2 - 60, iY, kButtonWidth, kButtonHeight);
    // Cancel must be added right after OK, because it is pressed as m_uiOkButton + 1.
    Buttons().Add(m_kSheets.first, kCancelPiece, width / 2 + 4, iY, kButtonWidth, kButtonHeight);
    AddRegion(width / 2 - 60, width / 2 - 60 + kButtonWidth, iY, iY + kButtonHeight, m_iButtonCount + 1,
              kButtonEvent, m_iButtonCount + 1);
    AddRegion(width / 2 + 4, width / 2 + 4 + kButtonWidth, iY, iY + kButtonHeight, m_iButtonCount + 2, kButtonEvent,
              m_iButtonCount + 2);
    iY += 2 * kRowStep;
    // The close box carries cancel's id, so a click on it reports the cancel code.
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, m_iButtonCount + 2, kButtonEvent, m_iButtonCount + 2);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
}

// A click hands iId to OnOtherButton, so it must differ from the OK and cancel ids. The returned
// index is the one PressButton takes.
size_t HouseOptionsWindow::AddSection(int32_t iY, GameText kHeading, int32_t iPiece, int32_t iId)
{
    m_akSections[m_iSectionCount++] = {iY, kHeading};
    AddRegion(kSectionButtonX, kSectionButtonX + kButtonWidth, iY - 3, iY - 3 + kButtonHeight, iId, kButtonEvent, iId);
    return Buttons().Add(m_kSheets.third, iPiece, kSectionButtonX, iY - 3, kButtonWidth, kButtonHeight);
}

void HouseOptionsWindow::AddChoice(int32_t iGroup, const char* pcName, int32_t iListIndex, int32_t iNumber,
                                   int32_t iCost)
{
    if (iGroup < 0 || iGroup >= kGroups || pcName == nullptr || *pcName == '\0')
        return;
    int32_t& iCount = m_aiCounts[iGroup];
    int32_t iSlot = 0;
    // The count grows to cover the highest number: adding number 5 to a group with a count of 2
    // makes it 6. Slots 2-4 stay unfilled, yet the arrows still stop on them.
    if (m_abNumbered[iGroup]) {
        if (iNumber < 0 || iNumber >= kChoicesPerGroup)
            return;
        iSlot = iNumber;
        if (iCount < iNumber + 1)
            iCount = iNumber + 1;
    } else {
        // A name already in the group is updated in its old slot; a new one is appended, or
        // dropped when the group is full.
        iSlot = iCount;
        for (int32_t i = 0; i < iCount; ++i)
            if (std::strcmp(m_akChoices[iGroup][i].name, pcName) == 0)
                iSlot = i;
        if (iSlot == iCount) {
            if (iCount >= kChoicesPerGroup)
                return;
            ++iCount;
        }
    }
    Choice& kChoice = m_akChoices[iGroup][iSlot];
    // A name too long for the slot is cut to fit and still terminated.
    std::snprintf(kChoice.name, sizeof kChoice.name, "%s", pcName);
    kChoice.cost = iCost;
    kChoice.listIndex = iListIndex;
    kChoice.number = iNumber;
    redraw = true;
}

void HouseOptionsWindow::ClearChoices()
{
    for (auto& akGroup : m_akChoices)
        for (Choice& kChoice : akGroup)
            kChoice = Choice{};
    for (int32_t& iCount : m_aiCounts)
        iCount = 0;
    redraw = true;
}

void HouseOptionsWindow::ResetSelections()
{
    for (int32_t g = 0; g < kGroups; ++g)
        m_aiConfirmed[g] = m_aiCurrent[g] = -1;
    redraw = true;
}

int32_t HouseOptionsWindow::FindChoice(int32_t iGroup, int32_t iNumber) const
{
    if (m_abNumbered[iGroup])
        return iNumber;
    for (int32_t i = 0; i < m_aiCounts[iGroup]; ++i)
        if (m_akChoices[iGroup][i].number == iNumber)
            return i;
    return -1;
}

void HouseOptionsWindow::SetSelection(int32_t iNumber, int32_t iGroup, bool bLookUp, bool bConfirmed)
{
    if (iGroup < 0 || iGroup >= kGroups)
        return;
    int32_t iIndex = iNumber;
    // Only a number looked up in an unnumbered group is checked. Otherwise it is stored as the
    // index as it stands, -1 included, so code that reads a slot through it has to check the range
    // first.
    if (bLookUp && !m_abNumbered[iGroup]) {
        iIndex = FindChoice(iGroup, iNumber);
        if (iIndex < 0 || iIndex >= m_aiCounts[iGroup])
            return;
    }
    (bConfirmed ? m_aiConfirmed : m_aiCurrent)[iGroup] = iIndex;
    redraw = true;
}

void HouseOptionsWindow::SetConfirmed(int32_t iNumber, int32_t iGroup, bool bLookUp)
{
    SetSelection(iNumber, iGroup, bLookUp, true);
}

void HouseOptionsWindow::SetCurrent(int32_t iNumber, int32_t iGroup, bool bLookUp)
{
    SetSelection(iNumber, iGroup, bLookUp, false);
}

int32_t HouseOptionsWindow::NumberAt(int32_t iGroup, int32_t iIndex) const
{
    // A numbered group's index is its choice number, a slot filled or not.
    if (iIndex < 0 || iIndex >= kChoicesPerGroup)
        return 0;
    return m_abNumbered[iGroup] ? iIndex : m_akChoices[iGroup][iIndex].number;
}

int32_t HouseOptionsWindow::GetCurrentNumber(int32_t iGroup) const { return NumberAt(iGroup, m_aiCurrent[iGroup]); }

int32_t HouseOptionsWindow::GetConfirmedNumber(int32_t iGroup) const
{
    return NumberAt(iGroup, m_aiConfirmed[iGroup]);
}

int32_t HouseOptionsWindow::GetChangedListIndex(int32_t iGroup) const
{
    const int32_t iCurrent = m_aiCurrent[iGroup];
    // Numbers are compared here, not indexes, and NumberAt gives 0 for no selection: going from -1
    // to a choice numbered 0 is no change here, while IsGroupChanged reports one.
    if (!m_abEnabled[iGroup] || iCurrent < 0 || iCurrent >= kChoicesPerGroup ||
        GetCurrentNumber(iGroup) == GetConfirmedNumber(iGroup))
        return -1;
    return m_akChoices[iGroup][iCurrent].listIndex;
}

bool HouseOptionsWindow::IsGroupChanged(int32_t iGroup) const { return m_aiCurrent[iGroup] != m_aiConfirmed[iGroup]; }

void HouseOptionsWindow::StepGroup(int32_t iGroup, bool bForward)
{
    if (iGroup < 0 || iGroup >= kGroups || !m_abEnabled[iGroup])
        return;
    m_aiCurrent[iGroup] = StepChoiceIndex(m_aiCurrent[iGroup], m_aiCounts[iGroup], bForward);
    redraw = true;
}

int32_t HouseOptionsWindow::TotalCost() const
{
    int32_t iTotal = 0;
    for (int32_t g = 0; g < kGroups; ++g) {
        const int32_t iCurrent = m_aiCurrent[g];
        // The shown choice counts in full, with nothing taken off for the bought one: a roof
        // changed to one costing 500 and unchanged walls costing 200 total 500.
        if (IsGroupChanged(g) && iCurrent >= 0 && iCurrent < kChoicesPerGroup)
            iTotal += m_akChoices[g][iCurrent].cost;
    }
    return iTotal;
}

const char* HouseOptionsWindow::GroupValueText(int32_t iGroup) const
{
    if (!m_abEnabled[iGroup])
        return GetGameText("n/a", 1217);
    const int32_t iCurrent = m_aiCurrent[iGroup];
    // The index may come unchecked from SetSelection or point at an unfilled slot, so both range
    // and name are tested.
    if (iCurrent >= 0 && iCurrent < kChoicesPerGroup && m_akChoices[iGroup][iCurrent].name[0] != '\0')
        return m_akChoices[iGroup][iCurrent].name;
    return GetGameText("none", 248);
}

void HouseOptionsWindow::SetEnabled(int32_t iGroup, bool bEnabled)
{
    m_abEnabled[iGroup] = bEnabled;
    redraw = true;
}

void HouseOptionsWindow::Report(int32_t iCode) { PostHouseAction(*this, iCode); }

void HouseOptionsWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    if (kRegion.cellType == kArrowEvent) {
        // The arrow code goes out before the enabled check, so an arrow of a disabled group
        // reports but neither steps nor looks pressed.
        Report(m_kCodes.arrow);
        const int32_t iGroup = kRegion.cellId / 2;
        if (iGroup < 0 || iGroup >= kGroups || !m_abEnabled[iGroup])
            return;
        StepGroup(iGroup, kRegion.cellId % 2 == 1);
        PressButton(static_cast<size_t>(kRegion.cellId));
        return;
    }
    if (kRegion.cellType != kButtonEvent)
        return;
    if (kRegion.cellId == m_iButtonCount + 1) {
        PressButton(m_uiOkButton);
        Report(m_kCodes.ok);
    } else if (kRegion.cellId == m_iButtonCount + 2) {
        PressButton(m_uiOkButton + 1);
        Report(m_kCodes.cancel);
    } else {
        OnOtherButton(kRegion.cellId);
    }
}

void HouseOptionsWindow::Draw()
{
    // This runs before the redraw test, so the buttons' change and the repaint fall in the same
    // call.
    if (Buttons().StepPressTimer()) {
        for (size_t b = 0; b < Buttons().Count(); ++b)
            Buttons().Show(b, false);
        redraw = true;
    }
    if (redraw && source && picture) {
        BlitWholeImage(*source, *picture, 0, 0);
        DrawTexts();
    }
    HotRegionPanel::Draw();
}

void HouseOptionsWindow::DrawTexts()
{
    if (!m_pkFont)
        return;
    PixelTextSize kSize;
    const char* pcTitle = GetGameText(m_kTitle.text, m_kTitle.id);
    m_pkFont->MeasureNarrow(pcTitle, kSize);
    m_pkFont->DrawNarrow((width - kSize.width) / 2, kTitleY, kChangedColour, pcTitle, picture);
    m_pkFont->DrawNarrow(kLabelX, m_iRowsTitleY, kUnchangedColour, GetGameText(m_kRowsTitle.text, m_kRowsTitle.id),
                         picture);
    for (int32_t r = 0; r < m_iRowCount; ++r) {
        const char* pcName = GetGameText(m_akRows[r].name.text, m_akRows[r].name.id);
        m_pkFont->MeasureNarrow(pcName, kSize);
        m_pkFont->DrawNarrow(kRowNameRight - kSize.width, m_akRows[r].y, kChangedColour, pcName, picture);
        const char* pcValue = GroupValueText(r);
        m_pkFont->MeasureNarrow(pcValue, kSize);
        // The value is centred between the arrows, and its colour marks a group whose shown choice
        // is not the confirmed one.
        m_pkFont->DrawNarrow(kValueX + (kValueWidth - kSize.width) / 2, m_akRows[r].y,
                             IsGroupChanged(r) ? kChangedColour : kUnchangedColour, pcValue, picture);
    }
    char acCost[kTotalTextSize] = {};
    // The amount is formatted on its own first and then joined to the label; snprintf cuts the
    // joined line at 127 characters.
    WriteMoneyText(acCost, sizeof acCost, TotalCost());
    char acTotal[kTotalTextSize] = {};
    std::snprintf(acTotal, sizeof acTotal, "%s  %s", GetGameText("Total cost:", 1218), acCost);
    m_pkFont->DrawNarrow(kLabelX, m_iTotalY, kChangedColour, acTotal, picture);
    for (int32_t s = 0; s < m_iSectionCount; ++s)
        m_pkFont->DrawNarrow(kLabelX, m_akSections[s].y, kUnchangedColour,
                             GetGameText(m_akSections[s].heading.text, m_akSections[s].heading.id), picture);
}
