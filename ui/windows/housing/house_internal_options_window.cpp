/*
 * Runs the panel for a house's interior: six tabs step through lists of choices, and seven buttons
 * post house actions. Each tab holds a value, the index of the bought choice and the index of the
 * shown one, with -1 for none; a purchase names the tabs where the two indexes differ. Values can
 * arrive before the lists, since SetTabChoices looks the held value up again. Clicks reach
 * OnRegionClick, which steps a tab or turns an event into an action through ActionOfEvent.
 */
#include "ui/windows/housing/house_internal_options_window.h"

#include <utility>

#include "ui/framework/draw/blit.h"
#include "ui/framework/text/pixel_font.h"
#include "ui/windows/housing/house_options_window.h"
#include "ui/windows/housing/house_panel_actions.h"
#include "util/string_table.h"

namespace {

constexpr int32_t kFirstTabRow = 42;
constexpr int32_t kCostAndButtonRows = 48;
constexpr int32_t kButtonX = 250;
constexpr int32_t kButtonWidth = 58;
constexpr int32_t kButtonHeight = 16;
constexpr int32_t kPurchaseAction = 10;
constexpr int32_t kCancelAction = 11;
constexpr int32_t kPreviewAction = 12;
constexpr int32_t kTitleBarHeight = 18;
constexpr int32_t kCloseBoxSize = 10;
constexpr int32_t kLeftArrowX = 160;
constexpr int32_t kRightArrowX = 340;
constexpr int32_t kArrowSize = 16;
constexpr int32_t kTextColour = 0;
constexpr int32_t kHeadingY = 24;
constexpr int32_t kTabNameRight = 150;
constexpr int32_t kChoiceX = 176;
constexpr int32_t kChoiceWidth = 164;
constexpr int32_t kLabelX = 10;
constexpr int32_t kTitleY = 4;

using GameText = HouseOptionsWindow::GameText;
constexpr GameText kTabNames[HouseInternalOptionsWindow::kTabs] = {
    {"1st Floor Carpets", 1197}, {"2nd Floor Carpets", 1198}, {"3rd Floor Carpets", 1199},
    {"4th Floor Carpets", 1200}, {"Banners", 1201},           {"Shields", 1202}};
// The labels of the option rows, at the rows' heights from the end of the
// tabs: the five buttons' rows and the hint under the hook points' row.
struct OptionLabel {
    int32_t y;
    GameText text;
};
constexpr OptionLabel kOptionLabels[] = {{0, {"Buy Interior Decorations:", 1204}},
                                         {27, {"House Information:", 1205}},
                                         {54, {"Show/Hide Hookpoints:", 1207}},
                                         {75, {"(right-click Hookpoints to purchase Hookpoint Items)", 1208}},
                                         {102, {"View House Friend Level Permission:", 1292}},
                                         {129, {"View House Friend Permissions List:", 1293}}};
// 42 + 6 * 18 + 20 = 170, inside the 48 pixels between the end of the tabs at 150 and the first
// option row at 198.
constexpr int32_t kPurchaseY = kFirstTabRow + HouseInternalOptionsWindow::kTabs * HouseInternalOptionsWindow::kTabRowStep + 20;

}  // namespace

HouseInternalOptionsWindow::HouseInternalOptionsWindow(UIImageElement* pkSkin, PixelFont* pkFont)
    : HotRegionPanel(pkSkin, kInternalOptionsPanelCode), m_pkFont(pkFont)
{
    // The option rows start below the tabs, the cost line and its buttons.
    const int32_t e = kFirstTabRow + kTabs * kTabRowStep + kCostAndButtonRows;
    // Here e is 42 + 108 + 48 = 198. The offsets 0, 27, 54, 102 and 129 must match those in
    // kOptionLabels, or a button leaves its label; the wider gap after 54 holds the hint at 75.
    m_akButtons[0] = {e, 1, 27, kEventBase + 3, false};
    m_akButtons[1] = {e + 27, 1, 23, kEventBase + 4, false};
    m_akButtons[2] = {e + 54, 2, 0, kEventBase + 6, false};
    m_akButtons[3] = {e + 102, 2, 4, kEventBase + 7, false};
    m_akButtons[4] = {e + 129, 0, 30, kEventBase + 8, false};
    AddRegion(width - kCloseBoxSize, width, 0, kCloseBoxSize, kCellIdClose, kCellTypeButton, 0);
    AddRegion(0, width, 0, kTitleBarHeight, kCellIdMoveHandle, kCellTypeButton, 0);
    AddRegion(10, 10 + kButtonWidth, kPurchaseY, kPurchaseY + kButtonHeight, kEventBase + 1, kOptionRegionKind, 0);
    AddRegion(80, 80 + kButtonWidth, kPurchaseY, kPurchaseY + kButtonHeight, kEventBase + 2, kOptionRegionKind, 0);
    for (const OptionButton& b : m_akButtons)
        AddRegion(kButtonX, kButtonX + kButtonWidth, b.y - 3, b.y - 3 + kButtonHeight, b.event, kOptionRegionKind, 0);
    for (int32_t t = 0; t < kTabs; ++t) {
        const int32_t y = kFirstTabRow + t * kTabRowStep;
        // The cell id packs tab and direction, 2 * t for back and 2 * t + 1 for forward, so
        // OnRegionClick reads id 7 as tab 3, forward.
        AddRegion(kLeftArrowX, kLeftArrowX + kArrowSize, y, y + kArrowSize, 2 * t, kTabArrowKind, 2 * t);
        AddRegion(kRightArrowX, kRightArrowX + kArrowSize, y, y + kArrowSize, 2 * t + 1, kTabArrowKind, 2 * t + 1);
    }
    redraw = true;
}

// Model 4 gives 3 % 4 + 1 = 4 floors and model 5 starts again at 1. Model 0 gives 0, since -1 % 4
// is -1 in C++.
int32_t HouseInternalOptionsWindow::FloorsOfModel(int32_t iModel) { return (iModel - 1) % 4 + 1; }

void HouseInternalOptionsWindow::SetFloorCount(int32_t iFloors)
{
    // Three floors enable tabs 1 and 2 and disable tab 3. Tab 0, banners and shields are not
    // touched, and a disabled tab keeps its value and indexes.
    for (int32_t t = 1; t <= 3; ++t)
        m_abTabEnabled[t] = iFloors > t;
    redraw = true;
}

void HouseInternalOptionsWindow::SetTabChoice(int32_t iTab, int32_t iValue)
{
    if (iTab < 0 || iTab >= kTabs)
        return;
    // An unknown value leaves the tab's value and both indexes as they were, unlike
    // SetHouseFloors, which keeps the value and sets the indexes to -1.
    const int32_t iIndex = FindChoice(iTab, iValue);
    if (iIndex < 0)
        return;
    m_aiTabValues[iTab] = iValue;
    m_aiConfirmed[iTab] = m_aiCurrent[iTab] = iIndex;
    redraw = true;
}

void HouseInternalOptionsWindow::AddTabChoice(int32_t iTab, TabChoice kChoice)
{
    if (iTab < 0 || iTab >= kTabs)
        return;
    // Replacing in place or appending leaves the existing indexes valid, so the bought and shown
    // choices need no new lookup.
    if (const int32_t iIndex = FindChoice(iTab, kChoice.value); iIndex >= 0)
        m_akChoices[iTab][static_cast<size_t>(iIndex)] = std::move(kChoice);
    else
        m_akChoices[iTab].push_back(std::move(kChoice));
    redraw = true;
}

int32_t HouseInternalOptionsWindow::GetChangedListIndex(int32_t iTab) const
{
    if (iTab < 0 || iTab >= kTabs || !m_abTabEnabled[iTab] || m_aiCurrent[iTab] < 0 ||
        m_aiCurrent[iTab] == m_aiConfirmed[iTab])
        return -1;
    return m_akChoices[iTab][static_cast<size_t>(m_aiCurrent[iTab])].listIndex;
}

void HouseInternalOptionsWindow::SetHouseFloors(int32_t iFloors, const int32_t (&aiTabValues)[kTabs])
{
    SetFloorCount(iFloors);
    for (int32_t t = 0; t < kTabs; ++t) {
        // The value is kept even when no choice matches it yet, so SetTabChoices can find it once
        // the list comes.
        m_aiTabValues[t] = aiTabValues[t];
        m_aiConfirmed[t] = m_aiCurrent[t] = FindChoice(t, aiTabValues[t]);
    }
    redraw = true;
}

int32_t HouseInternalOptionsWindow::FindChoice(int32_t iTab, int32_t iValue) const
{
    const std::vector<TabChoice>& kChoices = m_akChoices[iTab];
    for (size_t i = 0; i < kChoices.size(); ++i)
        if (kChoices[i].value == iValue)
            return static_cast<int32_t>(i);
    return -1;
}

void HouseInternalOptionsWindow::SetTabChoices(int32_t iTab, std::vector<TabChoice> kChoices)
{
    if (iTab < 0 || iTab >= kTabs)
        return;
    m_akChoices[iTab] = std::move(kChoices);
    // The old indexes belong to the replaced list, so both are looked up anew. The held value may
    // be one that StepTab or ChooseTabValue set, and it then counts as bought too.
    m_aiConfirmed[iTab] = m_aiCurrent[iTab] = FindChoice(iTab, m_aiTabValues[iTab]);
    redraw = true;
}

void HouseInternalOptionsWindow::StepTab(int32_t iTab, bool bForward)
{
    if (iTab < 0 || iTab >= kTabs || !m_abTabEnabled[iTab])
        return;
    const auto iCount = static_cast<int32_t>(m_akChoices[iTab].size());
    // StepChoiceIndex can return 0 for an empty list, which would read past the end of the vector
    // below.
    if (iCount == 0)
        return;
    int32_t& iCurrent = m_aiCurrent[iTab];
    iCurrent = StepChoiceIndex(iCurrent, iCount, bForward);
    m_aiTabValues[iTab] = m_akChoices[iTab][static_cast<size_t>(iCurrent)].value;
    PostHouseAction(*this, kPreviewAction);
    redraw = true;
}

const char* HouseInternalOptionsWindow::GetTabChoiceName(int32_t iTab) const
{
    if (iTab < 0 || iTab >= kTabs || m_aiCurrent[iTab] < 0)
        return "";
    return m_akChoices[iTab][static_cast<size_t>(m_aiCurrent[iTab])].name.c_str();
}

void HouseInternalOptionsWindow::GetChangedListIndexes(uint16_t (&auiWords)[kChoiceWords]) const
{
    int32_t iCount = 0;
    for (uint16_t& uiWord : auiWords)
        uiWord = kNoChoice;
    // Changed tabs are packed from the front: list indexes 12 on tab 0 and 30 on tab 4 give 12,
    // 30, then eight kNoChoice words. Six tabs fit in the ten words, so iCount stays in range.
    for (int32_t t = 0; t < kTabs; ++t)
        if (const int32_t iIndex = GetChangedListIndex(t); iIndex != -1)
            auiWords[iCount++] = static_cast<uint16_t>(iIndex);
}

void HouseInternalOptionsWindow::RestoreTabs()
{
    for (int32_t t = 0; t < kTabs; ++t) {
        m_aiCurrent[t] = m_aiConfirmed[t];
        // With no bought index there is no choice to read a value from, so the held value stays.
        if (m_aiConfirmed[t] >= 0)
            m_aiTabValues[t] = m_akChoices[t][static_cast<size_t>(m_aiConfirmed[t])].value;
    }
    redraw = true;
}

void HouseInternalOptionsWindow::ChooseTabValue(int32_t iTab, int32_t iValue)
{
    if (iTab < 0 || iTab >= kTabs || !m_abTabEnabled[iTab])
        return;
    m_aiTabValues[iTab] = iValue;
    // A value without a choice gives -1: the tab then shows "none" and the purchase leaves it out.
    m_aiCurrent[iTab] = FindChoice(iTab, iValue);
    PostHouseAction(*this, kPreviewAction);
    redraw = true;
}

int32_t HouseInternalOptionsWindow::ActionOfEvent(int32_t iEvent)
{
    // Event 4001 gives 10, the purchase. An event outside 4001-4008 gives 0, which OnOptionButton
    // takes as nothing to do.
    switch (iEvent - kEventBase) {
    case 1: return kPurchaseAction;
    case 2: return kCancelAction;
    case 3: return 7;
    case 4: return 6;
    case 5: return 8;
    case 6: return 9;
    case 7: return 18;
    case 8: return 19;
    default: return 0;
    }
}

void HouseInternalOptionsWindow::OnRegionClick(const HotRegion& kRegion, int32_t, int32_t, UILayer&, InterfaceHost*)
{
    if (kRegion.cellType == kTabArrowKind) {
        StepTab(kRegion.cellId / 2, kRegion.cellId % 2 == 1);
        return;
    }
    if (kRegion.cellType != kOptionRegionKind)
        return;
    // The choices go back before the action is posted, so the handler of cancel finds the bought
    // ones.
    if (kRegion.cellId == kEventBase + 2)
        RestoreTabs();
    if (kRegion.cellId == kEventBase + 1 || kRegion.cellId == kEventBase + 2)
        PostHouseAction(*this, ActionOfEvent(kRegion.cellId));
    else
        OnOptionButton(kRegion);
}

void HouseInternalOptionsWindow::OnOptionButton(const HotRegion& kRegion)
{
    const int32_t iAction = ActionOfEvent(kRegion.cellId);
    if (iAction == 0)
        return;
    PostHouseAction(*this, iAction);
    for (OptionButton& b : m_akButtons)
        if (b.event == kRegion.cellId)
            b.pressed = true;
    m_iPressTimer = kPressFrames;
}

void HouseInternalOptionsWindow::ResetOptionButtons()
{
    for (OptionButton& b : m_akButtons)
        b.pressed = false;
}

void HouseInternalOptionsWindow::DrawAfter()
{
    // The timer counts down to 1 and rests there, so the pressed flags are cleared on each call
    // until the next press sets it again. At 0, before the first press, nothing happens.
    if (m_iPressTimer == 1)
        ResetOptionButtons();
    else if (m_iPressTimer > 1)
        --m_iPressTimer;
}

void HouseInternalOptionsWindow::Draw()
{
    if (redraw && source && picture) {
        // The texts go into the same picture, so the skin has to be painted first or it would
        // cover them.
        BlitWholeImage(*source, *picture, 0, 0);
        DrawTexts();
    }
    HotRegionPanel::Draw();
}

void HouseInternalOptionsWindow::DrawTexts()
{
    if (!m_pkFont)
        return;
    PixelTextSize kSize;
    const char* pcTitle = GetGameText("House Internal Options", 1196);
    m_pkFont->MeasureNarrow(pcTitle, kSize);
    m_pkFont->DrawNarrow((width - kSize.width) / 2, kTitleY, kTextColour, pcTitle, picture);
    m_pkFont->DrawNarrow(kLabelX, kHeadingY, kTextColour, GetGameText("Purchase Interior Upgrades/Options:", 1203),
                         picture);
    for (int32_t t = 0; t < kTabs; ++t) {
        const int32_t y = kFirstTabRow + t * kTabRowStep;
        const char* pcName = GetGameText(kTabNames[t].text, kTabNames[t].id);
        m_pkFont->MeasureNarrow(pcName, kSize);
        m_pkFont->DrawNarrow(kTabNameRight - kSize.width, y, kTextColour, pcName, picture);
        const char* pcChoice = !m_abTabEnabled[t]          ? GetGameText("n/a", 1217)
                               : *GetTabChoiceName(t) != '\0' ? GetTabChoiceName(t)
                                                              : GetGameText("none", 248);
        m_pkFont->MeasureNarrow(pcChoice, kSize);
        // The choice is centred in the 164 pixels between the arrows, from 176 to 340: a text 64
        // wide starts at 176 + 50 = 226.
        m_pkFont->DrawNarrow(kChoiceX + (kChoiceWidth - kSize.width) / 2, y, kTextColour, pcChoice, picture);
    }
    const int32_t e = kFirstTabRow + kTabs * kTabRowStep + kCostAndButtonRows;
    for (const OptionLabel& kLabel : kOptionLabels)
        m_pkFont->DrawNarrow(kLabelX, e + kLabel.y, kTextColour, GetGameText(kLabel.text.text, kLabel.text.id),
                             picture);
}
